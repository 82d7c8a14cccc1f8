#include "model/SysExFormat.h"

#include "model/FormatExceptions.h"
#include "model/ProgramCodec.h"

namespace
{
constexpr int payloadDataIndex = 7; // data byte of payload index 0
constexpr int payloadFileOffset = 8; // file offset (= position) of payload index 0

// Validates the payload byte by byte and converts it; throws Failure at the first
// byte its field type rejects, so that no partial result ever leaves.
template <typename Failure>
juce::Array<int> decodePayload (const juce::uint8* payload)
{
    juce::Array<int> values;
    values.ensureStorageAllocated (programValueCount);

    for (int j = 0; j < programValueCount; ++j)
    {
        const auto byte = payload[j];

        if (! isValidFieldValue (byte, fieldTypeAtPosition (payloadFileOffset + j)))
            throw Failure();

        values.add (byte);
    }

    rawToDisplayValues (values);
    return values;
}
} // namespace

juce::uint8 getSysExCommand (const juce::MidiMessage& message)
{
    if (! message.isSysEx() || message.getSysExDataSize() < requestMessageSize)
        return 0;

    const auto* data = message.getSysExData();

    if (data[0] != sysExManufacturerId || data[2] != sysExModelId)
        return 0;

    return data[3];
}

juce::Array<int> parseProgramDump (const juce::MidiMessage& message)
{
    if (! message.isSysEx() || message.getSysExDataSize() != programMessageSize)
        throw midiFormatException();

    return decodePayload<midiFormatException> (message.getSysExData() + payloadDataIndex);
}

juce::Array<int> readProgramFile (const juce::File& file)
{
    if (file.getSize() != programFileSize)
        throw fileFormatException();

    auto stream = file.createInputStream();

    if (stream == nullptr)
        throw fileFormatException();

    return readProgramStream (*stream);
}

juce::Array<int> readProgramStream (juce::InputStream& stream)
{
    if (! stream.setPosition (payloadFileOffset))
        throw fileFormatException();

    // The file may have shrunk since its size was taken, and a stream gives zeros
    // past its end: only bytes that really came count.
    juce::uint8 payload[programValueCount];
    int received = 0;

    while (received < programValueCount)
    {
        const auto n = stream.read (payload + received, programValueCount - received);

        if (n <= 0)
            throw fileFormatException();

        received += n;
    }

    return decodePayload<fileFormatException> (payload);
}
