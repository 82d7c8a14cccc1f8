// Editor windows in a running application: showing a whole received program in
// one, and opening one as New Window does.

#include "app/MainWindow.h"
#include "app/MainWindowManager.h"
#include "app/NativeDialogs.h"
#include "app/SimulatedMidiService.h"
#include "app/TavloEditorApplication.h"
#include "model/ProgramFixtures.h"
#include "model/ProgramValueMapping.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Delivers every message posted so far, the combo boxes' change notifications
// among them, and returns once the last one has run.
void settle()
{
    bool delivered = false;
    juce::MessageManager::callAsync ([&delivered]
                                     { delivered = true; });

    while (! delivered)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
}

// Counts the frames at which JUCE paints what a window marked for repainting.
class FrameWatch : private juce::ComponentPeer::VBlankListener
{
public:
    explicit FrameWatch (juce::Component& window) : peer (*window.getPeer()) { peer.addVBlankListener (this); }
    ~FrameWatch() override { peer.removeVBlankListener (this); }

    // Returns just after the next frame, so that a whole frame lies ahead.
    void waitForNextFrame()
    {
        const auto seen = frames;

        while (frames == seen)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

private:
    void onVBlank() override { ++frames; }

    juce::ComponentPeer& peer;
    int frames = 0;
};

// Paints what the window has marked for repainting now, rather than at the next
// frame of JUCE's repaint timer.
void repaintNow (juce::Component& window)
{
    if (auto* peer = window.getPeer())
        peer->performAnyPendingRepaintsNow();
}

// The application as started without arguments, for the length of one benchmark,
// with the simulated controller's output open so that a request does not bring up
// Device Setup.
class RunningApplication
{
public:
    RunningApplication()
    {
        previousFactory = juce::JUCEApplicationBase::createInstance;
        juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase*
        { return nullptr; };
        app = std::make_unique<TavloEditorApplication> (std::make_unique<SimulatedMidiService>(),
                                                        std::make_unique<NativeDialogs>());
        app->initialise ({});
        app->windowManager.openMidiOutput (SimulatedMidiService::deviceName);
        settle();
        repaintNow (*app->windowManager.getWindow (0));
    }

    ~RunningApplication()
    {
        app->shutdown();
        app.reset();
        juce::JUCEApplicationBase::createInstance = previousFactory;
        settle();
    }

    MainWindowManager& manager() { return app->windowManager; }

private:
    std::unique_ptr<TavloEditorApplication> app;
    juce::JUCEApplicationBase::CreateInstanceFunction previousFactory = nullptr;
};

// Per-iteration times, for the median: a show now and then also pays for JUCE
// painting the window on its next frame, which the mean would spread over all.
class IterationTimes
{
public:
    void add (double ms) { times.push_back (ms); }

    void report (benchmark::State& state)
    {
        if (times.empty())
            return;

        std::sort (times.begin(), times.end());
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["p90_ms"] = times[(times.size() * 9) / 10];
    }

private:
    std::vector<double> times;
};

double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

// Shows two programs that differ in every control in turn, as received dumps, in
// the window of a running application. Each starts after a quiet frame, just after
// the next one, so that JUCE paints the result at a later frame, outside the call.
void showReceivedProgram (benchmark::State& state)
{
    RunningApplication running;
    auto& window = *running.manager().getWindow (0);

    const juce::Array<int> programs[] = {
        tavlo::test::expectedProgramValues (tavlo::test::makeDistinctProgram()),
        tavlo::test::expectedProgramValues (tavlo::test::makeBoundaryProgram (true)),
    };
    int next = 0;
    IterationTimes times;
    FrameWatch frames (window);

    for (auto _ : state)
    {
        window.requestProgram (ProgramSlot::program1);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        frames.waitForNextFrame();

        const auto start = nowMs();
        window.applyProgramValues (programs[next], true);
        settle();
        const auto elapsed = nowMs() - start;

        state.SetIterationTime (elapsed / 1000.0);
        times.add (elapsed);
        next = 1 - next;
    }

    times.report (state);
}
BENCHMARK (showReceivedProgram)->UseManualTime()->Unit (benchmark::kMillisecond);

// New Window with one editor window open: the window is built, titled, shown and
// painted once.
void openEditorWindow (benchmark::State& state)
{
    RunningApplication running;
    auto& manager = running.manager();
    IterationTimes times;

    for (auto _ : state)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        const auto start = nowMs();
        manager.newWindow();
        settle();
        repaintNow (*manager.getWindow (manager.getNumWindows() - 1));
        const auto elapsed = nowMs() - start;

        state.SetIterationTime (elapsed / 1000.0);
        times.add (elapsed);

        manager.closeWindow (manager.getWindow (manager.getNumWindows() - 1));
        settle();
    }

    times.report (state);
}
BENCHMARK (openEditorWindow)->UseManualTime()->Unit (benchmark::kMillisecond);
} // namespace
