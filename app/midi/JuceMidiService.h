#pragma once

#include "app/midi/MidiService.h"

// The system's MIDI devices through JUCE. An index refers to the list returned by
// the last getInputNames or getOutputNames call, and the device is opened by the
// identifier listed there, so a device plugged in or out in between cannot shift
// the choice onto another device. Message thread only.
class JuceMidiService : public MidiService
{
public:
    JuceMidiService() = default;

    juce::StringArray getInputNames() override;
    juce::StringArray getOutputNames() override;

    std::unique_ptr<MidiInputPort> openInput (int index, juce::MidiInputCallback* callback) override;
    std::unique_ptr<MidiOutputPort> openOutput (int index) override;

private:
    juce::Array<juce::MidiDeviceInfo> inputs, outputs;
    bool inputsListed = false, outputsListed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JuceMidiService)
};
