/*
 * Reads the environment on each call and builds the matching service; a value other than exactly
 * simulator, or none, gives the real devices.
 */
#include "app/midi/MidiService.h"

#include "app/midi/JuceMidiService.h"
#include "app/midi/SimulatedMidiService.h"

std::unique_ptr<MidiService> MidiService::createDefault()
{
    if (juce::SystemStats::getEnvironmentVariable ("TAVLO_MIDI", {}) == "simulator")
    {
        // A relative log path is taken from the working directory.
        const auto logPath = juce::SystemStats::getEnvironmentVariable ("TAVLO_SIMULATOR_LOG", {});
        // An empty File tells the controller to keep no log.
        const auto logFile = logPath.isEmpty() ? juce::File()
                                               : juce::File::getCurrentWorkingDirectory().getChildFile (logPath);

        return std::make_unique<SimulatedMidiService> (std::make_shared<SimulatedController> (logFile));
    }

    return std::make_unique<JuceMidiService>();
}
