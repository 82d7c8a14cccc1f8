/*
 * Lists the system's devices, remembers each list, and opens a device by its place in the
 * remembered list. Incoming messages go from the JUCE device through a gate to the caller's
 * callback, and outgoing ones go straight to the JUCE device. A port owns its device, so deleting
 * the port closes it.
 */
#include "app/midi/JuceMidiService.h"

#include "app/midi/MidiCallbackGate.h"

#if JUCE_LINUX && JUCE_ALSA
 #include <alsa/asoundlib.h>
#endif

namespace
{
#if JUCE_LINUX && JUCE_ALSA
void ignoreAlsaError (const char*, int, const char*, int, const char*, ...) {}

// Without an ALSA sequencer every listing would print the library's open error;
// no sequencer simply means no devices.
struct QuietAlsa
{
    // The handler is one setting for the whole process; passing nullptr brings back the library's
    // default, so errors are silenced just while a listing runs.
    QuietAlsa()  { snd_lib_error_set_handler (ignoreAlsaError); }
    ~QuietAlsa() { snd_lib_error_set_handler (nullptr); }
};
#else
// A const object declared without an initialiser needs a constructor written out like this one.
struct QuietAlsa { QuietAlsa() {} };
#endif

juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
{
    juce::StringArray names;

    for (const auto& device : devices)
        names.add (device.name);

    return names;
}

// On Linux juce::MidiInput::stop() does not wait for a callback in progress, so the
// gate gives the port the promise its interface makes.
class JuceMidiInputPort : public MidiInputPort
{
public:
    explicit JuceMidiInputPort (juce::MidiInputCallback& callback) : gate (callback) {}

    ~JuceMidiInputPort() override
    {
        // The gate closes first, so no message reaches the callback while the device is being
        // stopped and deleted.
        gate.close();

        if (input != nullptr)
            input->stop();

        input.reset();
    }

    // Must return true before getName, start or stop is called, since they use input without a
    // null test.
    bool open (const juce::String& identifier)
    {
        input = juce::MidiInput::openDevice (identifier, &gate);
        return input != nullptr;
    }

    juce::String getName() const override { return input->getName(); }

    void start() override
    {
        // Opened before the device starts, or the first messages could be dropped at a closed
        // gate.
        gate.open();
        input->start();
    }

    void stop() override
    {
        input->stop();
        gate.close();
    }

private:
    // Declared before the device, which calls it until the device is gone.
    MidiCallbackGate gate;
    std::unique_ptr<juce::MidiInput> input;
};

class JuceMidiOutputPort : public MidiOutputPort
{
public:
    explicit JuceMidiOutputPort (std::unique_ptr<juce::MidiOutput> o) : output (std::move (o)) {}

    juce::String getName() const override { return output->getName(); }
    void sendMessageNow (const juce::MidiMessage& message) override { output->sendMessageNow (message); }

private:
    std::unique_ptr<juce::MidiOutput> output;
};
} // namespace

juce::StringArray JuceMidiService::getInputNames()
{
    const QuietAlsa quiet;
    inputs = juce::MidiInput::getAvailableDevices();
    inputsListed = true;
    return namesOf (inputs);
}

juce::StringArray JuceMidiService::getOutputNames()
{
    const QuietAlsa quiet;
    outputs = juce::MidiOutput::getAvailableDevices();
    outputsListed = true;
    return namesOf (outputs);
}

std::unique_ptr<MidiInputPort> JuceMidiService::openInput (int index, juce::MidiInputCallback* callback)
{
    // Lists the devices if nobody has yet, since an empty list would refuse any index; later calls
    // keep using the list already there.
    if (! inputsListed)
        getInputNames();

    if (callback == nullptr || ! juce::isPositiveAndBelow (index, inputs.size()))
        return nullptr;

    auto port = std::make_unique<JuceMidiInputPort> (*callback);

    if (! port->open (inputs.getReference (index).identifier))
        return nullptr;

    return port;
}

std::unique_ptr<MidiOutputPort> JuceMidiService::openOutput (int index)
{
    if (! outputsListed)
        getOutputNames();

    if (! juce::isPositiveAndBelow (index, outputs.size()))
        return nullptr;

    auto output = juce::MidiOutput::openDevice (outputs.getReference (index).identifier);

    if (output == nullptr)
        return nullptr;

    return std::make_unique<JuceMidiOutputPort> (std::move (output));
}
