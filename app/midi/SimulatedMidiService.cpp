/*
 * Offers fixed lists of devices that all lead to one simulated controller. Opening an index makes
 * a port: an input port hangs a gate on the controller, which passes the controller's messages to
 * the callback while started, and an output port hands messages straight to the controller. Ports
 * and service share the controller and a registry, where ports count themselves in and out and the
 * service notes attempts to open, so a port may outlive the service.
 */
#include "app/midi/SimulatedMidiService.h"

#include "app/midi/MidiCallbackGate.h"

#include <mutex>

struct SimulatedMidiService::Registry
{
    Registry (size_t inputCount, size_t outputCount) : openInputs (inputCount), openOutputs (outputCount) {}

    // The index is not tested here: it comes from a port, and openInput or openOutput checked it
    // before making that port.
    void change (std::vector<int>& counts, int index, int delta)
    {
        const std::lock_guard<std::mutex> sl (lock);
        counts[(size_t) index] += delta;
    }

    int count (const std::vector<int>& counts, int index) const
    {
        // An index outside the list counts as 0 open ports.
        const std::lock_guard<std::mutex> sl (lock);
        return juce::isPositiveAndBelow (index, (int) counts.size()) ? counts[(size_t) index] : 0;
    }

    void attempted (std::vector<int>& attempts, int index)
    {
        const std::lock_guard<std::mutex> sl (lock);
        attempts.push_back (index);
    }

    std::vector<int> copy (const std::vector<int>& v) const
    {
        const std::lock_guard<std::mutex> sl (lock);
        return v;
    }

    mutable std::mutex lock;
    std::vector<int> openInputs, openOutputs, inputAttempts, outputAttempts;
};

namespace
{
using Registry = SimulatedMidiService::Registry;

class SimulatedInputPort : public MidiInputPort
{
public:
    SimulatedInputPort (std::shared_ptr<SimulatedController> c, std::shared_ptr<Registry> r,
                        int i, juce::String n, juce::MidiInputCallback& callback)
        : controller (std::move (c)), registry (std::move (r)), index (i), name (std::move (n)),
          gate (std::make_shared<MidiCallbackGate> (callback))
    {
        // The new gate is closed, so the port is attached but gets nothing until start().
        controller->attach (gate);
        registry->change (registry->openInputs, index, +1);
    }

    ~SimulatedInputPort() override
    {
        // The order matters: closing waits for a running callback and stops a delivery that
        // already copied the gate, then the controller lets go of it, and the port counts as
        // closed last.
        gate->close();
        controller->detach (gate.get());
        registry->change (registry->openInputs, index, -1);
    }

    juce::String getName() const override { return name; }
    void start() override { gate->open(); }
    void stop() override { gate->close(); }

private:
    std::shared_ptr<SimulatedController> controller;
    std::shared_ptr<Registry> registry;
    const int index;
    const juce::String name;
    // Shared because a delivery under way can keep the gate after the port is gone.
    std::shared_ptr<MidiCallbackGate> gate;
};

class SimulatedOutputPort : public MidiOutputPort
{
public:
    SimulatedOutputPort (std::shared_ptr<SimulatedController> c, std::shared_ptr<Registry> r, int i, juce::String n)
        : controller (std::move (c)), registry (std::move (r)), index (i), name (std::move (n))
    {
        registry->change (registry->openOutputs, index, +1);
    }

    ~SimulatedOutputPort() override { registry->change (registry->openOutputs, index, -1); }

    juce::String getName() const override { return name; }
    // Runs in the controller on the calling thread, so a valid program is stored on return, while
    // a requested dump comes in on the controller's own thread.
    void sendMessageNow (const juce::MidiMessage& message) override { controller->receive (message); }

private:
    std::shared_ptr<SimulatedController> controller;
    std::shared_ptr<Registry> registry;
    const int index;
    const juce::String name;
};
} // namespace

SimulatedMidiService::SimulatedMidiService (std::shared_ptr<SimulatedController> c)
    : SimulatedMidiService (std::move (c), { { deviceName } }, { { deviceName } })
{
}

// The registry is sized from the members, since the parameters have been moved from by then;
// inputDevices and outputDevices must therefore be declared before it.
SimulatedMidiService::SimulatedMidiService (std::shared_ptr<SimulatedController> c,
                                            std::vector<Device> inputs,
                                            std::vector<Device> outputs)
    : controller (std::move (c)),
      inputDevices (std::move (inputs)),
      outputDevices (std::move (outputs)),
      registry (std::make_shared<Registry> (inputDevices.size(), outputDevices.size()))
{
    jassert (controller != nullptr);

    for (const auto& device : inputDevices)
        inputNames.add (device.name);

    for (const auto& device : outputDevices)
        outputNames.add (device.name);
}

juce::StringArray SimulatedMidiService::getInputNames()
{
    return inputNames;
}

juce::StringArray SimulatedMidiService::getOutputNames()
{
    return outputNames;
}

std::unique_ptr<MidiInputPort> SimulatedMidiService::openInput (int index, juce::MidiInputCallback* callback)
{
    if (! juce::isPositiveAndBelow (index, (int) inputDevices.size()))
        return nullptr;

    // Noted before the device or callback is tested, so refused attempts count too. With two
    // inputs, index 1 is noted even if its device does not open, while index 2 returns above
    // unnoted.
    registry->attempted (registry->inputAttempts, index);
    const auto& device = inputDevices[(size_t) index];

    if (! device.opens || callback == nullptr)
        return nullptr;

    return std::make_unique<SimulatedInputPort> (controller, registry, index, device.name, *callback);
}

std::unique_ptr<MidiOutputPort> SimulatedMidiService::openOutput (int index)
{
    if (! juce::isPositiveAndBelow (index, (int) outputDevices.size()))
        return nullptr;

    registry->attempted (registry->outputAttempts, index);
    const auto& device = outputDevices[(size_t) index];

    if (! device.opens)
        return nullptr;

    return std::make_unique<SimulatedOutputPort> (controller, registry, index, device.name);
}

int SimulatedMidiService::countOpenInputs (int index) const
{
    return registry->count (registry->openInputs, index);
}

int SimulatedMidiService::countOpenOutputs (int index) const
{
    return registry->count (registry->openOutputs, index);
}

std::vector<int> SimulatedMidiService::getInputOpenAttempts() const
{
    return registry->copy (registry->inputAttempts);
}

std::vector<int> SimulatedMidiService::getOutputOpenAttempts() const
{
    return registry->copy (registry->outputAttempts);
}
