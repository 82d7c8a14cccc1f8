#pragma once

#include "app/midi/MidiService.h"
#include "app/midi/SimulatedController.h"

#include <memory>
#include <vector>

// The MIDI service of a simulated controller: by default one input and one output,
// both named "Tavlo Simulator". Tests may list more devices, with any names
// (duplicates too) and devices that fail to open; every device that opens is a port
// of the same controller. Ports share the controller, so they stay safe to use and to
// delete after the service is gone. Opening and closing on the message thread; the
// output may send from any thread.
class SimulatedMidiService : public MidiService
{
public:
    static constexpr const char* deviceName = "Tavlo Simulator";

    struct Device
    {
        juce::String name;
        bool opens = true;
    };

    explicit SimulatedMidiService (std::shared_ptr<SimulatedController> controller
                                       = std::make_shared<SimulatedController>());
    SimulatedMidiService (std::shared_ptr<SimulatedController> controller,
                          std::vector<Device> inputDevices,
                          std::vector<Device> outputDevices);

    juce::StringArray getInputNames() override;
    juce::StringArray getOutputNames() override;

    std::unique_ptr<MidiInputPort> openInput (int index, juce::MidiInputCallback* callback) override;
    std::unique_ptr<MidiOutputPort> openOutput (int index) override;

    std::shared_ptr<SimulatedController> getController() const { return controller; }

    // How many ports of the device at this index are open now, and the indices of
    // every open attempt so far (failed ones too), in order.
    int countOpenInputs (int index) const;
    int countOpenOutputs (int index) const;
    std::vector<int> getInputOpenAttempts() const;
    std::vector<int> getOutputOpenAttempts() const;

    // Shared with the ports, which report their closing here.
    struct Registry;

private:
    std::shared_ptr<SimulatedController> controller;
    std::vector<Device> inputDevices, outputDevices;
    juce::StringArray inputNames, outputNames;
    std::shared_ptr<Registry> registry;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimulatedMidiService)
};
