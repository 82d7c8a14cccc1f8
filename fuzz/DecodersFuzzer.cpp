// Arbitrary bytes into the three decoders. Each input must either decode into 108
// values that encode back into the very payload they came from, or be refused with
// the decoder's own format exception; anything else aborts.

#include "model/ProgramValueMapping.h"

#include "model/FormatExceptions.h"
#include "model/ProgramCodec.h"
#include "model/SysExFormat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr int payloadDataIndex = 7;
constexpr int payloadFileOffset = 8;

[[noreturn]] void fail (const char* what)
{
    std::fprintf (stderr, "decoder fuzz: %s\n", what);
    std::abort();
}

bool payloadIsValid (const juce::uint8* payload)
{
    for (int j = 0; j < programValueCount; ++j)
        if (! isValidFieldValue (payload[j], fieldTypeAtPosition (payloadFileOffset + j)))
            return false;

    return true;
}

// The decoded values, put into a program and encoded again, give the payload back.
void checkReencodes (const juce::Array<int>& values, const juce::uint8* payload)
{
    if (values.size() != programValueCount)
        fail ("decoder returned a values array of the wrong size");

    const auto data = tavlo::test::programFromValues (values).createSysExData();

    if (data.size() != programMessageSize
        || std::memcmp (data.getRawDataPointer() + payloadDataIndex, payload, (size_t) programValueCount) != 0)
        fail ("decoded values do not encode back into their payload");
}

void checkCommand (const juce::MidiMessage& message)
{
    const auto command = getSysExCommand (message);

    if (command == 0)
        return;

    const auto* data = message.getSysExData();

    if (! message.isSysEx() || message.getSysExDataSize() < requestMessageSize
        || data[0] != sysExManufacturerId || data[2] != sysExModelId || data[3] != command)
        fail ("getSysExCommand gave a command for a message that has none");
}

void checkDump (const juce::MidiMessage& message)
{
    const bool mayDecode = message.isSysEx() && message.getSysExDataSize() == programMessageSize
                           && payloadIsValid (message.getSysExData() + payloadDataIndex);
    try
    {
        const auto values = parseProgramDump (message);

        if (! mayDecode)
            fail ("parseProgramDump accepted a message it should refuse");

        checkReencodes (values, message.getSysExData() + payloadDataIndex);
    }
    catch (const midiFormatException& e)
    {
        if (mayDecode)
            fail ("parseProgramDump refused a valid dump");

        if (std::strcmp (e.what(), "MIDI Sysex Format Error") != 0)
            fail ("midiFormatException with the wrong text");
    }
}

// One program file for the whole run, in TMPDIR when set. It is rewritten in place
// for every input: ext4 flushes a file that was emptied and written again when it is
// closed, which on a busy disk cut the run to a few hundred inputs a second.
class ScratchFile
{
public:
    ScratchFile()
        : file (juce::File (juce::SystemStats::getEnvironmentVariable ("TMPDIR", "/tmp"))
                    .getNonexistentChildFile ("tavlo-fuzz", ".tvl", false)),
          fd (::open (file.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_EXCL, 0600))
    {
        if (fd < 0)
            fail ("could not create the scratch program file");
    }

    ~ScratchFile()
    {
        ::close (fd);
        file.deleteFile();
    }

    const juce::File& write (const juce::uint8* data, size_t size)
    {
        if ((size > 0 && ::pwrite (fd, data, size, 0) != (ssize_t) size) || ::ftruncate (fd, (off_t) size) != 0)
            fail ("could not write the scratch program file");

        return file;
    }

private:
    juce::File file;
    int fd;
};

void checkFile (const juce::uint8* data, size_t size)
{
    static ScratchFile scratch;
    const auto& file = scratch.write (data, size);

    const bool mayDecode = size == (size_t) programFileSize && payloadIsValid (data + payloadFileOffset);

    try
    {
        const auto values = readProgramFile (file);

        if (! mayDecode)
            fail ("readProgramFile accepted a file it should refuse");

        checkReencodes (values, data + payloadFileOffset);
    }
    catch (const fileFormatException& e)
    {
        if (mayDecode)
            fail ("readProgramFile refused a valid file");

        if (std::strcmp (e.what(), "Bad File Format") != 0)
            fail ("fileFormatException with the wrong text");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // MIDI messages are limited to int sizes; nothing near that is useful here.
    if (size > 4096)
        return -1;

    // The bytes as the data of a System Exclusive message (memcpy must not see null).
    static const uint8_t noData = 0;
    const auto wrapped = juce::MidiMessage::createSysExMessage (data != nullptr ? data : &noData, (int) size);
    checkCommand (wrapped);
    checkDump (wrapped);

    // Bytes that start like a message are also taken as one as they stand, so that a
    // program file is at the same time a 115-data-byte dump.
    if (size > 0 && data[0] == 0xf0)
    {
        const juce::MidiMessage raw (data, (int) size);
        checkCommand (raw);
        checkDump (raw);
    }

    checkFile (data, size);
    return 0;
}
