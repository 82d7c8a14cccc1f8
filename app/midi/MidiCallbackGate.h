#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

// Stands between a device thread and the callback of an input port. While open it
// forwards every message; close() waits for a forward that is running at that
// moment, and once it returns nothing more reaches the target, so the target may
// be destroyed. close() from inside the target's own callback does not wait (the
// lock is recursive) and stops the forwarding as well.
class MidiCallbackGate : public juce::MidiInputCallback
{
public:
    explicit MidiCallbackGate (juce::MidiInputCallback& target);

    void open();
    void close();
    bool isOpen() const;

    // Forwards the message while open; true when it did.
    bool forward (juce::MidiInput* source, const juce::MidiMessage& message);

    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage (juce::MidiInput* source, const juce::uint8* data,
                                    int numBytesSoFar, double timestamp) override;

private:
    juce::MidiInputCallback& target;
    juce::CriticalSection lock;
    bool forwarding = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiCallbackGate)
};
