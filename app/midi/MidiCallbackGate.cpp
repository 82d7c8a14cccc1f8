/*
 * A single recursive lock guards the flag and is held through the call into the target, so
 * opening, closing and forwarding from different threads take turns. The gate starts closed and
 * drops what arrives then.
 */
#include "app/midi/MidiCallbackGate.h"

MidiCallbackGate::MidiCallbackGate (juce::MidiInputCallback& t) : target (t) {}

void MidiCallbackGate::open()
{
    const juce::ScopedLock sl (lock);
    forwarding = true;
}

void MidiCallbackGate::close()
{
    // Taking the lock is the wait: a forward holds it for the whole callback.
    const juce::ScopedLock sl (lock);
    forwarding = false;
}

bool MidiCallbackGate::isOpen() const
{
    const juce::ScopedLock sl (lock);
    return forwarding;
}

bool MidiCallbackGate::forward (juce::MidiInput* source, const juce::MidiMessage& message)
{
    // The target runs under this lock, so it must not wait for another thread that is calling
    // open(), close() or isOpen().
    const juce::ScopedLock sl (lock);

    if (! forwarding)
        return false;

    target.handleIncomingMidiMessage (source, message);
    return true;
}

void MidiCallbackGate::handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message)
{
    forward (source, message);
}

void MidiCallbackGate::handlePartialSysexMessage (juce::MidiInput* source, const juce::uint8* data,
                                                  int numBytesSoFar, double timestamp)
{
    const juce::ScopedLock sl (lock);

    if (forwarding)
        target.handlePartialSysexMessage (source, data, numBytesSoFar, timestamp);
}
