#pragma once

#include "app/Dialogs.h"
#include "app/EditorController.h"
#include "app/MainWindow.h"
#include "app/SimulatedMidiService.h"
#include "app/TavloEditorApplication.h"
#include "model/ProgramData.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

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

// Message boxes and file choosers that answer at once, for a running application.
struct SilentDialogs : Dialogs
{
    void showMessage (const juce::String&, const juce::String& text) override { messages.add (text); }
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    bool confirmOverwrite (const juce::String&, const juce::File&) override { return false; }

    juce::StringArray messages;
};

// The application started as from the command line without arguments: one editor
// window on screen, commands and menus, with the simulated controller as MIDI.
// Needs a display.
class RunningAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! haveDisplay())
            GTEST_SKIP() << "needs a display";

        // The framework wants to know it is a standalone application.
        previousFactory = juce::JUCEApplicationBase::createInstance;
        juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };

        app = std::make_unique<TavloEditorApplication> (std::make_unique<SimulatedMidiService>(), std::make_unique<SilentDialogs>());
        app->initialise ({});
        pump (100);
    }

    void TearDown() override
    {
        if (app == nullptr)
            return;

        app->shutdown();
        app.reset();
        juce::JUCEApplicationBase::createInstance = previousFactory;
        pump();
    }

    MainWindowManager& manager() { return app->windowManager; }

    bool perform (juce::CommandID id)
    {
        return app->commandManager->invokeDirectly (id, false);
    }

    std::unique_ptr<TavloEditorApplication> app;
    juce::JUCEApplicationBase::CreateInstanceFunction previousFactory = nullptr;
};
} // namespace tavlo::test
