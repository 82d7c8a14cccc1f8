// Editor windows in a running application: showing a whole received program in
// one, opening one as New Window does, and a flood of dumps from a device.

#include "app/TavloEditorApplication.h"
#include "app/files/NativeDialogs.h"
#include "app/midi/SimulatedMidiService.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MainWindowManager.h"
#include "model/ProgramFixtures.h"
#include "model/ProgramValueMapping.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>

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

double residentMb()
{
    long pages = 0, resident = 0;

    if (auto* statm = std::fopen ("/proc/self/statm", "r"))
    {
        if (std::fscanf (statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;

        std::fclose (statm);
    }

    return (double) resident * (double) sysconf (_SC_PAGESIZE) / (1024.0 * 1024.0);
}

// From a thread of its own, every 5 ms: posts a message that records how long it
// waited for the message thread, as a click or a repaint would wait, and samples
// the resident memory.
class ResponsivenessProbe
{
public:
    ResponsivenessProbe() : peakMb (residentMb()), worker ([this]
                                                           { run(); }) {}

    // Once stopped, and once what it posted has run.
    double getLongestWaitMs() const { return *longestWaitMs; }
    double getPeakMb() const { return peakMb; }

    void stop()
    {
        stopping = true;
        worker.join();
        settle();
    }

private:
    void run()
    {
        while (! stopping)
        {
            peakMb = std::max (peakMb, residentMb());
            juce::MessageManager::callAsync ([longest = longestWaitMs, posted = nowMs()]
                                             { *longest = std::max (*longest, nowMs() - posted); });
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    }

    std::shared_ptr<double> longestWaitMs = std::make_shared<double> (0.0); // message thread only
    double peakMb;
    std::atomic<bool> stopping { false };
    std::thread worker;
};

// 400,000 valid dumps as fast as a thread can hand them to the MIDI callback, as a
// fast USB device or a virtual port may; with no window waiting or with the
// application's window waiting; while the message thread runs its loop, or while it
// is busy with something else until the burst's end. The time is from the burst's
// end until a message posted then has run. The counters give the longest any
// message waited for the message thread from the burst's start until then, and how
// much resident memory the burst added at most and left behind.
void dumpFlood (benchmark::State& state)
{
    constexpr int dumps = 400000;
    const bool waiting = state.range (0) != 0;
    const bool busy = state.range (1) != 0;
    const auto program = tavlo::test::makeDistinctProgram();
    const auto dump = tavlo::test::programDumpMessage (program);

    RunningApplication running;
    auto& manager = running.manager();
    auto& window = *manager.getWindow (0);

    for (auto _ : state)
    {
        if (waiting)
            window.requestProgram (ProgramSlot::program1);

        settle();
        const auto before = residentMb();
        ResponsivenessProbe probe;

        std::atomic<bool> sent { false };
        const auto burstStart = nowMs();
        std::thread device ([&]
                            {
                                for (int i = 0; i < dumps; ++i)
                                    manager.handleIncomingMidiMessage (nullptr, dump);

                                sent = true; });

        while (! sent && ! busy)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

        device.join();
        const auto burstEnd = nowMs();
        settle();
        const auto free = nowMs();
        const auto after = residentMb();
        probe.stop();

        state.SetIterationTime ((free - burstEnd) / 1000.0);
        state.counters["drain_ms"] = free - burstEnd;
        state.counters["longest_wait_ms"] = probe.getLongestWaitMs();
        state.counters["burst_ms"] = burstEnd - burstStart;
        state.counters["rss_growth_mb"] = after - before;
        state.counters["rss_peak_growth_mb"] = std::max (probe.getPeakMb(), after) - before;

        if (waiting && window.getSysExData() != program.createSysExData())
            state.SkipWithError ("the waiting window did not take the program");
    }
}
BENCHMARK (dumpFlood)->ArgNames ({ "waiting", "busy" })->ArgsProduct ({ { 0, 1 }, { 0, 1 } })->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
} // namespace
