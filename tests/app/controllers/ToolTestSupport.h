#pragma once

#include "app/controllers/EditorController.h"
#include "app/windows/MainWindow.h"
#include "model/ProgramData.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace tavlo::test
{
// Writes every value of a program into a window through its show operations, as a
// paste or a received program would, and lets the combo boxes report.
inline void showProgram (MainWindow& window, const ProgramData& program)
{
    for (int id = 0; id < GlobalParam::count; ++id)
        window.showGlobalParam (id, program.getGlobalParam (id));

    for (int bank = 0; bank < 2; ++bank)
        for (int pad = 0; pad < 8; ++pad)
            for (int param = 0; param < PadParam::count; ++param)
                window.showPadParam (bank, pad, param, program.getPadBank (bank)->getUnchecked (pad)->getParam (param));

    for (int knob = 0; knob < 8; ++knob)
        for (int param = 0; param < KnobParam::count; ++param)
            window.showKnobParam (knob, param, program.getKnobParam (knob, param));

    for (int axis = 0; axis < 2; ++axis)
        for (int param = 0; param < JoystickParam::count; ++param)
            window.showJoystickParam (axis, param, program.getJoystickParam (axis, param));

    pump (50);
}

// Without a MIDI output a request is not sent, but the window awaits the program all the same.
inline void awaitProgram (MainWindow& window)
{
    window.requestProgram (ProgramSlot::program2);
}

inline bool isAwaitingProgram (const MainWindow& window)
{
    return window.getEditorController()->isAwaitingDump();
}

// Editor windows of their own, off the desktop: enough for everything that writes
// into a window's controls.
class EditorWindowsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        windows.clear();
        pump();
    }

    MainWindow* newEditorWindow()
    {
        auto* window = windows.add (new MainWindow (0, 0));
        pump(); // the panels' first combo selections
        return window;
    }

    void closeEditorWindow (MainWindow* window) { windows.removeObject (window); }

    juce::OwnedArray<MainWindow> windows;
};

} // namespace tavlo::test
