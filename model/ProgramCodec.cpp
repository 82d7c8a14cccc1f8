#include "model/ProgramCodec.h"

#include "model/SysExFormat.h"

#include <stdexcept>

namespace
{
constexpr int firstPayloadPosition = 8;
constexpr int lastPayloadPosition = 115;
constexpr int firstPadPosition = 27;
constexpr int firstKnobPosition = 91;
constexpr int firstPadTriggerEntry = 22;
constexpr int lastPadTriggerEntry = 82;

struct FieldRange
{
    unsigned char low, high;
};

// Indexed by field type.
// clang-format off
constexpr FieldRange fieldRanges[] = {
    { 0, 15 },   //  0 pad MIDI channel
    { 0, 15 },   //  1 keybed and controls MIDI channel
    { 0, 1 },    //  2 arpeggiator on/off
    { 0, 5 },    //  3 arpeggiator mode
    { 0, 7 },    //  4 time division
    { 0, 1 },    //  5 clock
    { 0, 1 },    //  6 latch
    { 0, 5 },    //  7 swing
    { 2, 4 },    //  8 tempo taps
    { 0, 127 },  //  9 tempo, low seven bits
    { 0, 1 },    // 10 tempo, bit 7
    { 0, 3 },    // 11 arpeggiator octave
    { 0, 24 },   // 12 keybed transpose
    { 0, 8 },    // 13 keybed octave
    { 0, 127 },  // 14 joystick CC number
    { 0, 2 },    // 15 joystick message type
    { 0, 127 },  // 16 pad note
    { 0, 127 },  // 17 pad program change
    { 0, 127 },  // 18 pad CC
    { 0, 1 },    // 19 pad trigger type
    { 0, 127 },  // 20 knob byte
    { 0, 127 },  // 21 knob byte
    { 0, 127 },  // 22 knob byte
};
// clang-format on

constexpr int fieldTypeCount = static_cast<int> (sizeof (fieldRanges) / sizeof (fieldRanges[0]));
} // namespace

int fieldTypeAtPosition (int position)
{
    if (position < firstPayloadPosition || position > lastPayloadPosition)
        throw std::exception();

    switch (position)
    {
        case 8:
            return 0;
        case 9:
            return 1;
        case 10:
            return 13;
        case 18:
            return 10;
        case 19:
            return 9;
        case 20:
            return 11;
        case 21:
        case 24:
            return 15;
        case 22:
        case 23:
        case 25:
        case 26:
            return 14;
        case 115:
            return 12;
        default:
            break;
    }

    if (position <= 17)
        return position - 9;

    // Each knob's bytes take types 21, 22, 20 in turn; the three accept the same range.
    if (position >= firstKnobPosition)
        return 20 + (position - firstPadPosition) % 3;

    return 16 + (position - firstPadPosition) % 4;
}

bool isValidFieldValue (unsigned char value, int fieldType)
{
    if (fieldType < 0 || fieldType >= fieldTypeCount)
        return false;

    const auto& range = fieldRanges[fieldType];
    return value >= range.low && value <= range.high;
}

void rawToDisplayValues (juce::Array<int>& values)
{
    // Anything but a whole payload is left alone rather than written past its end.
    if (values.size() != programValueCount)
    {
        jassertfalse;
        return;
    }

    for (int entry : { 0, 1, 4, 5, 6, 7, 8, 12, 13, 16 })
        values.getReference (entry) += 1;

    for (int entry = firstPadTriggerEntry; entry <= lastPadTriggerEntry; entry += 4)
        values.getReference (entry) += 1;

    values.getReference (2) -= 4;
    values.getReference (107) -= 12;
}
