#include "app/midi/MidiCallbackGate.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace
{
const auto noteOn = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100);

// Holds the device thread inside the callback until the test lets it go.
class BlockingCallback : public juce::MidiInputCallback
{
public:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override
    {
        ++calls;
        entered.set_value();
        released.get_future().wait();
    }

    std::atomic<int> calls { 0 };
    std::promise<void> entered, released;
};

class ClosingCallback : public juce::MidiInputCallback
{
public:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override
    {
        ++calls;
        gate->close();
    }

    MidiCallbackGate* gate = nullptr;
    int calls = 0;
};
} // namespace

TEST (MidiCallbackGateThreadTest, CloseWaitsForTheRunningCallbackAndThenForwardsNothing)
{
    BlockingCallback target;
    MidiCallbackGate gate (target);
    EXPECT_FALSE (gate.forward (nullptr, noteOn)) << "closed until opened";

    gate.open();
    auto device = std::async (std::launch::async, [&] { return gate.forward (nullptr, noteOn); });
    target.entered.get_future().wait();

    auto closing = std::async (std::launch::async, [&] { gate.close(); });
    EXPECT_EQ (closing.wait_for (std::chrono::milliseconds (200)), std::future_status::timeout)
        << "close returned while the callback was still running";

    target.released.set_value();
    closing.get();
    EXPECT_TRUE (device.get());

    EXPECT_FALSE (gate.isOpen());
    EXPECT_FALSE (gate.forward (nullptr, noteOn));
    EXPECT_EQ (target.calls.load(), 1);
}

TEST (MidiCallbackGateThreadTest, CloseFromInsideTheCallbackStopsForwarding)
{
    ClosingCallback target;
    MidiCallbackGate gate (target);
    target.gate = &gate;
    gate.open();

    std::thread device ([&] {
        gate.handleIncomingMidiMessage (nullptr, noteOn);
        gate.handleIncomingMidiMessage (nullptr, noteOn);
    });
    device.join();

    EXPECT_EQ (target.calls, 1);
    EXPECT_FALSE (gate.isOpen());
}
