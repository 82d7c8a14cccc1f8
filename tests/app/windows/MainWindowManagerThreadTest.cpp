#include "app/controllers/EditorController.h"

#include "../../model/ProgramFixtures.h"
#include "../AppTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

using namespace tavlo::test;

namespace
{
// Dumps arrive on the MIDI threads while the message thread opens, asks and closes
// windows: only the windows that asked may change, and nothing that is gone may be
// reached.
class MainWindowManagerThreadTest : public AppTest
{
protected:
    void SetUp() override
    {
        start();
        manager().openMidiInput (SimulatedMidiService::deviceName);
        app->midiOutput = std::make_unique<RecordingOutput>(); // requests are answered by the test
        ASSERT_NE (manager().getMidiInput(), nullptr);
    }

    // One thread feeds the simulated input; another, when asked, plays a second
    // device thread calling the callback directly.
    void startSending (const juce::MidiMessage& dump, bool alsoCallDirectly = true)
    {
        feeder = std::thread ([this, dump]
                              {
                                  while (! stop)
                                  {
                                      controller->injectMessage (dump);
                                      std::this_thread::sleep_for (std::chrono::milliseconds (2));
                                  } });

        if (! alsoCallDirectly)
            return;

        auto* callback = &manager();
        caller = std::thread ([this, dump, callback]
                              {
                                  while (! stop)
                                  {
                                      callback->handleIncomingMidiMessage (nullptr, dump);
                                      std::this_thread::sleep_for (std::chrono::milliseconds (3));
                                  } });
    }

    void stopSending()
    {
        stop = true;

        if (feeder.joinable())
            feeder.join();
        if (caller.joinable())
            caller.join();
    }

    void TearDown() override
    {
        stopSending();
        AppTest::TearDown();
    }

    std::atomic<bool> stop { false };
    std::thread feeder, caller;
};
} // namespace

TEST_F (MainWindowManagerThreadTest, OnlyAwaitingWindowsChangeWhileWindowsComeAndGo)
{
    const auto received = makeDistinctProgram();
    const auto defaults = toInts (makeDefaultProgram().createSysExData());
    const auto expected = toInts (received.createSysExData());

    startSending (dumpOf (received));

    std::map<juce::String, bool> asked; // by window name, which no two windows share
    juce::Random random (42);

    for (int round = 0; round < 25; ++round)
    {
        manager().newWindow();
        auto& w = window (manager().getNumWindows() - 1);
        const bool ask = random.nextInt (3) == 0;
        asked[w.getName()] = ask;

        if (ask)
            w.requestProgram (ProgramSlot::program1);

        pump (2);

        // Windows that have not asked never change, whatever arrives meanwhile.
        for (int i = 0; i < manager().getNumWindows(); ++i)
        {
            if (! asked[window (i).getName()])
            {
                ASSERT_EQ (toInts (window (i).getSysExData()), defaults) << window (i).getName();
            }
        }

        // Few windows at a time: each one costs the display a repaint.
        if (manager().getNumWindows() > 4 || (manager().getNumWindows() > 1 && random.nextBool()))
            manager().closeWindow (&window (random.nextInt (manager().getNumWindows())));
    }

    // Values still on their way are delivered to the windows open when they arrive.
    stopSending();
    ASSERT_TRUE (controller->waitUntilIdle (10000));
    pump (100);

    for (int i = 0; i < manager().getNumWindows(); ++i)
    {
        auto& w = window (i);
        const bool didAsk = asked[w.getName()];
        EXPECT_EQ (toInts (w.getSysExData()), didAsk ? expected : defaults) << w.getName();
        EXPECT_FALSE (w.getEditorController()->isAwaitingDump()) << w.getName();
    }
}

TEST_F (MainWindowManagerThreadTest, ValuesPostedForAClosedWindowOrAFinishedApplicationReachNothing)
{
    manager().newWindow();
    window (1).requestProgram (ProgramSlot::ram);

    // Posted, then the window that asked goes before the values arrive.
    std::thread ([this]
                 { manager().handleIncomingMidiMessage (nullptr, dumpOf (makeDistinctProgram())); })
        .join();
    manager().closeWindow (&window (1));
    pump (50);
    EXPECT_EQ (toInts (window (0).getSysExData()), toInts (makeDefaultProgram().createSysExData()));

    // Posted, then the application ends while dumps keep arriving: the input is
    // stopped before any window goes, and what was posted finds no application.
    window (0).requestProgram (ProgramSlot::ram);
    startSending (dumpOf (makeDistinctProgram()), false);
    std::this_thread::sleep_for (std::chrono::milliseconds (20));

    app->shutdown();
    app.reset();
    stopSending();
    pump (50);
}

// A flood from the device fills the message queue only while a window waits, and
// then with a few deliveries at most; the waiting window takes the first dump.
TEST_F (MainWindowManagerThreadTest, AFloodPostsNothingUnlessAWindowWaitsAndThenOnlyAFewDeliveries)
{
    auto& w = window (0);
    const auto defaults = toInts (w.getSysExData());
    const auto& dumps = manager().getDumpDelivery();

    // The message thread waits for the device thread, so nothing posted runs before
    // the queue is looked at.
    const auto flood = [this] (const juce::MidiMessage& first, const juce::MidiMessage& rest)
    {
        std::thread ([this, first, rest]
                     {
                         manager().handleIncomingMidiMessage (nullptr, first);

                         for (int i = 0; i < 1000; ++i)
                             manager().handleIncomingMidiMessage (nullptr, rest); })
            .join();
    };

    flood (dumpOf (makeDistinctProgram()), dumpOf (makeBoundaryProgram (true)));
    EXPECT_EQ (dumps.getNumPending(), 0) << "no window waits";
    pump (50);
    EXPECT_EQ (toInts (w.getSysExData()), defaults);

    w.requestProgram (ProgramSlot::program1);
    flood (dumpOf (makeDistinctProgram()), dumpOf (makeBoundaryProgram (true)));
    EXPECT_EQ (dumps.getNumPending(), DumpDelivery::maxPending);

    ASSERT_TRUE (pumpUntil ([&dumps]
                            { return dumps.getNumPending() == 0; }));
    pump (50);
    EXPECT_EQ (toInts (w.getSysExData()), toInts (makeDistinctProgram().createSysExData()));
    EXPECT_EQ (dumps.getNumWaiting(), 0);
}

// Deliveries that an application leaves queued when it ends take no place from
// the next application in the same process.
TEST_F (MainWindowManagerThreadTest, DeliveriesLeftQueuedKeepNothingFromTheNextApplication)
{
    const auto burst = [this] (const juce::MidiMessage& dump, int count)
    {
        std::thread ([this, dump, count]
                     {
                         for (int i = 0; i < count; ++i)
                             manager().handleIncomingMidiMessage (nullptr, dump); })
            .join();
    };

    window (0).requestProgram (ProgramSlot::ram);
    burst (dumpOf (makeBoundaryProgram (true)), 100);
    ASSERT_EQ (manager().getDumpDelivery().getNumPending(), DumpDelivery::maxPending);
    app->shutdown();
    app.reset();

    // The next one asks while those are still queued.
    create();
    manager().openMidiInput (SimulatedMidiService::deviceName);
    app->midiOutput = std::make_unique<RecordingOutput>();
    window (0).requestProgram (ProgramSlot::ram);
    burst (dumpOf (makeDistinctProgram()), 1);
    pump (50);
    EXPECT_EQ (toInts (window (0).getSysExData()), toInts (makeDistinctProgram().createSysExData()));
}
