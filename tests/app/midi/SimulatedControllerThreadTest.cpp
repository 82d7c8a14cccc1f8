#include "app/midi/SimulatedMidiService.h"

#include "MidiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

using namespace tavlo::test;

namespace
{
constexpr int settleMs = 10000;

// Counts deliveries, lets the test wait for a number of them, and counts every
// delivery that arrives once the test has declared the input closed.
class CountingCallback : public juce::MidiInputCallback
{
public:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override
    {
        if (closed.load())
            ++lateDeliveries;

        {
            const std::lock_guard<std::mutex> sl (lock);
            ++received;
        }

        changed.notify_all();
    }

    bool waitFor (int count)
    {
        std::unique_lock<std::mutex> sl (lock);
        return changed.wait_for (sl, std::chrono::milliseconds (settleMs), [&] { return received >= count; });
    }

    int getReceived() const
    {
        const std::lock_guard<std::mutex> sl (lock);
        return received;
    }

    std::atomic<bool> closed { false };
    std::atomic<int> lateDeliveries { 0 };

private:
    mutable std::mutex lock;
    std::condition_variable changed;
    int received = 0;
};

juce::MidiMessage numberedDump (int n)
{
    auto payload = SimulatedController::defaultProgram();
    payload[0] = (juce::uint8) (n & 0x7F);
    payload[1] = (juce::uint8) ((n >> 7) & 0x7F);
    return sysEx (programData (0x67, 0, payload));
}

int numberOf (const Bytes& dump)
{
    return dump[8] | (dump[9] << 7);
}
} // namespace

TEST (SimulatedControllerThreadTest, AnswersARequestWithTheSlotsDumpOnItsOwnThread)
{
    ConnectedService s;

    for (int slot = 1; slot < SimulatedController::slotCount; ++slot)
        s.controller->setSlot (slot, payloadWith (slot));

    const int order[] = { 2, 0, 4, 1, 3 };

    for (int slot : order)
        s.send (request (slot));

    ASSERT_TRUE (s.settle());

    const auto messages = s.recorder.getMessages();
    ASSERT_EQ (messages.size(), 5u);

    for (size_t i = 0; i < 5; ++i)
    {
        const int slot = order[i];
        const auto payload = slot == 0 ? SimulatedController::defaultProgram() : payloadWith (slot);
        auto expected = programData (0x67, slot, payload);
        expected.insert (expected.begin(), 0xF0);
        expected.push_back (0xF7);
        EXPECT_EQ (messages[i], expected) << "dump " << i;
    }

    for (auto id : s.recorder.getThreads())
    {
        EXPECT_NE (id, std::this_thread::get_id());
        EXPECT_EQ (id, s.controller->getThreadId());
    }
}

TEST (SimulatedControllerThreadTest, RequestReturnsWhatWasSent)
{
    ConnectedService s;
    const auto payload = payloadWith (42);
    s.send (sendProgram (4, payload));
    s.send (request (4));
    ASSERT_TRUE (s.settle());

    const auto messages = s.recorder.getMessages();
    ASSERT_EQ (messages.size(), 1u);
    EXPECT_EQ (messages[0], bytesOf (sysEx (programData (0x67, 4, payload))));
}

TEST (SimulatedControllerThreadTest, DeliversOnlyToStartedInputs)
{
    auto controller = std::make_shared<SimulatedController>();
    SimulatedMidiService service (controller, { { "A" }, { "B" } }, { { "A" } });
    MidiRecorder first, second;
    auto a = service.openInput (0, &first);
    auto b = service.openInput (1, &second);
    auto output = service.openOutput (0);

    struct Step { const char* what; std::function<void()> act; size_t first, second; };
    const Step steps[] = {
        { "nothing started", [] {}, 0, 0 },
        { "A started", [&] { a->start(); }, 1, 0 },
        { "B started too", [&] { b->start(); }, 2, 1 },
        { "A stopped", [&] { a->stop(); }, 2, 2 },
        { "A restarted, B closed", [&] { a->start(); b.reset(); }, 3, 2 },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.act();
        output->sendMessageNow (request (0));
        ASSERT_TRUE (controller->waitUntilIdle (settleMs));
        EXPECT_EQ (first.size(), step.first);
        EXPECT_EQ (second.size(), step.second);
    }
}

TEST (SimulatedControllerThreadTest, DeliversTenThousandInjectedDumpsInOrder)
{
    ConnectedService s;

    std::thread injector ([&] {
        for (int n = 0; n < 10000; ++n)
            s.controller->injectMessage (numberedDump (n));
    });
    injector.join();
    ASSERT_TRUE (s.settle());

    const auto messages = s.recorder.getMessages();
    ASSERT_EQ (messages.size(), 10000u);

    for (int n = 0; n < 10000; ++n)
        ASSERT_EQ (numberOf (messages[(size_t) n]), n);
}

TEST (SimulatedControllerThreadTest, NoCallbackAfterStopOrDestroyWhileDumpsAreInFlight)
{
    auto controller = std::make_shared<SimulatedController>();
    SimulatedMidiService service (controller);

    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE (round);
        auto callback = std::make_unique<CountingCallback>();
        auto input = service.openInput (0, callback.get());
        input->start();

        std::thread injector ([&] {
            for (int n = 0; n < 500; ++n)
                controller->injectMessage (numberedDump (n));
        });

        ASSERT_TRUE (callback->waitFor (50));

        const bool destroy = round % 2 == 1;

        if (destroy)
        {
            // The callback goes right after its port: any later delivery would touch
            // freed memory, which the sanitizer builds report.
            input.reset();
            callback.reset();
        }
        else
        {
            input->stop();
            callback->closed = true;
        }

        injector.join();
        ASSERT_TRUE (controller->waitUntilIdle (settleMs));

        if (! destroy)
        {
            EXPECT_EQ (callback->lateDeliveries.load(), 0);
        }
    }
}

TEST (SimulatedControllerThreadTest, SendsAndRequestsFromSeveralThreads)
{
    auto controller = std::make_shared<SimulatedController>();
    SimulatedMidiService service (controller);
    CountingCallback callback;
    auto input = service.openInput (0, &callback);
    input->start();

    constexpr int senders = 4, rounds = 200;
    std::vector<std::unique_ptr<MidiOutputPort>> outputs;
    std::vector<std::thread> threads;

    for (int t = 0; t < senders; ++t)
        outputs.push_back (service.openOutput (0));

    for (int t = 0; t < senders; ++t)
        threads.emplace_back ([&, t] {
            for (int r = 0; r < rounds; ++r)
            {
                outputs[(size_t) t]->sendMessageNow (sendProgram (t + 1, payloadWith (t * rounds + r)));
                outputs[(size_t) t]->sendMessageNow (request (t + 1));
            }
        });

    for (auto& t : threads)
        t.join();

    ASSERT_TRUE (callback.waitFor (senders * rounds));
    ASSERT_TRUE (controller->waitUntilIdle (settleMs));
    EXPECT_EQ (callback.getReceived(), senders * rounds);

    for (int t = 0; t < senders; ++t)
        EXPECT_EQ (controller->getSlot (t + 1), payloadWith (t * rounds + rounds - 1));
}

TEST (SimulatedControllerThreadTest, PortsKeepTheControllerAliveAfterTheService)
{
    std::weak_ptr<SimulatedController> watch;
    MidiRecorder recorder;
    std::unique_ptr<MidiInputPort> input;
    std::unique_ptr<MidiOutputPort> output;

    {
        auto controller = std::make_shared<SimulatedController>();
        watch = controller;
        SimulatedMidiService service (controller);
        input = service.openInput (0, &recorder);
        output = service.openOutput (0);
    }

    ASSERT_FALSE (watch.expired());
    input->start();
    output->sendMessageNow (request (0));
    ASSERT_TRUE (watch.lock()->waitUntilIdle (settleMs));
    EXPECT_EQ (recorder.size(), 1u);

    // Queued dumps do not hold up the controller's end.
    for (int n = 0; n < 100; ++n)
        output->sendMessageNow (request (0));

    input.reset();
    output.reset();
    EXPECT_TRUE (watch.expired());
}
