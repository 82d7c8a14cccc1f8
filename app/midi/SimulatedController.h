#pragma once

#include "model/SysExFormat.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class MidiCallbackGate;

// An in-process stand-in for the Tavlo controller. It keeps the RAM program and the
// four stored ones, stores the program of a send-program message it receives, and
// answers a request with a program dump of the slot asked for. Like a real device's
// input, everything it sends is delivered from its own thread, never from the thread
// that sent to it.
//
// Shared by its simulated ports (std::shared_ptr), so it lives until the last port and
// the last service that use it are gone. All public functions may be called from any
// thread, but never destroy a port from inside that port's own callback.
//
// With a log file, one line is appended and flushed at once for every message received
// and every dump delivered (hex: the whole message, F0 to F7, lowercase, no blanks):
//     send slot=3 f0470026...f7          a send-program message stored in slot 3
//     request slot=2                     a request answered with a dump of slot 2
//     dump slot=2 inputs=1 f0470026...f7 the dump, after it went to this many started inputs
//     ignored f0410010...                anything else received, which changes nothing
class SimulatedController
{
public:
    static constexpr int slotCount = 5;      // 0 RAM, 1..4 the stored programs
    static constexpr int payloadSize = programValueCount;
    using Payload = std::array<juce::uint8, payloadSize>;

    explicit SimulatedController (const juce::File& logFile = {});
    ~SimulatedController();

    // The program every slot holds at first: the editor's default program.
    static Payload defaultProgram();

    // A message arriving at the controller's MIDI input (sent by the editor). A valid
    // send is stored before this returns; a request's dump is queued for delivery.
    void receive (const juce::MidiMessage& message);

    // Queues any message for delivery to the started inputs, as if the controller sent it.
    void injectMessage (const juce::MidiMessage& message);

    // Test hooks. Slots outside 0..4 read as all zero and are not written.
    Payload getSlot (int slot) const;
    void setSlot (int slot, const Payload& payload);

    // Waits until everything queued so far has been delivered; false on time-out.
    bool waitUntilIdle (int timeoutMs) const;

    // The thread on which every message is delivered.
    std::thread::id getThreadId() const;

    // Used by the simulated input ports.
    void attach (std::shared_ptr<MidiCallbackGate> gate);
    void detach (const MidiCallbackGate* gate);

private:
    struct Outgoing
    {
        juce::MidiMessage message;
        int dumpSlot = -1; // the slot of a dump answering a request, else -1
    };

    void handleSendProgram (const juce::uint8* data, const juce::MidiMessage& message);
    void handleRequest (int slot);
    void enqueue (Outgoing outgoing);
    void deliverAll();
    void writeLog (const juce::String& line);

    mutable std::mutex lock;
    mutable std::condition_variable wake, idle;
    std::array<Payload, slotCount> slots;
    std::deque<Outgoing> pending;
    std::vector<std::shared_ptr<MidiCallbackGate>> inputs;
    bool delivering = false;
    bool quitting = false;

    std::mutex logLock;
    std::unique_ptr<juce::FileOutputStream> log;

    std::thread worker; // last: started once everything above exists

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimulatedController)
};
