#pragma once

#include "app/midi/SimulatedMidiService.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <ostream>

namespace juce
{
// Lets GoogleTest show device and log lists readably.
inline void PrintTo (const StringArray& strings, std::ostream* os)
{
    *os << "{ \"" << strings.joinIntoString ("\", \"") << "\" }";
}
} // namespace juce

namespace tavlo::test
{
using Bytes = std::vector<juce::uint8>;

inline juce::MidiMessage sysEx (const Bytes& data)
{
    static const juce::uint8 none = 0; // an empty message still needs a valid pointer
    return juce::MidiMessage::createSysExMessage (data.empty() ? &none : data.data(), (int) data.size());
}

inline Bytes bytesOf (const juce::MidiMessage& message)
{
    return Bytes (message.getRawData(), message.getRawData() + message.getRawDataSize());
}

// The data bytes of a send-program (0x64) or dump (0x67) message, built by hand.
inline Bytes programData (juce::uint8 command, int slot, const SimulatedController::Payload& payload)
{
    Bytes data { 0x47, 0x00, 0x26, command, 0x00, 0x6D, (juce::uint8) slot };
    data.insert (data.end(), payload.begin(), payload.end());
    return data;
}

inline juce::MidiMessage sendProgram (int slot, const SimulatedController::Payload& payload)
{
    return sysEx (programData (0x64, slot, payload));
}

inline juce::MidiMessage request (int slot)
{
    return sysEx ({ 0x47, 0x00, 0x26, 0x66, 0x00, 0x01, (juce::uint8) slot });
}

// A payload that differs from the default program everywhere, marked by `seed`.
inline SimulatedController::Payload payloadWith (int seed)
{
    SimulatedController::Payload p {};

    for (size_t i = 0; i < p.size(); ++i)
        p[i] = (juce::uint8) ((seed * 31 + (int) i * 7) & 0x7F);

    return p;
}

// Records what an input delivers, with the thread it arrived on.
class MidiRecorder : public juce::MidiInputCallback
{
public:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
    {
        const std::lock_guard<std::mutex> sl (lock);
        messages.push_back (bytesOf (message));
        threads.push_back (std::this_thread::get_id());
    }

    std::vector<Bytes> getMessages() const
    {
        const std::lock_guard<std::mutex> sl (lock);
        return messages;
    }

    std::vector<std::thread::id> getThreads() const
    {
        const std::lock_guard<std::mutex> sl (lock);
        return threads;
    }

    size_t size() const
    {
        const std::lock_guard<std::mutex> sl (lock);
        return messages.size();
    }

private:
    mutable std::mutex lock;
    std::vector<Bytes> messages;
    std::vector<std::thread::id> threads;
};

// A simulated service with its first input open and started and its first output
// open, so that anything the controller answers is recorded.
struct ConnectedService
{
    explicit ConnectedService (const juce::File& log = {})
        : controller (std::make_shared<SimulatedController> (log)), service (controller)
    {
        input = service.openInput (0, &recorder);
        output = service.openOutput (0);
        input->start();
    }

    void send (const juce::MidiMessage& m) { output->sendMessageNow (m); }
    bool settle() { return controller->waitUntilIdle (10000); }

    std::shared_ptr<SimulatedController> controller;
    SimulatedMidiService service;
    MidiRecorder recorder;
    std::unique_ptr<MidiInputPort> input;
    std::unique_ptr<MidiOutputPort> output;
};
} // namespace tavlo::test
