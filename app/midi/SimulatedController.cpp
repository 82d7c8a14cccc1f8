/*
 * Messages sent to the controller are checked and handled on the sender's thread, while answers go
 * into a queue that one worker thread empties into the attached gates. One mutex guards the slots,
 * the queue, the gates and the two state flags; it is released while callbacks run, so a callback
 * may send, attach or detach. The log has a mutex of its own. The worker starts at the end of
 * construction and is joined in the destructor, which leaves queued messages undelivered.
 */
#include "app/midi/SimulatedController.h"

#include "app/midi/MidiCallbackGate.h"

#include <algorithm>

namespace
{
constexpr int programDataSize = programMessageSize;
constexpr int requestDataSize = requestMessageSize;
static_assert (programDataSize == 7 + SimulatedController::payloadSize, "header and slot, then the payload");

// Reads six bytes without knowing the size, so the caller tests the size first. The length bytes
// count what follows the header: 0x01 for a request is its slot alone, 0x6D is 109 for the slot
// and the payload.
bool hasHeader (const juce::uint8* data, juce::uint8 command, juce::uint8 lengthHigh, juce::uint8 lengthLow)
{
    return data[0] == sysExManufacturerId && data[1] == sysExDeviceId && data[2] == sysExModelId
        && data[3] == command && data[4] == lengthHigh && data[5] == lengthLow;
}

bool isSlot (int value)
{
    return juce::isPositiveAndBelow (value, SimulatedController::slotCount);
}

juce::String hexOf (const juce::MidiMessage& message)
{
    return juce::String::toHexString (message.getRawData(), message.getRawDataSize(), 0);
}

juce::MidiMessage makeDump (int slot, const SimulatedController::Payload& payload)
{
    // createSysExMessage adds the F0 and F7 itself, so the data starts at the manufacturer's byte.
    juce::uint8 data[programDataSize] = { sysExManufacturerId, sysExDeviceId, sysExModelId, SysExCommand::programDump,
                                          0x00, 0x6D, (juce::uint8) slot };
    std::copy (payload.begin(), payload.end(), data + 7);
    return juce::MidiMessage::createSysExMessage (data, programDataSize);
}
} // namespace

SimulatedController::SimulatedController (const juce::File& logFile)
{
    slots.fill (defaultProgram());

    if (logFile != juce::File())
    {
        auto stream = std::make_unique<juce::FileOutputStream> (logFile);

        // A file that cannot be opened leaves log null, and writeLog then does nothing.
        if (stream->openedOk())
            log = std::move (stream);
    }

    worker = std::thread ([this] { deliverAll(); });
}

SimulatedController::~SimulatedController()
{
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep; the lock is then released, because the worker needs it to finish.
        const std::lock_guard<std::mutex> sl (lock);
        quitting = true;
    }

    wake.notify_all();
    worker.join();
}

SimulatedController::Payload SimulatedController::defaultProgram()
{
    // The ranges join without gaps: globals 0 to 18, pad bank A 19 to 50, bank B 51 to 82, knobs
    // 83 to 106 and transpose 107. Tempo takes two bytes of seven bits, here 1 * 128 + 0 = 128.
    Payload p {};
    const juce::uint8 globals[] = { 0, 0,       // pad and keybed channels 1
                                    4,          // keybed octave 0
                                    0,          // arpeggiator off
                                    0, 0, 0, 0, 0,  // mode, division, clock, latch, swing 1
                                    3,          // tempo taps
                                    1, 0,       // tempo 128
                                    0,          // arpeggiator octave 1
                                    0, 0, 0,    // joystick X: pitch bend
                                    1, 1, 1 };  // joystick Y: single CC 1
    std::copy (std::begin (globals), std::end (globals), p.begin());

    for (int pad = 0; pad < 8; ++pad)
    {
        // note, program change, CC, trigger (toggle)
        const juce::uint8 bankA[] = { (juce::uint8) (44 + pad), (juce::uint8) pad, (juce::uint8) (pad + 1), 1 };
        const juce::uint8 bankB[] = { (juce::uint8) (32 + pad), (juce::uint8) (8 + pad), (juce::uint8) (9 + pad), 1 };
        std::copy (std::begin (bankA), std::end (bankA), p.begin() + 19 + 4 * pad);
        std::copy (std::begin (bankB), std::end (bankB), p.begin() + 51 + 4 * pad);
    }

    for (int knob = 0; knob < 8; ++knob)
    {
        p[(size_t) (83 + 3 * knob)] = (juce::uint8) (knob + 1);
        p[(size_t) (84 + 3 * knob)] = 0;
        p[(size_t) (85 + 3 * knob)] = 127;
    }

    p[107] = 12; // transpose 0
    return p;
}

void SimulatedController::receive (const juce::MidiMessage& message)
{
    if (message.isSysEx())
    {
        const auto* data = message.getSysExData();
        const auto size = message.getSysExDataSize();

        // The size comes first, since the tests after it read up to the last byte. A payload byte
        // of 0x80 or more, or slot 5, sends the message on to the ignored line with nothing
        // stored.
        if (size == programDataSize && hasHeader (data, SysExCommand::sendProgram, 0x00, 0x6D) && isSlot (data[6])
            && std::all_of (data + 7, data + size, [] (juce::uint8 b) { return b < 0x80; }))
        {
            handleSendProgram (data, message);
            return;
        }

        if (size == requestDataSize && hasHeader (data, SysExCommand::requestProgram, 0x00, 0x01) && isSlot (data[6]))
        {
            writeLog ("request slot=" + juce::String (data[6]));
            handleRequest (data[6]);
            return;
        }
    }

    writeLog ("ignored " + hexOf (message));
}

void SimulatedController::handleSendProgram (const juce::uint8* data, const juce::MidiMessage& message)
{
    const int slot = data[6];

    {
        const std::lock_guard<std::mutex> sl (lock);
        std::copy (data + 7, data + programDataSize, slots[(size_t) slot].begin());
    }

    writeLog ("send slot=" + juce::String (slot) + " " + hexOf (message));
}

void SimulatedController::handleRequest (int slot)
{
    // The program is copied now, so a send that arrives before the dump goes out does not change
    // it.
    const auto payload = getSlot (slot);
    enqueue ({ makeDump (slot, payload), slot });
}

void SimulatedController::injectMessage (const juce::MidiMessage& message)
{
    enqueue ({ message, -1 });
}

void SimulatedController::enqueue (Outgoing outgoing)
{
    {
        const std::lock_guard<std::mutex> sl (lock);
        pending.push_back (std::move (outgoing));
    }

    wake.notify_one();
}

SimulatedController::Payload SimulatedController::getSlot (int slot) const
{
    if (! isSlot (slot))
        return {};

    const std::lock_guard<std::mutex> sl (lock);
    return slots[(size_t) slot];
}

void SimulatedController::setSlot (int slot, const Payload& payload)
{
    if (! isSlot (slot))
        return;

    const std::lock_guard<std::mutex> sl (lock);
    slots[(size_t) slot] = payload;
}

bool SimulatedController::waitUntilIdle (int timeoutMs) const
{
    // The queue is already empty while its last message is being delivered, so delivering is
    // tested too. Called from a callback on the worker, this can only time out.
    std::unique_lock<std::mutex> sl (lock);
    return idle.wait_for (sl, std::chrono::milliseconds (timeoutMs),
                          [this] { return pending.empty() && ! delivering; });
}

std::thread::id SimulatedController::getThreadId() const
{
    return worker.get_id();
}

void SimulatedController::attach (std::shared_ptr<MidiCallbackGate> gate)
{
    const std::lock_guard<std::mutex> sl (lock);
    inputs.push_back (std::move (gate));
}

// A delivery under way may still hold its own copy of the gate, so removing it here does not stop
// that message; closing the gate does.
void SimulatedController::detach (const MidiCallbackGate* gate)
{
    const std::lock_guard<std::mutex> sl (lock);
    inputs.erase (std::remove_if (inputs.begin(), inputs.end(),
                                  [gate] (const auto& g) { return g.get() == gate; }),
                  inputs.end());
}

void SimulatedController::deliverAll()
{
    juce::Thread::setCurrentThreadName ("Tavlo Simulator");

    std::unique_lock<std::mutex> sl (lock);

    for (;;)
    {
        wake.wait (sl, [this] { return quitting || ! pending.empty(); });

        if (quitting)
            break;

        auto outgoing = std::move (pending.front());
        pending.pop_front();
        delivering = true;

        // Copies, so that ports can come and go while the callbacks run without the
        // controller's lock; a gate closed meanwhile forwards nothing.
        auto targets = inputs;
        sl.unlock();

        int delivered = 0;

        for (auto& gate : targets)
            if (gate->forward (nullptr, outgoing.message))
                ++delivered;

        // Logged before the worker reports idle, so whoever waited in waitUntilIdle finds the line
        // written.
        if (outgoing.dumpSlot >= 0)
            writeLog ("dump slot=" + juce::String (outgoing.dumpSlot) + " inputs=" + juce::String (delivered)
                      + " " + hexOf (outgoing.message));

        // Dropped before the lock is taken, so a gate whose last owner is this copy is destroyed
        // outside it.
        targets.clear();
        sl.lock();
        delivering = false;

        if (pending.empty())
            idle.notify_all();
    }

    delivering = false;
    idle.notify_all();
}

void SimulatedController::writeLog (const juce::String& line)
{
    // Sender threads and the worker both log; the mutex keeps their lines from mixing.
    const std::lock_guard<std::mutex> sl (logLock);

    if (log == nullptr)
        return;

    log->writeText (line + "\n", false, false, nullptr);
    log->flush();
}
