/*
 * Drives the window manager of the application through its public calls and checks the windows,
 * titles, dialogs, open devices and program data that result. Each test builds its application
 * with create() or start(), acts through manager(), and reads windows by index, where closing one
 * moves the later ones down. What the window system or the message queue does later is awaited
 * with pump(), pumpUntil() or settle() before it is checked. Programs are compared as the integers
 * of their SysEx data.
 */
#include "app/controllers/EditorController.h"
#include "app/windows/DeviceManagerWindow.h"
#include "model/FormatExceptions.h"
#include "views/HardwareControlsComponent.h"

#include "../../model/ProgramFixtures.h"
#include "../AppTestSupport.h"

#include <gtest/gtest.h>

using namespace tavlo::test;

namespace
{
class MainWindowManagerTest : public AppTest
{
protected:
    juce::File programFile (const juce::String& name, const ProgramData& program = makeDistinctProgram())
    {
        return writeProgramFile (folder().getChildFile (name), program);
    }

    // Makes a file of the given size that holds only zeros. The default of 116 is one byte short
    // of the length that the 117-byte case below uses.
    juce::File brokenFile (const juce::String& name, size_t size = 116)
    {
        auto file = folder().getChildFile (name);
        juce::MemoryBlock bytes (size, true);
        file.replaceWithData (bytes.getData(), bytes.getSize()); // deletes the file for no bytes
        // Puts an empty file back after a size of 0; a file that has just been written is left as
        // it is.
        file.create();
        return file;
    }
};
} // namespace

TEST_F (MainWindowManagerTest, WindowsAreNumberedAndPlacedByHowManyWereCreated)
{
    // Positions are read before the message loop runs: the window manager then moves
    // each window so that its frame, not its content, sits at the position asked for.
    create();
    EXPECT_EQ (windowNames(), juce::StringArray ({ "Tavlo Editor - Untitled1" }));
    EXPECT_EQ (window (0).getPosition(), juce::Point<int> (0, 45));
    EXPECT_TRUE (window (0).isOnDesktop());
    EXPECT_TRUE (window (0).isVisible());

    // Each window stands 15 further right and down than the one created before it: 0, 45, then 15,
    // 60, then 30, 75.
    manager().openFile (programFile ("first.tvl"));
    EXPECT_EQ (window (1).getName(), "Tavlo Editor - first.tvl");
    EXPECT_EQ (window (1).getPosition(), juce::Point<int> (15, 60));
    pump();

    // The opened file's window moves from index 1 to 0 here, so the new window is again index 1.
    // Its title says 3 because the file's window used up number 2.
    manager().closeWindow (&window (0));
    manager().newWindow();
    EXPECT_EQ (windowNames(), juce::StringArray ({ "Tavlo Editor - first.tvl", "Tavlo Editor - Untitled3" }));
    EXPECT_EQ (window (1).getPosition(), juce::Point<int> (30, 75)) << "closing does not lower the count";
    EXPECT_EQ (manager().getWindowsCreated(), 3);
}

TEST_F (MainWindowManagerTest, TheWindowKeepsThePanelSizeBelowItsMenuBar)
{
    start();
    auto& w = window (0);

    EXPECT_EQ (w.getEditorComponent()->getBounds().getWidth(), 1200);
    EXPECT_EQ (w.getEditorComponent()->getBounds().getHeight(), 750);
    EXPECT_NE (w.getMenuBarComponent(), nullptr);
    // The bar's height comes on top of the panel's: a bar of 24 would make the window 774 high.
    EXPECT_EQ (w.getHeight(), 750 + w.getMenuBarComponent()->getHeight());
    EXPECT_FALSE (w.isResizable());
    EXPECT_EQ (w.getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasMaximiseButton, 0);
    EXPECT_EQ (w.getEditorComponent()->getName(), "Tavlo Main Editor Component");
    EXPECT_EQ (w.getFile(), juce::File());
}

TEST_F (MainWindowManagerTest, FilesThatCannotBeOpenedCreateNoWindow)
{
    start();

    struct Case
    {
        const char* what;
        juce::File file;
        const char* message;
    };

    // Sizes on both sides of 117 fail for their length, while the last case has the right length
    // and fails for its content.
    const Case cases[] = {
        { "missing", folder().getChildFile ("missing.tvl"), "File does not exist" },
        { "116 bytes", brokenFile ("short.tvl", 116), "Bad File Format" },
        { "118 bytes", brokenFile ("long.tvl", 118), "Bad File Format" },
        { "empty", brokenFile ("empty.tvl", 0), "Bad File Format" },
        { "117 zero bytes", brokenFile ("zeros.tvl", 117), "Bad File Format" }, // tempo taps 0
    };

    for (auto& c : cases)
    {
        // Cleared for each case, so that the comparison also proves that exactly one message was
        // shown.
        dialogs->messages.clear();
        manager().openFile (c.file);
        EXPECT_EQ (dialogs->messages, juce::StringArray (c.message)) << c.what;
        EXPECT_EQ (manager().getNumWindows(), 1) << c.what;
        EXPECT_EQ (manager().getWindowsCreated(), 1) << c.what;
    }

    // Had the five failures above counted as created windows, this title would end in 7.
    manager().newWindow();
    EXPECT_EQ (window (1).getName(), "Tavlo Editor - Untitled2");
}

TEST_F (MainWindowManagerTest, LoadingIntoTheActiveWindowReplacesItsProgramTitleAndFile)
{
    start();
    auto& w = window (0);
    const auto defaults = toInts (w.getSysExData());

    // Unlike openFile(), which reports a bad file in a dialog, this call lets the exception
    // through to its caller. The title and the program must be untouched afterwards.
    EXPECT_THROW (manager().loadFileIntoActiveWindow (brokenFile ("bad.tvl")), fileFormatException);
    EXPECT_EQ (w.getName(), "Tavlo Editor - Untitled1");
    EXPECT_EQ (toInts (w.getSysExData()), defaults);

    // The window is made to wait for a dump first, so that the last check can show the load ending
    // that wait; a late dump would otherwise replace the loaded program.
    w.requestProgram (ProgramSlot::ram);
    const auto file = programFile ("good.tvl");
    manager().loadFileIntoActiveWindow (file);
    pump();
    EXPECT_EQ (manager().getNumWindows(), 1);
    EXPECT_EQ (w.getName(), "Tavlo Editor - good.tvl");
    EXPECT_EQ (w.getFile(), file);
    EXPECT_EQ (toInts (w.getSysExData()), toInts (makeDistinctProgram().createSysExData()));
    EXPECT_FALSE (w.getEditorController()->isAwaitingDump()) << "a loaded file ends the wait";
}

TEST_F (MainWindowManagerTest, ClosingTheLastWindowAsksToQuitInstead)
{
    start();
    manager().newWindow();
    // The address is kept because the null close comes first: it must close neither window, and
    // the test then closes this one by its pointer.
    auto* second = &window (1);

    manager().closeWindow (nullptr);
    EXPECT_EQ (manager().getNumWindows(), 2);

    manager().closeWindow (second);
    EXPECT_EQ (windowNames(), juce::StringArray ({ "Tavlo Editor - Untitled1" }));
    EXPECT_EQ (app->quitRequests, 0);

    // The close button takes the same road.
    window (0).closeButtonPressed();
    EXPECT_EQ (manager().getNumWindows(), 1);
    EXPECT_EQ (app->quitRequests, 1);

    // Closing all windows makes no quit request of its own: the count stays at the 1 that the
    // close button caused.
    manager().closeAllWindows();
    manager().closeWindow (nullptr);
    EXPECT_EQ (app->quitRequests, 1) << "with no window nothing happens";
}

TEST_F (MainWindowManagerTest, TheActiveWindowIsTheFocusedEditorOrElseTheNewest)
{
    start();
    manager().newWindow();
    manager().newWindow();
    auto& first = window (0);
    auto& newest = window (2);

    // The oldest window gets the focus, so that an answer which merely took the newest would fail
    // here.
    ASSERT_TRUE (activate (first));
    EXPECT_EQ (manager().getActiveWindow(), &first);

    manager().showDeviceManager();
    auto* setup = manager().getDeviceManagerWindow();
    ASSERT_NE (setup, nullptr);
    // The setup window now holds the focus and is no editor, which leaves the manager to fall back
    // on the newest editor.
    ASSERT_TRUE (activate (*setup));

    EXPECT_EQ (manager().getActiveWindow(), &newest);
    // The window manager grants the focus in its own time, so the change is waited for and not
    // read at once.
    EXPECT_TRUE (pumpUntil ([&]
                            { return newest.isActiveWindow(); }))
        << "the newest is brought to the front";

    manager().closeAllWindows();
    EXPECT_EQ (manager().getActiveWindow(), nullptr);
}

TEST_F (MainWindowManagerTest, MinimisingAndBringingToFront)
{
    start();
    manager().newWindow();

    EXPECT_FALSE (manager().allWindowsMinimised());

    // Both must be down for allWindowsMinimised() to hold; the single minimise further on shows
    // that one is not enough.
    for (int i = 0; i < 2; ++i)
        window (i).setMinimised (true);

    ASSERT_TRUE (pumpUntil ([&]
                            { return window (0).isMinimised() && window (1).isMinimised(); }));
    EXPECT_TRUE (manager().allWindowsMinimised());

    manager().bringAllToFront();
    ASSERT_TRUE (pumpUntil ([&]
                            { return ! window (0).isMinimised() && ! window (1).isMinimised(); }));

    // JUCE learns of a restore only from the window's next configure event, which may
    // not come for seconds. Once it does, it takes the window as newly shown and brings
    // it to the front, undoing a minimise given meanwhile; no user gives one so soon.
    // So the program is told now, as that event would tell it.
    for (int i = 0; i < 2; ++i)
        window (i).getPeer()->handleMovedOrResized();

    EXPECT_FALSE (manager().allWindowsMinimised());

    manager().minimiseActiveWindow();
    // Which of the two windows is active after the restore is not fixed, so either one may go
    // down.
    ASSERT_TRUE (pumpUntil ([&]
                            { return window (0).isMinimised() || window (1).isMinimised(); }));
    EXPECT_FALSE (manager().allWindowsMinimised());

    manager().closeAllWindows();
    EXPECT_TRUE (manager().allWindowsMinimised()) << "none open";
}

TEST_F (MainWindowManagerTest, DevicesAreOpenedByTheirExactNames)
{
    // A device is known by its place in these lists, so the two inputs of the same name are 1 and
    // 3. The one in lower case, 4, must never be tried.
    start ({},
           { { "Z In" }, { "Tavlo Simulator" }, { "Broken", false }, { "Tavlo Simulator" }, { "tavlo simulator" } },
           { { "Out A" }, { "Broken Out", false }, { "Out A" } });

    // Every device of the name is opened in turn; the last one stays.
    manager().openMidiInput ("Tavlo Simulator");
    EXPECT_EQ (service->getInputOpenAttempts(), (std::vector<int> { 1, 3 }));
    EXPECT_EQ (service->countOpenInputs (1), 0);
    EXPECT_EQ (service->countOpenInputs (3), 1);
    EXPECT_EQ (manager().getInputName(), "Tavlo Simulator");

    // No device of the name: the input stays.
    manager().openMidiInput ("Tavlo");
    EXPECT_EQ (service->countOpenInputs (3), 1);
    // The name asked for is remembered even though no device has it, while input 3 stays open.
    EXPECT_EQ (manager().getInputName(), "Tavlo");

    // A device that fails to open leaves none.
    manager().openMidiInput ("Broken");
    EXPECT_EQ (service->countOpenInputs (3), 0);
    EXPECT_EQ (manager().getMidiInput(), nullptr);

    manager().openMidiOutput ("Out A");
    EXPECT_EQ (service->getOutputOpenAttempts(), (std::vector<int> { 0, 2 }));
    EXPECT_EQ (service->countOpenOutputs (0), 0);
    EXPECT_EQ (service->countOpenOutputs (2), 1);
    EXPECT_EQ (manager().getOutputName(), "Out A");

    // The case differs, so no device matches and output 2 stays open.
    manager().openMidiOutput ("out a");
    EXPECT_EQ (service->countOpenOutputs (2), 1);

    manager().openMidiOutput ("Broken Out");
    EXPECT_EQ (app->midiOutput, nullptr);
    EXPECT_EQ (service->countOpenOutputs (2), 0);

    // The failed open above left no output, which is what makes this send bring up the setup
    // window.
    manager().sendProgram (ProgramSlot::ram);
    EXPECT_NE (manager().getDeviceManagerWindow(), nullptr) << "with no output a send opens Device Setup";
}

TEST_F (MainWindowManagerTest, SendAndGetWithoutAWindowDoNothing)
{
    start();
    connect();
    manager().closeAllWindows();

    manager().sendProgram (ProgramSlot::program1);
    manager().requestProgram (ProgramSlot::program1);
    settle();
    // The slot still holding its default shows that the send stopped before the device, and the
    // missing setup window that it stopped before looking at the output.
    EXPECT_EQ (controller->getSlot (1), SimulatedController::defaultProgram());
    EXPECT_EQ (manager().getDeviceManagerWindow(), nullptr);
}

TEST_F (MainWindowManagerTest, OnlyValidDumpsReachOnlyTheWindowsThatAskedForThem)
{
    start();
    manager().openMidiInput (SimulatedMidiService::deviceName);
    // It takes the place of the simulated device's output, so that no answer arrives but the dumps
    // this test makes itself.
    app->midiOutput = std::make_unique<RecordingOutput>(); // the requests go nowhere
    manager().newWindow();
    manager().newWindow();
    pump();

    const auto defaults = toInts (window (0).getSysExData());
    const auto program = makeDistinctProgram();
    const auto dump = dumpOf (program);

    // Windows 0 and 2 wait, for different slots; window 1 does not ask and serves as the control.
    window (0).requestProgram (ProgramSlot::program1);
    window (2).requestProgram (ProgramSlot::program2);

    const auto withData = [] (std::vector<juce::uint8> data)
    { return juce::MidiMessage::createSysExMessage (data.data(), (int) data.size()); };
    // The SysEx data leaves out the opening F0 and closing F7, so index 0 is the first byte after
    // F0. createSysExMessage() puts both back.
    auto dumpBytes = std::vector<juce::uint8> (dump.getSysExData(), dump.getSysExData() + dump.getSysExDataSize());

    // Each copy departs from the valid dump in one respect only, so a rejection can be laid to
    // that one change.
    auto shorter = dumpBytes;
    shorter.pop_back();
    auto longer = dumpBytes;
    longer.push_back (0);
    auto sendCommand = dumpBytes;
    sendCommand[3] = 0x64;
    auto badChannel = dumpBytes;
    badChannel[7] = 0x10;
    auto badTrigger = dumpBytes;
    badTrigger[7 + 22] = 2;

    for (auto& rejected : { shorter, longer, sendCommand, badChannel, badTrigger })
    {
        manager().handleIncomingMidiMessage (nullptr, withData (rejected));
        manager().handleIncomingMidiMessage (nullptr, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
        // Anything wrongly posted gets its chance to run before the windows are compared. The
        // rejected messages must not end the wait either, or the valid dump further on would reach
        // no window.
        pump();

        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (toInts (window (i).getSysExData()), defaults) << "window " << i;
    }

    // Data byte 1 and the slot byte are not looked at.
    auto other = dumpBytes;
    other[1] = 0x7f;
    other[6] = 3;
    // This one goes in through the simulated device and the opened input, not by a direct call of
    // the callback.
    controller->injectMessage (withData (other));
    settle();

    // One dump serves both waiting windows, though they asked for program1 and program2 and its
    // slot byte says 3.
    EXPECT_EQ (toInts (window (0).getSysExData()), toInts (program.createSysExData()));
    EXPECT_EQ (toInts (window (1).getSysExData()), defaults) << "did not ask";
    EXPECT_EQ (toInts (window (2).getSysExData()), toInts (program.createSysExData()));

    // Nobody waits any more.
    controller->injectMessage (dumpOf (makeDefaultProgram()));
    // The second dump holds the default program, so a window that still took it would visibly fall
    // back from the distinct one.
    settle();
    EXPECT_EQ (toInts (window (0).getSysExData()), toInts (program.createSysExData()));
}

// The MIDI thread posts dumps only while some window waits, so the count it reads
// must follow every window's flag, whatever starts or ends a wait.
TEST_F (MainWindowManagerTest, TheCountOfWaitingWindowsFollowsTheWindowsFlags)
{
    start();
    app->midiOutput = std::make_unique<RecordingOutput>(); // the requests go nowhere
    manager().newWindow();
    manager().newWindow();
    pump();

    // Reads the flags afresh on each call, since windows close between the checks and pointers
    // from an earlier list could dangle.
    const auto waitingWindows = [this]
    {
        std::vector<MainWindow*> waiting;

        for (int i = 0; i < manager().getNumWindows(); ++i)
            if (window (i).getEditorController()->isAwaitingDump())
                waiting.push_back (&window (i));

        return waiting;
    };

    // Checks the flags and the manager's count against the same number, so neither can drift
    // without the other.
    const auto expectCount = [&] (size_t n, const char* after)
    {
        EXPECT_EQ (waitingWindows().size(), n) << after;
        EXPECT_EQ (manager().getDumpDelivery().getNumWaiting(), (int) n) << after;
    };

    // Both requests go to the same window, which must count once: 1 and not 2.
    manager().requestProgram (ProgramSlot::ram);
    manager().requestProgram (ProgramSlot::program1);
    expectCount (1, "the active window asked twice");

    // Looks for a window that is not waiting, as the index of the active one is not assumed, and
    // stops after a single click so that the count rises by just one.
    for (int i = 0; i < manager().getNumWindows(); ++i)
    {
        if (! window (i).getEditorController()->isAwaitingDump())
        {
            window (i).getEditorComponent()->hardwareControlsComponent->getButton2->triggerClick();
            // triggerClick() only posts the click; the request is made once the message loop runs.
            pump();
            break;
        }
    }

    expectCount (2, "another window's GET button");

    manager().handleIncomingMidiMessage (nullptr, dumpOf (makeDistinctProgram()));
    pump();
    expectCount (0, "a dump");

    // All three windows wait now, and loading a file into the active one ends its wait alone: 3
    // becomes 2.
    for (int i = 0; i < manager().getNumWindows(); ++i)
        window (i).requestProgram (ProgramSlot::program3);

    manager().loadFileIntoActiveWindow (programFile ("loaded.tvl"));
    pump();
    expectCount (2, "a file loaded into the active window");

    // A closed window must take its wait with it, or the count would stay above zero and dumps
    // would go on being posted for nobody.
    manager().closeWindow (waitingWindows().front());
    expectCount (1, "a waiting window closed");
    // Two windows are still open here, so this one really closes; the last window would only have
    // asked to quit. The one left is the window that took the file.
    manager().closeWindow (waitingWindows().front());
    expectCount (0, "the other waiting window closed");
    EXPECT_EQ (manager().getNumWindows(), 1);
}
