/*
 * Checks the way from an item of the scale combo box to a pad's note: scaleCodeForComboId turns
 * the item's id into a ScaleCode, and scaleNote turns a start note, a pad index and that code into
 * a note. The expected notes are written out as numbers, so the tests do not repeat the arithmetic
 * they check. Besides the listed scales they pin down ids that no item has, notes that leave the
 * eight-bit range, indices past a bank's eight pads and codes that name no scale.
 */
#include "app/controllers/ScaleTables.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace
{
using Bank = std::array<int, 8>;

// The eight pads of a bank from start note 60, for each item of the scale combo box.
struct ScaleCase
{
    int comboId;
    const char* name;
    Bank notes;
};

// The scales from id 3 on end an octave up, at 72, while the two chromatic runs end seven
// semitones away, at 67 and 53. MAJOR, for example, adds 0, 2, 4, 5, 7, 9, 11 and 12 to 60.
const ScaleCase scaleCases[] = {
    { 1, "CHROMATIC UP", { 60, 61, 62, 63, 64, 65, 66, 67 } },
    { 2, "CHROMATIC DOWN", { 60, 59, 58, 57, 56, 55, 54, 53 } },
    { 3, "MAJOR", { 60, 62, 64, 65, 67, 69, 71, 72 } },
    { 4, "MINOR", { 60, 62, 63, 65, 67, 68, 70, 72 } },
    { 5, "HARMONIC MINOR", { 60, 62, 63, 65, 67, 68, 71, 72 } },
    { 6, "MELODIC MINOR", { 60, 62, 63, 65, 67, 69, 71, 72 } },
    { 7, "DORIAN", { 60, 62, 63, 65, 67, 69, 70, 72 } },
    { 8, "PHRYGIAN", { 60, 61, 63, 65, 67, 68, 70, 72 } },
    { 9, "LYDIAN", { 60, 62, 64, 66, 67, 69, 71, 72 } },
    { 10, "MIXOLYDIAN", { 60, 62, 64, 65, 67, 69, 70, 72 } },
    { 11, "LOCRIAN", { 60, 61, 63, 65, 66, 68, 70, 72 } },
};
} // namespace

TEST (ScaleTables, EveryComboItemGivesItsScale)
{
    for (const auto& c : scaleCases)
    {
        // The code comes from the id, as it does for a chosen item, so an error in either the
        // mapping or the intervals shows here. The next test checks the mapping alone.
        const auto code = (int) scaleCodeForComboId (c.comboId);

        for (int pad = 0; pad < 8; ++pad)
            EXPECT_EQ (scaleNote (60, (juce::uint8) pad, code), c.notes[(size_t) pad]) << c.name << " pad " << pad;
    }
}

TEST (ScaleTables, ComboIdsMapToTheirCodes)
{
    const struct
    {
        int comboId;
        ScaleCode code;
    } cases[] = {
        { 1, ScaleCode::chromaticUp },
        { 2, ScaleCode::chromaticDown },
        { 3, ScaleCode::major },
        { 4, ScaleCode::minor },
        { 5, ScaleCode::harmonicMinor },
        { 6, ScaleCode::melodicMinor },
        { 7, ScaleCode::dorian },
        { 8, ScaleCode::phrygian },
        { 9, ScaleCode::lydian },
        { 10, ScaleCode::mixolydian },
        { 11, ScaleCode::locrian },
        // Nothing selected, and ids no item has.
        { 0, ScaleCode::locrian },
        { -1, ScaleCode::locrian },
        { 12, ScaleCode::locrian },
        { INT_MIN, ScaleCode::locrian },
        { INT_MAX, ScaleCode::locrian },
    };

    for (const auto& c : cases)
        EXPECT_EQ (scaleCodeForComboId (c.comboId), c.code) << "id " << c.comboId;
}

// The result is the sum modulo 256: 0 - 7 gives 249. In a seven-note scale the index splits into
// index / 7 octaves and degree index % 7: index 20 is two octaves and degree 6, and index 255 is
// 36 octaves and degree 3.
TEST (ScaleTables, NotesCountOnInEightBits)
{
    const struct
    {
        int start, index;
        ScaleCode code;
        int expected;
    } cases[] = {
        // Runs that pass 0 or 255 wrap.
        { 3, 3, ScaleCode::chromaticDown, 0 },
        { 3, 4, ScaleCode::chromaticDown, 255 },
        { 0, 7, ScaleCode::chromaticDown, 249 },
        { 120, 7, ScaleCode::chromaticUp, 127 },
        { 250, 7, ScaleCode::chromaticUp, 1 },
        { 255, 1, ScaleCode::chromaticUp, 0 },
        { 250, 7, ScaleCode::major, 6 }, // 250 + 12
        { 248, 6, ScaleCode::lydian, 3 }, // 248 + 11
        { 0, 0, ScaleCode::locrian, 0 },
        { 0, 7, ScaleCode::locrian, 12 },
        // Past the tables' ends the runs go on as whole octaves plus a degree.
        { 10, 12, ScaleCode::chromaticUp, 22 },
        { 10, 13, ScaleCode::chromaticUp, 23 },
        { 100, 200, ScaleCode::chromaticUp, 44 }, // 300 mod 256
        { 30, 12, ScaleCode::chromaticDown, 18 },
        { 30, 25, ScaleCode::chromaticDown, 5 },
        { 0, 255, ScaleCode::chromaticDown, 1 },
        { 0, 8, ScaleCode::major, 14 },
        { 0, 14, ScaleCode::major, 24 },
        { 0, 20, ScaleCode::dorian, 34 }, // 24 + 10
        { 0, 255, ScaleCode::minor, 181 }, // 12 * 36 + 5 = 437, mod 256
    };

    for (const auto& c : cases)
        EXPECT_EQ (scaleNote ((juce::uint8) c.start, (juce::uint8) c.index, (int) c.code), c.expected)
            << "start " << c.start << " index " << c.index << " code " << (int) c.code;
}

TEST (ScaleTables, UnknownCodesGiveTheStartNote)
{
    // The extreme codes show whether the code is looked at as a whole int. Cut to eight bits, -255
    // would be 1 and INT_MIN would be 0, so a lookup that narrowed the code first could land on a
    // scale.
    for (const int code : { 11, 12, 255, 1000, INT_MAX, -1, -2, -255, INT_MIN })
        for (const int start : { 0, 60, 255 })
            for (const int index : { 0, 3, 7, 255 })
                EXPECT_EQ (scaleNote ((juce::uint8) start, (juce::uint8) index, code), start)
                    << "code " << code << " start " << start << " index " << index;
}
