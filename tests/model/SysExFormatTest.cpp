/*
 * Checks the encoder in ProgramData and the two decoders, readProgramFile for saved files and
 * parseProgramDump for System Exclusive messages. For a round trip, a program is encoded, wrapped
 * as a file or a dump, decoded into a values array and compared with expectedProgramValues, which
 * reads the same fields directly. Both carriers hold the same 108 payload bytes, but a file
 * position is one higher than the matching data byte index of a message, because only the file
 * counts the leading 0xF0. The refusal tests expect each decoder's own exception.
 */
#include "ProgramFixtures.h"
#include "ProgramValueMapping.h"

#include "model/FormatExceptions.h"
#include "model/ProgramCodec.h"
#include "model/SysExFormat.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace tavlo::test;

namespace
{
using Bytes = std::vector<int>;

// These eight bytes fill file positions 0 to 7, so the payload starts at position 8. Written out
// instead of taken from the shared constants, they also catch a wrong constant.
const Bytes fileHeader { 0xf0, 0x47, 0x00, 0x26, 0x64, 0x00, 0x6d, 0x00 };

Bytes fileWithPayload (const Bytes& payload)
{
    auto bytes = fileHeader;
    bytes.insert (bytes.end(), payload.begin(), payload.end());
    bytes.push_back (0xf7);
    return bytes;
}

Bytes toBytes (const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const juce::uint8*> (block.getData());
    return { data, data + block.getSize() };
}

juce::MemoryBlock toBlock (const Bytes& bytes)
{
    juce::MemoryBlock block (bytes.size());

    for (size_t i = 0; i < bytes.size(); ++i)
        block[i] = static_cast<char> (bytes[i]);

    return block;
}

// A System Exclusive message from its data bytes (without 0xF0 and 0xF7).
juce::MidiMessage sysEx (const Bytes& dataBytes)
{
    // One spare byte, so that even no data is never a null pointer: it goes to memcpy.
    const auto block = toBlock (dataBytes);
    juce::MemoryBlock data (block.getSize() + 1);
    data.copyFrom (block.getData(), 0, block.getSize());
    return juce::MidiMessage::createSysExMessage (data.getData(), static_cast<int> (block.getSize()));
}

// The data bytes of a dump of this program.
Bytes dumpData (const ProgramData& program)
{
    auto data = program.createSysExData();
    // Without 0xF0 the command is data byte 3. Only this byte tells the dump made here from the
    // send-program message that the encoder makes.
    data.set (3, SysExCommand::programDump);
    return { data.begin(), data.end() };
}

// Gives out at most one byte per read, as a slow stream may.
class TrickleInputStream : public juce::InputStream
{
public:
    // The inner stream reads the block in place instead of copying it, so the block must outlive
    // this stream.
    explicit TrickleInputStream (const juce::MemoryBlock& source) : inner (source, false) {}

    juce::int64 getTotalLength() override { return inner.getTotalLength(); }
    bool isExhausted() override { return inner.isExhausted(); }
    juce::int64 getPosition() override { return inner.getPosition(); }
    bool setPosition (juce::int64 pos) override { return inner.setPosition (pos); }
    int read (void* buffer, int bytes) override { return inner.read (buffer, juce::jmin (bytes, 1)); }

private:
    juce::MemoryInputStream inner;
};

class ProgramFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ctest runs tests in parallel processes: each needs a folder of its own.
        directory = juce::File::getSpecialLocation (juce::File::tempDirectory)
                        .getNonexistentChildFile ("tavlo-program-files-" + juce::Uuid().toString(), "");
        ASSERT_TRUE (directory.createDirectory());
        file = directory.getChildFile ("program.tvl");
    }

    void TearDown() override { directory.deleteRecursively(); }

    // Replaces the content of the one file that a test has and returns a reference to the member,
    // so the result of an earlier call then stands for the new content as well.
    const juce::File& write (const Bytes& bytes)
    {
        EXPECT_TRUE (file.replaceWithData (toBlock (bytes).getData(), bytes.size()));
        return file;
    }

    juce::File directory, file;
};

// The decoder must refuse with its own exception and text; any other exception
// escapes and fails the test.
template <typename Failure, typename Decode>
void expectRejected (Decode&& decode, const char* text, const std::string& what)
{
    try
    {
        // Returning normally counts as a failure too, but a non-fatal one, so loops over many bad
        // inputs go on and report each.
        decode();
        ADD_FAILURE() << "accepted: " << what;
    }
    catch (const Failure& e)
    {
        EXPECT_STREQ (e.what(), text) << what;
    }
}

void expectFileRejected (const juce::File& file, const std::string& what)
{
    expectRejected<fileFormatException> ([&]
                                         { readProgramFile (file); },
                                         "Bad File Format",
                                         what);
}

void expectDumpRejected (const juce::MidiMessage& message, const std::string& what)
{
    expectRejected<midiFormatException> ([&]
                                         { parseProgramDump (message); },
                                         "MIDI Sysex Format Error",
                                         what);
}
} // namespace

TEST (FormatExceptions, Texts)
{
    EXPECT_STREQ (fileFormatException().what(), "Bad File Format");
    EXPECT_STREQ (midiFormatException().what(), "MIDI Sysex Format Error");

    // No text is expected of a timeout; it only has to be reachable by a handler for
    // std::exception.
    const midiTimeOutException timeOut;
    EXPECT_NE (dynamic_cast<const std::exception*> (&timeOut), nullptr);
}

TEST (SysExFormat, EncodesProgramsByteForByte)
{
    // clang-format off
    Bytes defaultFile = fileHeader;
    // Shows the device offsets on ordinary values: channel 1 becomes 0, octave 0 becomes 4,
    // transpose 0 becomes 0x0c, and tempo 128 is split into 1 and 0. The count of tempo taps goes
    // out unchanged as 3.
    defaultFile.insert (defaultFile.end(), {
        0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x01, 0x00, 0x00, // globals
        0x00, 0x00, 0x00, 0x01, 0x01, 0x01,                                           // joystick X, Y
        0x2c, 0x00, 0x01, 0x01, 0x2d, 0x01, 0x02, 0x01, 0x2e, 0x02, 0x03, 0x01, 0x2f, 0x03, 0x04, 0x01, // bank A
        0x30, 0x04, 0x05, 0x01, 0x31, 0x05, 0x06, 0x01, 0x32, 0x06, 0x07, 0x01, 0x33, 0x07, 0x08, 0x01,
        0x20, 0x08, 0x09, 0x01, 0x21, 0x09, 0x0a, 0x01, 0x22, 0x0a, 0x0b, 0x01, 0x23, 0x0b, 0x0c, 0x01, // bank B
        0x24, 0x0c, 0x0d, 0x01, 0x25, 0x0d, 0x0e, 0x01, 0x26, 0x0e, 0x0f, 0x01, 0x27, 0x0f, 0x10, 0x01,
        0x01, 0x00, 0x7f, 0x02, 0x00, 0x7f, 0x03, 0x00, 0x7f, 0x04, 0x00, 0x7f, // knobs
        0x05, 0x00, 0x7f, 0x06, 0x00, 0x7f, 0x07, 0x00, 0x7f, 0x08, 0x00, 0x7f,
        0x0c, 0xf7 });

    const auto repeat = [] (Bytes block, int times)
    {
        Bytes out;
        for (int i = 0; i < times; ++i)
            out.insert (out.end(), block.begin(), block.end());
        return out;
    };

    const auto concat = [] (std::initializer_list<Bytes> parts)
    {
        Bytes out;
        for (const auto& part : parts)
            out.insert (out.end(), part.begin(), part.end());
        return out;
    };

    // The expected bytes are literals, so an error shared by the encoder and the mapping helpers
    // cannot cancel out here. In the last case channel 0 minus 1 wraps to 0xff, and an untouched
    // axis sends 1, its single-CC type.
    const struct
    {
        const char* name;
        ProgramData program;
        Bytes expected;
    } cases[] = {
        { "default", makeDefaultProgram(), defaultFile },
        { "bottom", makeBoundaryProgram (false),
          fileWithPayload (concat ({ { 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x1e, 0x00 },
                                     repeat ({ 0x00, 0x00, 0x00 }, 2),
                                     repeat ({ 0x00, 0x00, 0x00, 0x00 }, 16),
                                     repeat ({ 0x00, 0x00, 0x00 }, 8),
                                     { 0x00 } })) },
        { "top", makeBoundaryProgram (true),
          fileWithPayload (concat ({ { 0x0f, 0x0f, 0x08, 0x01, 0x05, 0x07, 0x01, 0x01, 0x05, 0x04, 0x01, 0x70, 0x03 },
                                     repeat ({ 0x02, 0x7f, 0x7f }, 2),
                                     repeat ({ 0x7f, 0x7f, 0x7f, 0x01 }, 16),
                                     repeat ({ 0x7f, 0x7f, 0x7f }, 8),
                                     { 0x18 } })) },
        // A new program's zeros sit below the device forms of the offset fields.
        { "new", ProgramData(),
          fileWithPayload (concat ({ { 0xff, 0xff, 0x04, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0xff },
                                     repeat ({ 0x01, 0x00, 0x00 }, 2),
                                     repeat ({ 0x00, 0x00, 0x00, 0x00 }, 16),
                                     repeat ({ 0x00, 0x00, 0x00 }, 8),
                                     { 0x0c } })) },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        ASSERT_EQ (c.expected.size(), (size_t) programFileSize) << c.name;
        EXPECT_EQ (toBytes (programFileBytes (c.program)), c.expected) << c.name;
        EXPECT_EQ (c.program.createSysExData().size(), programMessageSize) << c.name;
    }
}

TEST_F (ProgramFileTest, ProgramsRoundTripThroughFileAndDump)
{
    // A newly constructed ProgramData is not among the cases, as its channel 0 encodes to 0xff,
    // which both decoders refuse.
    const struct
    {
        const char* name;
        ProgramData program;
    } cases[] = {
        { "default", makeDefaultProgram() },
        { "bottom", makeBoundaryProgram (false) },
        { "top", makeBoundaryProgram (true) },
        { "distinct", makeDistinctProgram() },
    };

    for (const auto& c : cases)
    {
        const auto expected = expectedProgramValues (c.program);
        const auto fromFile = readProgramFile (write (toBytes (programFileBytes (c.program))));
        const auto fromDump = parseProgramDump (programDumpMessage (c.program));

        EXPECT_EQ (fromFile, expected) << c.name;
        EXPECT_EQ (fromDump, expected) << c.name;

        // What a window does with the values gives the same program back.
        const auto sent = c.program.createSysExData();
        EXPECT_EQ (programFromValues (fromFile).createSysExData(), sent) << c.name;
        EXPECT_EQ (programFromValues (fromDump).createSysExData(), sent) << c.name;
    }
}

// A data byte inside a System Exclusive message has only seven usable bits, so the tempo takes
// two: 240 = 1 * 128 + 112 goes out as 0x01 and 0x70. They are payload entries 10 and 11, which
// after the 7 header bytes of a message makes data bytes 17 and 18.
TEST_F (ProgramFileTest, TempoTravelsAsBitSevenThenLowSevenBits)
{
    // The decoders take any joined tempo of 0..255, also outside the editor's 30..240.
    const struct
    {
        int tempo, high, low;
    } cases[] = {
        { 0, 0x00, 0x00 },
        { 30, 0x00, 0x1e },
        { 127, 0x00, 0x7f },
        { 128, 0x01, 0x00 },
        { 240, 0x01, 0x70 },
        { 255, 0x01, 0x7f },
    };

    for (const auto& c : cases)
    {
        auto program = makeDefaultProgram();
        program.setGlobalParam (GlobalParam::arpTempo, c.tempo);

        const auto data = program.createSysExData();
        EXPECT_EQ (data[17], c.high) << c.tempo;
        EXPECT_EQ (data[18], c.low) << c.tempo;

        for (const auto& values : { readProgramFile (write (toBytes (programFileBytes (program)))),
                                    parseProgramDump (programDumpMessage (program)) })
        {
            EXPECT_EQ (values[10], c.high) << c.tempo;
            EXPECT_EQ (values[11], c.low) << c.tempo;
            EXPECT_EQ (values[10] * 128 + values[11], c.tempo);
        }
    }
}

TEST_F (ProgramFileTest, EveryPayloadByteOutOfRangeIsRejectedByBothDecoders)
{
    const auto good = toBytes (programFileBytes (makeDefaultProgram()));
    const auto goodDump = dumpData (makeDefaultProgram());

    // Positions count from the 0xF0 of a file: 8 is the first payload byte and 115 the last, the
    // transpose.
    for (int position = 8; position <= 115; ++position)
    {
        const auto type = fieldTypeAtPosition (position);

        // Finds the run of valid bytes by asking the validator, then tries values outside it. A
        // field that takes 2 to 4 would get 5, 0x80, 0xff and 1; one that starts at 0 has nothing
        // below to try. The limits themselves are not checked here, only that both decoders keep
        // to them.
        int low = 0;
        while (! isValidFieldValue (static_cast<unsigned char> (low), type))
            ++low;

        int high = low;
        while (isValidFieldValue (static_cast<unsigned char> (high + 1), type))
            ++high;

        std::vector<int> badBytes { high + 1, 0x80, 0xff };

        if (low > 0)
            badBytes.push_back (low - 1);

        for (int bad : badBytes)
        {
            const auto what = "position " + std::to_string (position) + " byte " + std::to_string (bad);

            auto fileBytes = good;
            fileBytes[(size_t) position] = bad;
            expectFileRejected (write (fileBytes), what);

            auto data = goodDump;
            data[(size_t) position - 1] = bad;
            expectDumpRejected (sysEx (data), what);
        }
    }
}

// The size must be exact: 117 bytes, neither one less nor one more, even though the value of the
// last byte does not matter. A missing file and a folder end in the same exception, so callers
// need just one handler.
TEST_F (ProgramFileTest, FilesOfAnotherSizeAreRejected)
{
    const auto good = toBytes (programFileBytes (makeDefaultProgram()));

    auto longer = good;
    longer.push_back (0xf7);

    const struct
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        { "empty", {} },
        { "116 bytes", Bytes (good.begin(), good.end() - 1) },
        { "118 bytes", longer },
        { "header only", Bytes (good.begin(), good.begin() + 8) },
    };

    for (const auto& c : cases)
        expectFileRejected (write (c.bytes), c.name);

    expectFileRejected (directory.getChildFile ("missing.tvl"), "missing file");
    expectFileRejected (directory, "a directory");
}

// Positions 0 to 7 and 116 may hold other values, so a file whose header names another command
// still loads as long as its size and payload are right.
TEST_F (ProgramFileTest, HeaderAndLastByteOfAFileAreNotRead)
{
    const auto program = makeDefaultProgram();
    const auto good = toBytes (programFileBytes (program));

    for (int filler : { 0x00, 0x7f, 0xff })
    {
        auto bytes = good;

        for (size_t i = 0; i < 8; ++i)
            bytes[i] = filler;

        bytes[116] = filler;
        EXPECT_EQ (readProgramFile (write (bytes)), expectedProgramValues (program)) << filler;
    }
}

TEST_F (ProgramFileTest, UnreadableFileIsRejected)
{
    const auto& f = write (toBytes (programFileBytes (makeDefaultProgram())));
    ASSERT_EQ (::chmod (f.getFullPathName().toRawUTF8(), 0), 0);

    // Mode 000 does not stop a privileged user, so opening the file first tells whether the
    // refusal can be tested at all.
    if (f.createInputStream() != nullptr)
        GTEST_SKIP() << "this user can read a file of mode 000 (root)";

    expectFileRejected (f, "mode 000");
}

TEST (SysExFormat, PayloadStreamMustHoldEveryPayloadByte)
{
    const auto whole = programFileBytes (makeDefaultProgram());
    const auto expected = expectedProgramValues (makeDefaultProgram());

    // The last file byte is never read, so a stream that stops before it is enough.
    for (size_t size : { (size_t) programFileSize, (size_t) programFileSize - 1 })
    {
        // The stream refers to the start of the block without copying it, so each size stands for
        // a stream cut off at that point.
        juce::MemoryInputStream stream (whole.getData(), size, false);
        EXPECT_EQ (readProgramStream (stream), expected) << size;
    }

    // A short read is not the end of the data: the decoder has to go on asking until it has what
    // it needs.
    TrickleInputStream trickle (whole);
    EXPECT_EQ (readProgramStream (trickle), expected);

    // A stream that ends early gives zeros to readByte; the transpose byte's 0 would
    // pass as -12, so it must be missed rather than taken.
    for (size_t size : { (size_t) programFileSize - 2, (size_t) 60, (size_t) 8, (size_t) 0 })
    {
        // With 115 bytes just the transpose is lost, 60 ends among the pads, 8 leaves the header
        // alone, and 0 has not even that.
        juce::MemoryInputStream stream (whole.getData(), size, false);
        EXPECT_THROW (readProgramStream (stream), fileFormatException) << size;
    }
}

// A dump has exactly 115 data bytes: 7 of header and 108 of payload. The note-on and the message
// without data make sure that the decoder checks kind and length before it reads a payload.
TEST (SysExFormat, DumpsOfAnotherSizeAreRejected)
{
    const auto good = dumpData (makeDefaultProgram());
    auto longer = good;
    longer.push_back (0x00);

    const struct
    {
        const char* name;
        juce::MidiMessage message;
    } cases[] = {
        { "114 data bytes", sysEx (Bytes (good.begin(), good.end() - 1)) },
        { "116 data bytes", sysEx (longer) },
        { "a request", sysEx ({ 0x47, 0x00, 0x26, 0x66, 0x00, 0x01, 0x01 }) },
        { "no data bytes", sysEx ({}) },
        { "a note-on", juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) },
    };

    for (const auto& c : cases)
        expectDumpRejected (c.message, c.name);
}

// Changes each of the 7 header bytes in turn and expects the same values. Even the send-program
// command 0x64 in data byte 3 passes, so parseProgramDump does not tell a dump from other messages
// of the same length; getSysExCommand is the function that reports the command.
TEST (SysExFormat, DumpHeaderIsNotRead)
{
    const auto expected = expectedProgramValues (makeDefaultProgram());

    // data byte index, value
    const std::pair<int, int> changes[] = {
        { 1, 0x7f },
        { 6, 0x03 },
        { 0, 0x41 },
        { 2, 0x00 },
        { 3, 0x64 },
        { 4, 0x7f },
        { 5, 0x00 },
    };

    for (const auto& [index, value] : changes)
    {
        auto data = dumpData (makeDefaultProgram());
        data[(size_t) index] = value;
        EXPECT_EQ (parseProgramDump (sysEx (data)), expected) << "data byte " << index << " = " << value;
    }
}

// The command is reported just for a System Exclusive message with at least 7 data bytes and the
// expected manufacturer and model; otherwise the result is 0. The note-on carries 0x47 and 0x26 as
// its note and velocity, so comparing bytes without looking at the kind of message could mistake
// it for one of the device's.
TEST (SysExFormat, CommandByteOfAMessage)
{
    const auto dump = dumpData (makeDefaultProgram());
    const juce::uint8 lone = 0xf0;

    const struct
    {
        const char* name;
        juce::MidiMessage message;
        int expected;
    } cases[] = {
        { "dump", sysEx (dump), SysExCommand::programDump },
        { "request", sysEx ({ 0x47, 0x00, 0x26, 0x66, 0x00, 0x01, 0x03 }), SysExCommand::requestProgram },
        { "device id not looked at", sysEx ({ 0x47, 0x7f, 0x26, 0x64, 0x00, 0x01, 0x03 }), SysExCommand::sendProgram },
        { "6 data bytes", sysEx ({ 0x47, 0x00, 0x26, 0x66, 0x00, 0x01 }), 0 },
        { "other manufacturer", sysEx ({ 0x41, 0x00, 0x26, 0x66, 0x00, 0x01, 0x03 }), 0 },
        { "other model", sysEx ({ 0x47, 0x00, 0x27, 0x66, 0x00, 0x01, 0x03 }), 0 },
        { "note-on", juce::MidiMessage::noteOn (1, 0x47, (juce::uint8) 0x26), 0 },
        { "empty System Exclusive", sysEx ({}), 0 },
        { "lone 0xF0", juce::MidiMessage (&lone, 1), 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (getSysExCommand (c.message), c.expected) << c.name;
}

TEST (SysExFormat, RequestMessageOnTheWire)
{
    // What a request for program 3 looks like, built from the shared constants.
    const juce::uint8 data[] = { sysExManufacturerId, sysExDeviceId, sysExModelId, SysExCommand::requestProgram, 0x00, 0x01, ProgramSlot (ProgramSlot::program3) };
    // Ties the array to the shared size, which is passed as its length below; a mismatch would
    // read past the array or cut the slot off.
    static_assert (sizeof (data) == requestMessageSize);

    // createSysExMessage adds 0xF0 and 0xF7 itself, so 7 data bytes become 9 on the wire.
    const auto message = juce::MidiMessage::createSysExMessage (data, requestMessageSize);
    const auto* raw = message.getRawData();
    EXPECT_EQ (Bytes (raw, raw + message.getRawDataSize()), (Bytes { 0xf0, 0x47, 0x00, 0x26, 0x66, 0x00, 0x01, 0x03, 0xf7 }));
}
