/*
 * Pins down the layout of a program's bytes: which field type each payload position has, which
 * byte values each type accepts, and how raw bytes turn into display values. The expectations are
 * written out independently as tables and small formulas, so a slip in the codec does not repeat
 * itself here. Positions count from the start of the message, with the payload at 8 to 115, while
 * display values are indexed from the payload's start.
 */
#include "model/ProgramCodec.h"
#include "model/SysExFormat.h"

#include <gtest/gtest.h>

#include <exception>

namespace
{
struct FieldTypeRange
{
    int type;
    int low, high; // accepted bytes
};

// clang-format off
const FieldTypeRange fieldTypeRanges[] = {
    { 0, 0, 15 },   { 1, 0, 15 },   { 2, 0, 1 },    { 3, 0, 5 },
    { 4, 0, 7 },    { 5, 0, 1 },    { 6, 0, 1 },    { 7, 0, 5 },
    { 8, 2, 4 },    { 9, 0, 127 },  { 10, 0, 1 },   { 11, 0, 3 },
    { 12, 0, 24 },  { 13, 0, 8 },   { 14, 0, 127 }, { 15, 0, 2 },
    { 16, 0, 127 }, { 17, 0, 127 }, { 18, 0, 127 }, { 19, 0, 1 },
    { 20, 0, 127 }, { 21, 0, 127 }, { 22, 0, 127 },
};
// clang-format on

// The field type that each payload position should report.
int expectedFieldType (int position)
{
    // Covers positions 8 to 26, one entry for each, so position 10 has type 13.
    static const int globals[] = { 0, 1, 13, 2, 3, 4, 5, 6, 7, 8, 10, 9, 11, 15, 14, 14, 15, 14, 14 };
    static const int knobBytes[] = { 21, 22, 20 };

    if (position < 27)
        return globals[position - 8];

    // Sixteen pads of four bytes fill positions 27 to 90 with types 16 to 19: position 30 gives 16
    // + 3 = 19.
    if (position < 91)
        return 16 + (position - 27) % 4;

    // Eight knobs of three bytes fill positions 91 to 114; position 92 gives type 22.
    if (position < 115)
        return knobBytes[(position - 91) % 3];

    // Only position 115, the transpose byte, is left for callers that stay within the payload.
    return 12;
}
} // namespace

TEST (ProgramCodec, FieldTypeOfEveryPayloadPosition)
{
    for (int position = 8; position <= 115; ++position)
        EXPECT_EQ (fieldTypeAtPosition (position), expectedFieldType (position)) << "position " << position;
}

TEST (ProgramCodec, FieldTypeOutsideThePayloadThrows)
{
    for (int position : { 7, 116, 0, -1, 1000 })
        EXPECT_THROW (fieldTypeAtPosition (position), std::exception) << position;
}

TEST (ProgramCodec, EachFieldTypeAcceptsExactlyItsRange)
{
    for (const auto& range : fieldTypeRanges)
    {
        // The first byte rejected on each side, called out because it is the likely slip.
        EXPECT_FALSE (isValidFieldValue (static_cast<unsigned char> (range.high + 1), range.type)) << "type " << range.type;

        // With a lower limit of 0 the cast would turn -1 into 255, which is not the neighbouring
        // byte; only type 8 gets here.
        if (range.low > 0)
        {
            EXPECT_FALSE (isValidFieldValue (static_cast<unsigned char> (range.low - 1), range.type)) << "type " << range.type;
        }

        for (int byte = 0; byte < 256; ++byte)
            EXPECT_EQ (isValidFieldValue (static_cast<unsigned char> (byte), range.type), byte >= range.low && byte <= range.high)
                << "type " << range.type << " byte " << byte;
    }
}

TEST (ProgramCodec, UnknownFieldTypesAcceptNothing)
{
    for (int type : { -1, 23, 100 })
        for (int byte = 0; byte < 256; ++byte)
            EXPECT_FALSE (isValidFieldValue (static_cast<unsigned char> (byte), type)) << "type " << type << " byte " << byte;
}

TEST (ProgramCodec, RawToDisplayValuesOfZeroBytes)
{
    juce::Array<int> values;
    values.insertMultiple (0, 0, programValueCount);
    rawToDisplayValues (values);

    juce::Array<int> expected;
    expected.insertMultiple (0, 0, programValueCount);

    // Channels, mode, division, clock, latch, swing, arpeggiator octave, joystick types.
    for (int entry : { 0, 1, 4, 5, 6, 7, 8, 12, 13, 16 })
        expected.set (entry, 1);

    // A raw 0 is the lowest setting of a value shown around zero: -4 for the octave here and -12
    // for transpose at index 107, which is position 115 less the 8 header bytes.
    expected.set (2, -4); // keybed octave
    expected.set (107, -12); // transpose

    // The first pad's trigger type is at position 30, so its index is 22; steps of four reach the
    // sixteenth pad at 82.
    for (int entry = 22; entry <= 82; entry += 4) // the sixteen pad trigger types
        expected.set (entry, 1);

    EXPECT_EQ (values, expected);
}
