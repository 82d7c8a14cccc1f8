#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

// An open MIDI input. It delivers complete messages to the callback it was opened
// with, on its own thread, while started. Stopping or destroying it waits for a
// callback that is running at that moment to return.
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;

    virtual juce::String getName() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
};

// An open MIDI output; sends at once on the calling thread.
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;

    virtual juce::String getName() const = 0;
    virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
};

// All device access of the program goes through this: the real devices of the
// system, or a simulated controller for tests and for trying the program without
// hardware (environment variable TAVLO_MIDI=simulator).
class MidiService
{
public:
    virtual ~MidiService() = default;

    // Device names in the service's order; an index below refers to these lists.
    virtual juce::StringArray getInputNames() = 0;
    virtual juce::StringArray getOutputNames() = 0;

    // Null when the device cannot be opened. The source passed to the callback
    // may be null for devices that are not JUCE's own.
    virtual std::unique_ptr<MidiInputPort> openInput (int index, juce::MidiInputCallback* callback) = 0;
    virtual std::unique_ptr<MidiOutputPort> openOutput (int index) = 0;

    // The JUCE implementation, or the simulated controller when TAVLO_MIDI=simulator.
    static std::unique_ptr<MidiService> createDefault();
};
