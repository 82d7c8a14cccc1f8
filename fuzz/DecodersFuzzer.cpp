// The program decoders and the command reader against a table of the fuzzer's own,
// written from the device's payload layout rather than taken from the model, so that
// a wrong range or position in the model is a disagreement and not a shared mistake.
//
// The first input byte (mod 3) says what the rest is:
//   0  raw bytes: a program file, the data of a System Exclusive message and, when
//      they start with 0xF0, a MIDI message as they stand;
//   1  (payload index, value) pairs written over a valid payload of every field's
//      lowest byte, as a program file and as a dump. A value of 0x80 or more picks a
//      byte at the field's edge (one below, lowest, highest, one above, 0x80, 0xFF):
//      one mutation then reaches any boundary, where coverage alone never leads;
//   2  a flags byte, then data bytes whose manufacturer, model and command bytes the
//      flags may set to the device's, or a note-on instead of System Exclusive.

#include "model/ProgramValueMapping.h"

#include "model/FormatExceptions.h"
#include "model/ProgramCodec.h"
#include "model/SysExFormat.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr int payloadSize = 108;
constexpr int dumpDataSize = 115;
constexpr int fileSize = 117;
constexpr int payloadDataIndex = 7;
constexpr int payloadFileOffset = 8;

constexpr juce::uint8 manufacturerId = 0x47;
constexpr juce::uint8 modelId = 0x26;
constexpr int shortestCommandMessage = 7; // data bytes
constexpr juce::uint8 commands[] = { 0x64, 0x66, 0x67 }; // send, request, dump

[[noreturn]] void fail (const juce::String& what)
{
    std::fprintf (stderr, "decoder fuzz: %s\n", what.toRawUTF8());
    std::abort();
}

struct PayloadField
{
    int low, high; // accepted bytes
    int displayOffset; // value in the program values array = byte + offset
};

using PayloadTable = std::array<PayloadField, payloadSize>;

PayloadTable makePayloadTable()
{
    // clang-format off
    const PayloadField globals[] = {
        { 0, 15, 1 },   // pad MIDI channel
        { 0, 15, 1 },   // keybed and controls MIDI channel
        { 0, 8, -4 },   // keybed octave
        { 0, 1, 0 },    // arpeggiator on/off
        { 0, 5, 1 },    // arpeggiator mode
        { 0, 7, 1 },    // time division
        { 0, 1, 1 },    // clock
        { 0, 1, 1 },    // latch
        { 0, 5, 1 },    // swing
        { 2, 4, 0 },    // tempo taps
        { 0, 1, 0 },    // tempo bit 7, left as the device's part
        { 0, 127, 0 },  // tempo low seven bits, left as the device's part
        { 0, 3, 1 },    // arpeggiator octave
        { 0, 2, 1 }, { 0, 127, 0 }, { 0, 127, 0 }, // joystick X: message type, first CC, second CC
        { 0, 2, 1 }, { 0, 127, 0 }, { 0, 127, 0 }, // joystick Y
    };
    const PayloadField padBytes[] = { { 0, 127, 0 }, { 0, 127, 0 }, { 0, 127, 0 }, { 0, 1, 1 } }; // note, program change, CC, trigger type
    const PayloadField knobByte { 0, 127, 0 };
    const PayloadField transpose { 0, 24, -12 };
    // clang-format on

    PayloadTable table {};
    size_t j = 0;

    for (const auto& field : globals)
        table[j++] = field;

    for (int pad = 0; pad < 16; ++pad)
        for (const auto& field : padBytes)
            table[j++] = field;

    for (int byte = 0; byte < 24; ++byte)
        table[j++] = knobByte;

    table[j++] = transpose;

    if (j != table.size())
        fail ("the payload table does not fill the payload");

    return table;
}

const PayloadTable& payloadTable()
{
    static const auto table = makePayloadTable();
    return table;
}

// The first payload index whose byte the table refuses, or -1.
int firstBadIndex (const juce::uint8* payload)
{
    for (int j = 0; j < payloadSize; ++j)
    {
        const auto& field = payloadTable()[(size_t) j];

        if (payload[j] < field.low || payload[j] > field.high)
            return j;
    }

    return -1;
}

juce::String describeByte (int index, const juce::uint8* payload)
{
    return "position " + juce::String (index + payloadFileOffset) + " byte " + juce::String ((int) payload[index]);
}

// A decoder's result: the values, or nothing when it refused with its own exception.
using Decoded = std::optional<juce::Array<int>>;

template <typename Failure, typename Decode>
Decoded decodeOrRefuse (Decode&& decode, const char* text)
{
    try
    {
        return decode();
    }
    catch (const Failure& e)
    {
        if (std::strcmp (e.what(), text) != 0)
            fail (juce::String ("format exception with the text \"") + e.what() + "\"");

        return std::nullopt;
    }
}

Decoded decodeDump (const juce::MidiMessage& message)
{
    return decodeOrRefuse<midiFormatException> ([&]
                                                { return parseProgramDump (message); },
                                                "MIDI Sysex Format Error");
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

Decoded decodeFile (const juce::uint8* data, size_t size)
{
    static ScratchFile scratch;
    const auto& file = scratch.write (data, size);

    return decodeOrRefuse<fileFormatException> ([&]
                                                { return readProgramFile (file); },
                                                "Bad File Format");
}

// The decoded values, put into a program and encoded again, give the payload back.
void checkReencodes (const juce::Array<int>& values, const juce::uint8* payload)
{
    const auto data = tavlo::test::programFromValues (values).createSysExData();

    if (data.size() != dumpDataSize
        || std::memcmp (data.getRawDataPointer() + payloadDataIndex, payload, (size_t) payloadSize) != 0)
        fail ("decoded values do not encode back into their payload");
}

// payload is null when the input has the wrong size for the decoder.
void checkDecoded (const char* decoder, const Decoded& result, const juce::uint8* payload)
{
    const auto bad = payload != nullptr ? firstBadIndex (payload) : -1;

    if (result.has_value())
    {
        if (payload == nullptr)
            fail (juce::String (decoder) + " accepted an input of the wrong size");

        if (bad >= 0)
            fail (juce::String (decoder) + " accepted " + describeByte (bad, payload));

        const auto& values = *result;

        if (values.size() != payloadSize)
            fail (juce::String (decoder) + " returned " + juce::String (values.size()) + " values");

        for (int j = 0; j < payloadSize; ++j)
            if (values[j] != payload[j] + payloadTable()[(size_t) j].displayOffset)
                fail (juce::String (decoder) + " gave " + juce::String (values[j]) + " for " + describeByte (j, payload));

        checkReencodes (values, payload);
    }
    else if (payload != nullptr && bad < 0)
    {
        fail (juce::String (decoder) + " refused a valid payload");
    }
}

// The file and the dump of one payload give the same answer.
void checkAgree (const Decoded& fromFile, const Decoded& fromDump)
{
    if (fromFile != fromDump)
        fail ("readProgramFile and parseProgramDump disagree on the same payload");
}

// Both ways: a message with the device's header gives its command byte, and a
// command comes only from such a message. Data byte 1 is not the reader's business.
void checkCommand (const juce::MidiMessage& message)
{
    const auto* data = message.getSysExData();
    const bool hasHeader = message.isSysEx() && message.getSysExDataSize() >= shortestCommandMessage
                           && data[0] == manufacturerId && data[2] == modelId;
    const juce::uint8 expected = hasHeader ? data[3] : 0;
    const auto command = getSysExCommand (message);

    if (command != expected)
        fail ("getSysExCommand gave " + juce::String ((int) command) + " where the message holds " + juce::String ((int) expected));
}

juce::MidiMessage sysExMessage (const juce::uint8* data, size_t size)
{
    // createSysExMessage hands the pointer to memcpy, which must not see null.
    static const juce::uint8 noData = 0;
    return juce::MidiMessage::createSysExMessage (data != nullptr ? data : &noData, (int) size);
}

void fuzzRawBytes (const juce::uint8* data, size_t size)
{
    const auto wrapped = sysExMessage (data, size);
    checkCommand (wrapped);
    checkDecoded ("parseProgramDump", decodeDump (wrapped), size == dumpDataSize ? data + payloadDataIndex : nullptr);

    const auto fromFile = decodeFile (data, size);
    checkDecoded ("readProgramFile", fromFile, size == fileSize ? data + payloadFileOffset : nullptr);

    // Bytes that start like a message are also taken as one as they stand, so that a
    // program file is at the same time a 115-data-byte dump of the same payload.
    if (size > 0 && data[0] == 0xf0)
    {
        const juce::MidiMessage raw (data, (int) size);
        checkCommand (raw);

        const auto fromRaw = decodeDump (raw);
        checkDecoded ("parseProgramDump", fromRaw, size == fileSize ? data + payloadFileOffset : nullptr);

        if (size == fileSize)
            checkAgree (fromFile, fromRaw);
    }
}

juce::uint8 editedByte (const PayloadField& field, juce::uint8 value)
{
    if (value < 0x80)
        return value;

    switch ((value - 0x80) % 6)
    {
        case 0:
            return (juce::uint8) (field.low - 1); // 0xFF below a range that starts at 0
        case 1:
            return (juce::uint8) field.low;
        case 2:
            return (juce::uint8) field.high;
        case 3:
            return (juce::uint8) (field.high + 1);
        case 4:
            return 0x80;
        default:
            return 0xff;
    }
}

void fuzzPayloadEdits (const juce::uint8* edits, size_t size)
{
    const juce::uint8 fileHeader[] = { 0xf0, 0x47, 0x00, 0x26, 0x64, 0x00, 0x6d, 0x00 };
    const juce::uint8 dumpHeader[] = { 0x47, 0x00, 0x26, 0x67, 0x00, 0x6d, 0x00 };

    juce::uint8 payload[payloadSize];

    for (int j = 0; j < payloadSize; ++j)
        payload[j] = (juce::uint8) payloadTable()[(size_t) j].low;

    for (size_t i = 0; i + 1 < size; i += 2)
    {
        const auto j = edits[i] % payloadSize;
        payload[j] = editedByte (payloadTable()[(size_t) j], edits[i + 1]);
    }

    std::vector<juce::uint8> file (std::begin (fileHeader), std::end (fileHeader));
    file.insert (file.end(), payload, payload + payloadSize);
    file.push_back (0xf7);

    std::vector<juce::uint8> dumpData (std::begin (dumpHeader), std::end (dumpHeader));
    dumpData.insert (dumpData.end(), payload, payload + payloadSize);

    const auto dump = sysExMessage (dumpData.data(), dumpData.size());
    checkCommand (dump);

    const auto fromFile = decodeFile (file.data(), file.size());
    const auto fromDump = decodeDump (dump);
    checkDecoded ("readProgramFile", fromFile, payload);
    checkDecoded ("parseProgramDump", fromDump, payload);
    checkAgree (fromFile, fromDump);
}

void fuzzMessageHeader (const juce::uint8* input, size_t size)
{
    if (size == 0)
        return;

    const auto flags = input[0];
    std::vector<juce::uint8> data (input + 1, input + size);

    if ((flags & 1) != 0 && data.size() > 0)
        data[0] = manufacturerId;

    if ((flags & 2) != 0 && data.size() > 2)
        data[2] = modelId;

    if ((flags & 4) != 0 && data.size() > 3)
        data[3] = commands[(flags >> 4) % 3];

    if ((flags & 8) != 0)
    {
        // A note-on whose two bytes may be the device's header bytes.
        const auto byteAt = [&data] (size_t i)
        { return i < data.size() ? data[i] & 0x7f : 0; };
        checkCommand (juce::MidiMessage (0x90 | (flags >> 4), byteAt (0), byteAt (2)));
    }
    else
    {
        checkCommand (sysExMessage (data.data(), data.size()));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // MIDI messages are limited to int sizes; nothing near that is useful here.
    if (size == 0 || size > 4096)
        return -1;

    switch (data[0] % 3)
    {
        case 0:
            fuzzRawBytes (data + 1, size - 1);
            break;
        case 1:
            fuzzPayloadEdits (data + 1, size - 1);
            break;
        default:
            fuzzMessageHeader (data + 1, size - 1);
            break;
    }

    return 0;
}
