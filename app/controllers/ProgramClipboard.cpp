/*
 * Holds one program and replays chosen sections of it into a window, one parameter at a time.
 * copyProgram fills the store, and paste turns a part number into calls of the section helpers.
 * The helpers only read the store, so one copy can be pasted repeatedly and into different
 * windows.
 */
#include "app/controllers/ProgramClipboard.h"

#include "app/windows/MainWindow.h"

ProgramClipboard::ProgramClipboard() = default;

ProgramClipboard::~ProgramClipboard() = default;

void ProgramClipboard::copyProgram (const ProgramData& source)
{
    hasData = true;
    program = source;
}

void ProgramClipboard::paste (int part, MainWindow* window)
{
    // The program member exists from construction on, so hasData alone tells a copied program from
    // the initial one.
    if (! hasData || window == nullptr)
        return;

    switch (part)
    {
        case padBankA:
            pastePadBank (0, *window);
            break;
        case padBankB:
            pastePadBank (1, *window);
            break;
        case padBankAB:
            pastePadBank (0, *window);
            pastePadBank (1, *window);
            break;
        case joystick:
            pasteJoystick (*window);
            break;
        case knobs:
            pasteKnobs (*window);
            break;
        case keyboard:
            pasteGlobals (GlobalParam::arpEnabled, GlobalParam::keybedOctave, *window);
            break;
        case all:
            pasteGlobals (GlobalParam::padMidiChannel, GlobalParam::keybedControlsMidiChannel, *window);
            pasteKnobs (*window);
            pastePadBank (0, *window);
            pastePadBank (1, *window);
            pasteJoystick (*window);
            pasteGlobals (GlobalParam::arpEnabled, GlobalParam::keybedOctave, *window);
            break;
        default:
            break;
    }
}

void ProgramClipboard::pastePadBank (int bank, MainWindow& window) const
{
    // The pointer is dereferenced without a check, so bank must be one the program has; paste
    // passes just 0 and 1.
    const auto& pads = *program.getPadBank (bank);

    // The bound is the stored bank's own size, which is what keeps getUnchecked within range.
    for (int pad = 0; pad < pads.size(); ++pad)
        for (auto param : { PadParam::cc, PadParam::note, PadParam::programChange, PadParam::triggerType })
            window.showPadParam (bank, pad, param, pads.getUnchecked (pad)->getParam (param));
}

void ProgramClipboard::pasteJoystick (MainWindow& window) const
{
    for (int axis = 0; axis < 2; ++axis)
        for (auto param : { JoystickParam::messageType, JoystickParam::firstCc, JoystickParam::secondCc })
            window.showJoystickParam (axis, param, program.getJoystickParam (axis, param));
}

void ProgramClipboard::pasteKnobs (MainWindow& window) const
{
    for (int knob = 0; knob < ProgramData::knobCount; ++knob)
        for (auto param : { KnobParam::cc, KnobParam::minValue, KnobParam::maxValue })
            window.showKnobParam (knob, param, program.getKnobParam (knob, param));
}

void ProgramClipboard::pasteGlobals (int firstId, int lastId, MainWindow& window) const
{
    // Both ends are included, so ids 2 to 12 give eleven calls. The ids between the two must all
    // be valid globals.
    for (int id = firstId; id <= lastId; ++id)
        window.showGlobalParam (id, program.getGlobalParam (id));
}
