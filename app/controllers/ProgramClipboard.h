#pragma once

#include "model/ProgramData.h"

class MainWindow;

// The application's own clipboard for programs (not the system's). A paste writes
// each value through the target window's show operations, so it lands in the
// controls and reaches the window's program exactly as if the user had typed it.
class ProgramClipboard
{
public:
    // What a paste writes. The two MIDI channels go only with `all`.
    enum PastePart
    {
        padBankA = 0,
        padBankB,
        padBankAB,
        joystick,
        knobs,
        keyboard, // globals 2..12: arpeggiator, transpose and keybed octave
        all
    };

    ProgramClipboard();
    ~ProgramClipboard();

    void copyProgram (const ProgramData& source);

    // Does nothing before the first copy, for an unknown part or without a window.
    void paste (int part, MainWindow* window);

private:
    void pastePadBank (int bank, MainWindow& window) const;
    void pasteJoystick (MainWindow& window) const;
    void pasteKnobs (MainWindow& window) const;
    void pasteGlobals (int firstId, int lastId, MainWindow& window) const;

    ProgramData program;
    bool hasData = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramClipboard)
};
