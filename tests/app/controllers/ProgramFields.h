/*
 * Turns a program into a flat list of named values and compares two such lists, so that a failing
 * test can say which value is wrong. fieldsOf walks the globals, both pad banks, the knobs and the
 * joystick axes in a fixed order, and expectSameFields depends on that order, as it pairs the
 * values by index. variantProgram supplies the programs to compare: a value that stayed behind or
 * came from the other program has a different number.
 */
#pragma once

#include "model/ProgramData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo::test
{
// The parts of a program that copy and paste and the tool's fills treat alike.
enum class FieldGroup
{
    channels, // globals 0 and 1
    bankA,
    bankB,
    knobs,
    joystick,
    keyboard // globals 2..12
};

// One value of a program, named for failure messages ("A3.note", "K2.max", "g9").
struct Field
{
    FieldGroup group;
    std::string name;
    int value;
};

inline std::vector<Field> fieldsOf (const ProgramData& program)
{
    // The order of the four blocks below fixes each value's index, so two lists can be compared as
    // long as both come from this function.
    std::vector<Field> fields;

    for (int id = 0; id < GlobalParam::count; ++id)
        fields.push_back ({ id < 2 ? FieldGroup::channels : FieldGroup::keyboard, "g" + std::to_string (id), program.getGlobalParam (id) });

    // Indexed by param, so the names must follow the numbering of PadParam and there must be
    // PadParam::count of them.
    const char* padParams[] = { "note", "cc", "pc", "trigger" };
    // Names count pads from 1 while indices count from 0: bank 0, pad 2, param 0 becomes
    // "A3.note".
    for (int bank = 0; bank < 2; ++bank)
        for (int pad = 0; pad < 8; ++pad)
            for (int param = 0; param < PadParam::count; ++param)
                fields.push_back ({ bank == 0 ? FieldGroup::bankA : FieldGroup::bankB,
                                    std::string (bank == 0 ? "A" : "B") + std::to_string (pad + 1) + "." + padParams[param],
                                    program.getPadBank (bank)->getUnchecked (pad)->getParam (param) });

    const char* knobParams[] = { "cc", "min", "max" };
    for (int knob = 0; knob < 8; ++knob)
        for (int param = 0; param < KnobParam::count; ++param)
            fields.push_back ({ FieldGroup::knobs, "K" + std::to_string (knob + 1) + "." + knobParams[param], program.getKnobParam (knob, param) });

    const char* axisParams[] = { "firstCc", "secondCc", "type" };
    for (int axis = 0; axis < 2; ++axis)
        for (int param = 0; param < JoystickParam::count; ++param)
            fields.push_back ({ FieldGroup::joystick, std::string (axis == 0 ? "X." : "Y.") + axisParams[param], program.getJoystickParam (axis, param) });

    return fields;
}

// One of two programs whose every value is valid and differs from the other's, with
// bank B unlike bank A: a value taken from the wrong place shows.
inline ProgramData variantProgram (int variant)
{
    // Any variant but 0 gives the second program, so v is a valid row of the tables below.
    const int v = variant == 0 ? 0 : 1;
    ProgramData program;

    // One row for each variant, indexed by id. The rows differ in each column; id 11, for example,
    // is -5 in one and 7 in the other.
    const int globals[2][GlobalParam::count] = {
        { 5, 7, 1, 4, 6, 2, 2, 5, 3, 200, 3, -5, 2 },
        { 2, 9, 0, 2, 3, 1, 1, 2, 4, 90, 1, 7, -3 },
    };
    for (int id = 0; id < GlobalParam::count; ++id)
        program.setGlobalParam (id, globals[v][id]);

    for (int bank = 0; bank < 2; ++bank)
        for (int pad = 0; pad < 8; ++pad)
        {
            // Runs from 0 to 15 over both banks: in variant 0 the first pad has note 10 in bank A
            // and 18 in bank B, in variant 1 it has 50 and 58.
            const int index = 8 * bank + pad;
            program.setPadParam (bank, pad, PadParam::note, 10 + 40 * v + index);
            program.setPadParam (bank, pad, PadParam::cc, 70 + 20 * v + index);
            program.setPadParam (bank, pad, PadParam::programChange, 20 + 80 * v + index);
            // The parity of index + v swaps each pad's type between the variants: index 3 is
            // toggle for v = 0 and momentary for v = 1.
            program.setPadParam (bank, pad, PadParam::triggerType, (index + v) % 2 == 0 ? PadTriggerType::momentary : PadTriggerType::toggle);
        }

    for (int knob = 0; knob < 8; ++knob)
    {
        // The minimum stays below the maximum: knob 7 of variant 1 gets cc 18, minimum 37 and
        // maximum 117.
        program.setKnobParam (knob, KnobParam::cc, (juce::uint8) (1 + 10 * v + knob));
        program.setKnobParam (knob, KnobParam::minValue, (juce::uint8) (20 + 10 * v + knob));
        program.setKnobParam (knob, KnobParam::maxValue, (juce::uint8) (100 + 10 * v + knob));
    }

    // Indexed by variant, then axis, with a different type for each axis in the other variant.
    const int types[2][2] = { { JoystickMessageType::dualCc, JoystickMessageType::singleCc },
                              { JoystickMessageType::pitchbend, JoystickMessageType::dualCc } };
    for (int axis = 0; axis < 2; ++axis)
    {
        program.setJoystickParam (axis, JoystickParam::messageType, (juce::uint8) types[v][axis]);
        program.setJoystickParam (axis, JoystickParam::firstCc, (juce::uint8) (40 + 10 * v + axis));
        program.setJoystickParam (axis, JoystickParam::secondCc, (juce::uint8) (60 + 10 * v + axis));
    }

    return program;
}

// Reports every field whose value differs, by name.
inline void expectSameFields (const std::vector<Field>& actual, const std::vector<Field>& expected)
{
    // Ends this helper on a mismatch, so that the loop does not index past the shorter list.
    ASSERT_EQ (actual.size(), expected.size());

    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_EQ (actual[i].value, expected[i].value) << expected[i].name;
}
} // namespace tavlo::test
