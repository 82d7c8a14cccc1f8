/*
 * Builds ready-made ProgramData objects that the tests encode, decode and compare. Values are set
 * in display form: channel 1 here becomes device byte 0 only when the program is encoded. The
 * three builders serve different needs: ordinary values, the ends of each range, and values chosen
 * to differ from field to field. Tests spell out bytes and values that follow from these numbers,
 * so a change here must be matched there.
 */
#pragma once

#include "model/ProgramData.h"

namespace tavlo::test
{
// Writes the pairs in the order given, so a repeated id ends with its last value, and an id left
// out keeps what the program already had, which is 0 in a new one.
inline void setGlobals (ProgramData& p, std::initializer_list<std::pair<int, int>> values)
{
    for (const auto& [id, value] : values)
        p.setGlobalParam (id, value);
}

// The program of a new editor window.
inline ProgramData makeDefaultProgram()
{
    ProgramData p;
    // Tempo 128 is the smallest that needs the upper of the tempo's two bytes: it goes out as 1
    // and 0. Octave 0 goes out as 4, since its device form is shifted by 4.
    setGlobals (p, {
                       { GlobalParam::padMidiChannel, 1 },
                       { GlobalParam::keybedControlsMidiChannel, 1 },
                       { GlobalParam::keybedOctave, 0 },
                       { GlobalParam::arpEnabled, 0 },
                       { GlobalParam::arpMode, 1 },
                       { GlobalParam::arpTimeDivision, 1 },
                       { GlobalParam::arpClock, 1 },
                       { GlobalParam::arpLatch, 1 },
                       { GlobalParam::arpSwing, 1 },
                       { GlobalParam::arpTempoTaps, 3 },
                       { GlobalParam::arpTempo, 128 },
                       { GlobalParam::arpOctave, 1 },
                   });

    p.setJoystickParam (0, JoystickParam::messageType, JoystickMessageType::pitchbend);
    p.setJoystickParam (0, JoystickParam::firstCc, 0);
    p.setJoystickParam (0, JoystickParam::secondCc, 0);
    p.setJoystickParam (1, JoystickParam::messageType, JoystickMessageType::singleCc);
    p.setJoystickParam (1, JoystickParam::firstCc, 1);
    p.setJoystickParam (1, JoystickParam::secondCc, 1);

    for (int i = 0; i < ProgramData::padsPerBank; ++i)
    {
        // Bank A gets notes 44 to 51 and bank B the lower 32 to 39, while program changes and CCs
        // run on from A to B: 0 to 15 and 1 to 16.
        p.setPadParam (0, i, PadParam::note, 44 + i);
        p.setPadParam (0, i, PadParam::programChange, i);
        p.setPadParam (0, i, PadParam::cc, i + 1);
        p.setPadParam (0, i, PadParam::triggerType, PadTriggerType::toggle);
        p.setPadParam (1, i, PadParam::note, 32 + i);
        p.setPadParam (1, i, PadParam::programChange, 8 + i);
        p.setPadParam (1, i, PadParam::cc, 9 + i);
        p.setPadParam (1, i, PadParam::triggerType, PadTriggerType::toggle);
    }

    for (int k = 0; k < ProgramData::knobCount; ++k)
    {
        p.setKnobParam (k, KnobParam::cc, static_cast<juce::uint8> (k + 1));
        p.setKnobParam (k, KnobParam::minValue, 0);
        p.setKnobParam (k, KnobParam::maxValue, 127);
    }

    p.setGlobalParam (GlobalParam::keybedTranspose, 0);
    return p;
}

// Every parameter at one end of its range: the lowest or the highest value the
// editor can hold.
inline ProgramData makeBoundaryProgram (bool top)
{
    // One list of low and high ends serves both programs, so neither can miss a field that the
    // other sets.
    const auto pick = [top] (int low, int high)
    { return top ? high : low; };

    ProgramData p;
    setGlobals (p, {
                       { GlobalParam::padMidiChannel, pick (1, 16) },
                       { GlobalParam::keybedControlsMidiChannel, pick (1, 16) },
                       { GlobalParam::arpEnabled, pick (0, 1) },
                       { GlobalParam::arpMode, pick (1, 6) },
                       { GlobalParam::arpTimeDivision, pick (1, 8) },
                       { GlobalParam::arpClock, pick (1, 2) },
                       { GlobalParam::arpLatch, pick (1, 2) },
                       { GlobalParam::arpSwing, pick (1, 6) },
                       { GlobalParam::arpTempoTaps, pick (2, 4) },
                       { GlobalParam::arpTempo, pick (30, 240) },
                       { GlobalParam::arpOctave, pick (1, 4) },
                       { GlobalParam::keybedTranspose, pick (-12, 12) },
                       { GlobalParam::keybedOctave, pick (-4, 4) },
                   });

    for (int axis = 0; axis < 2; ++axis)
    {
        p.setJoystickParam (axis, JoystickParam::messageType, static_cast<juce::uint8> (pick (JoystickMessageType::pitchbend, JoystickMessageType::dualCc)));
        p.setJoystickParam (axis, JoystickParam::firstCc, static_cast<juce::uint8> (pick (0, 127)));
        p.setJoystickParam (axis, JoystickParam::secondCc, static_cast<juce::uint8> (pick (0, 127)));
    }

    for (int bank = 0; bank < 2; ++bank)
        for (int i = 0; i < ProgramData::padsPerBank; ++i)
        {
            for (int param : { PadParam::note, PadParam::cc, PadParam::programChange })
                p.setPadParam (bank, i, param, pick (0, 127));

            p.setPadParam (bank, i, PadParam::triggerType, pick (PadTriggerType::momentary, PadTriggerType::toggle));
        }

    for (int k = 0; k < ProgramData::knobCount; ++k)
        for (int param : { KnobParam::cc, KnobParam::minValue, KnobParam::maxValue })
            p.setKnobParam (k, param, static_cast<juce::uint8> (pick (0, 127)));

    return p;
}

// A value of its own in every field that has room for one, so that two fields
// swapped anywhere on the way show.
inline ProgramData makeDistinctProgram()
{
    ProgramData p;
    // Tempo 201 puts something other than 0 in both of its bytes: 201 = 1 * 128 + 73. The octave
    // is negative, so that its shift by 4 shows: -2 goes out as 2.
    setGlobals (p, {
                       { GlobalParam::padMidiChannel, 3 },
                       { GlobalParam::keybedControlsMidiChannel, 14 },
                       { GlobalParam::arpEnabled, 1 },
                       { GlobalParam::arpMode, 5 },
                       { GlobalParam::arpTimeDivision, 7 },
                       { GlobalParam::arpClock, 2 },
                       { GlobalParam::arpLatch, 1 },
                       { GlobalParam::arpSwing, 4 },
                       { GlobalParam::arpTempoTaps, 4 },
                       { GlobalParam::arpTempo, 201 },
                       { GlobalParam::arpOctave, 3 },
                       { GlobalParam::keybedTranspose, 7 },
                       { GlobalParam::keybedOctave, -2 },
                   });

    p.setJoystickParam (0, JoystickParam::messageType, JoystickMessageType::dualCc);
    p.setJoystickParam (0, JoystickParam::firstCc, 20);
    p.setJoystickParam (0, JoystickParam::secondCc, 21);
    p.setJoystickParam (1, JoystickParam::messageType, JoystickMessageType::singleCc);
    p.setJoystickParam (1, JoystickParam::firstCc, 22);
    p.setJoystickParam (1, JoystickParam::secondCc, 23);

    for (int bank = 0; bank < 2; ++bank)
        for (int i = 0; i < ProgramData::padsPerBank; ++i)
        {
            // Three numbers per pad, without gaps or overlap within a bank: bank A covers 30 to 53
            // and bank B 62 to 85. The joystick CCs 20 to 23 and the knob CCs from 100 up stay
            // clear of both.
            const int base = 30 + 32 * bank + 3 * i;
            p.setPadParam (bank, i, PadParam::note, base);
            p.setPadParam (bank, i, PadParam::cc, base + 1);
            p.setPadParam (bank, i, PadParam::programChange, base + 2);
            // Toggle and momentary alternate along a bank and are opposite between banks: pad 0 is
            // toggle in A and momentary in B, so mixing up banks or neighbouring pads shows in the
            // type too.
            p.setPadParam (bank, i, PadParam::triggerType, (i + bank) % 2 == 0 ? PadTriggerType::toggle : PadTriggerType::momentary);
        }

    for (int k = 0; k < ProgramData::knobCount; ++k)
    {
        // The low ends rise from 0 to 7 while the high ends fall from 120 to 113, so each knob has
        // a range of its own.
        p.setKnobParam (k, KnobParam::cc, static_cast<juce::uint8> (100 + k));
        p.setKnobParam (k, KnobParam::minValue, static_cast<juce::uint8> (k));
        p.setKnobParam (k, KnobParam::maxValue, static_cast<juce::uint8> (120 - k));
    }

    return p;
}
} // namespace tavlo::test
