#pragma once

// What the rest of the program does with a program values array, done directly on a
// ProgramData so that the codec can be checked on its own: the tests and the
// decoder fuzzer both use it.

#include "model/ProgramData.h"
#include "model/SysExFormat.h"

#include <functional>
#include <vector>

namespace tavlo::test
{
// Where one entry of the program values array lives in a ProgramData, in display form.
struct ProgramValueSlot
{
    std::function<int (const ProgramData&)> get;
    std::function<void (ProgramData&, int)> set;
};

// The entries in payload order. The tempo's two entries (10 and 11) are left out:
// they are the two parts of one parameter and are handled on their own.
inline const std::vector<std::pair<int, ProgramValueSlot>>& programValueSlots()
{
    static const auto slots = []
    {
        std::vector<std::pair<int, ProgramValueSlot>> s;

        const auto global = [&s] (int entry, int id)
        {
            s.push_back ({ entry,
                           { [id] (const ProgramData& p)
                             { return p.getGlobalParam (id); },
                             [id] (ProgramData& p, int v)
                             { p.setGlobalParam (id, v); } } });
        };

        const auto joystick = [&s] (int entry, int axis, int param)
        {
            s.push_back ({ entry,
                           { [=] (const ProgramData& p)
                             { return p.getJoystickParam (axis, param); },
                             [=] (ProgramData& p, int v)
                             { p.setJoystickParam (axis, param, static_cast<juce::uint8> (v)); } } });
        };

        const auto pad = [&s] (int entry, int bank, int index, int param)
        {
            s.push_back ({ entry,
                           { [=] (const ProgramData& p)
                             { return p.getPadBank (bank)->getUnchecked (index)->getParam (param); },
                             [=] (ProgramData& p, int v)
                             { p.setPadParam (bank, index, param, v); } } });
        };

        const auto knob = [&s] (int entry, int index, int param)
        {
            s.push_back ({ entry,
                           { [=] (const ProgramData& p)
                             { return static_cast<int> (p.getKnobParam (index, param)); },
                             [=] (ProgramData& p, int v)
                             { p.setKnobParam (index, param, static_cast<juce::uint8> (v)); } } });
        };

        global (0, GlobalParam::padMidiChannel);
        global (1, GlobalParam::keybedControlsMidiChannel);
        global (2, GlobalParam::keybedOctave);

        for (int id = GlobalParam::arpEnabled; id <= GlobalParam::arpTempoTaps; ++id)
            global (id + 1, id);

        global (12, GlobalParam::arpOctave);

        for (int axis = 0; axis < 2; ++axis)
        {
            joystick (13 + 3 * axis, axis, JoystickParam::messageType);
            joystick (14 + 3 * axis, axis, JoystickParam::firstCc);
            joystick (15 + 3 * axis, axis, JoystickParam::secondCc);
        }

        for (int bank = 0; bank < 2; ++bank)
        {
            for (int index = 0; index < ProgramData::padsPerBank; ++index)
            {
                const int first = 19 + 32 * bank + 4 * index;
                pad (first, bank, index, PadParam::note);
                pad (first + 1, bank, index, PadParam::programChange);
                pad (first + 2, bank, index, PadParam::cc);
                pad (first + 3, bank, index, PadParam::triggerType);
            }
        }

        for (int index = 0; index < ProgramData::knobCount; ++index)
        {
            knob (83 + 3 * index, index, KnobParam::cc);
            knob (84 + 3 * index, index, KnobParam::minValue);
            knob (85 + 3 * index, index, KnobParam::maxValue);
        }

        global (107, GlobalParam::keybedTranspose);
        return s;
    }();

    return slots;
}

// The program values array that a decoder should give for this program.
inline juce::Array<int> expectedProgramValues (const ProgramData& program)
{
    juce::Array<int> values;
    values.insertMultiple (0, 0, programValueCount);

    for (const auto& [entry, slot] : programValueSlots())
        values.set (entry, slot.get (program));

    const auto tempo = program.getGlobalParam (GlobalParam::arpTempo);
    values.set (10, (tempo >> 7) & 1);
    values.set (11, tempo & 127);
    return values;
}

// A program holding a program values array, the tempo joined from its two parts.
inline ProgramData programFromValues (const juce::Array<int>& values)
{
    ProgramData program;

    for (const auto& [entry, slot] : programValueSlots())
        slot.set (program, values[entry]);

    program.setGlobalParam (GlobalParam::arpTempo, (values[10] << 7) + values[11]);
    return program;
}

// The program as the editor saves it: 0xF0, the send-program data bytes for RAM, 0xF7.
inline juce::MemoryBlock programFileBytes (const ProgramData& program)
{
    const auto data = program.createSysExData();
    juce::MemoryBlock block;
    block.append ("\xf0", 1);
    block.append (data.getRawDataPointer(), (size_t) data.size());
    block.append ("\xf7", 1);
    return block;
}

// The program as the controller would return it.
inline juce::MidiMessage programDumpMessage (const ProgramData& program)
{
    auto data = program.createSysExData();
    data.set (3, SysExCommand::programDump);
    return juce::MidiMessage::createSysExMessage (data.getRawDataPointer(), data.size());
}
} // namespace tavlo::test
