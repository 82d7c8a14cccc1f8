#include "app/midi/JuceMidiService.h"
#include "app/midi/SimulatedMidiService.h"

#include "MidiTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

using namespace tavlo::test;

namespace
{
// Sets or clears an environment variable for the scope of a test.
class ScopedEnvironment
{
public:
    ScopedEnvironment (const char* n, const char* value) : name (n)
    {
        if (const char* old = std::getenv (name))
            previous = old;

        set (value);
    }

    ~ScopedEnvironment() { set (previous ? previous->c_str() : nullptr); }

private:
    void set (const char* value)
    {
        if (value == nullptr)
            ::unsetenv (name);
        else
            ::setenv (name, value, 1);
    }

    const char* name;
    std::optional<std::string> previous;
};
} // namespace

TEST (JuceMidiServiceTest, WithoutDevicesListsNothingAndOpensNothing)
{
    JuceMidiService service;
    MidiRecorder recorder;

    // Opening before any listing and outside the lists fails quietly.
    EXPECT_EQ (service.openInput (-1, &recorder), nullptr);
    EXPECT_EQ (service.openOutput (-1), nullptr);

    const auto started = std::chrono::steady_clock::now();
    const auto inputs = service.getInputNames();
    const auto outputs = service.getOutputNames();

    EXPECT_EQ (service.openInput (inputs.size(), &recorder), nullptr);
    EXPECT_EQ (service.openOutput (outputs.size()), nullptr);
    EXPECT_EQ (service.openInput (0, nullptr), nullptr);

    if (! inputs.isEmpty() || ! outputs.isEmpty())
        GTEST_SKIP() << "this machine has MIDI devices";

    EXPECT_EQ (service.openInput (0, &recorder), nullptr);
    EXPECT_EQ (service.openOutput (0), nullptr);
    EXPECT_LT (std::chrono::steady_clock::now() - started, std::chrono::seconds (5));
}

TEST (MidiServiceTest, CreateDefaultPicksTheSimulatorOnlyWhenAsked)
{
    struct Case { const char* value; bool simulated; };
    const Case cases[] = {
        { nullptr, false },
        { "", false },
        { "simulator", true },
        { "Simulator", false },
        { "simulator ", false },
        { "alsa", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value == nullptr ? "(unset)" : c.value);
        ScopedEnvironment midi ("TAVLO_MIDI", c.value);
        ScopedEnvironment log ("TAVLO_SIMULATOR_LOG", nullptr);
        auto service = MidiService::createDefault();
        ASSERT_NE (service, nullptr);

        EXPECT_EQ (dynamic_cast<SimulatedMidiService*> (service.get()) != nullptr, c.simulated);
        EXPECT_EQ (dynamic_cast<JuceMidiService*> (service.get()) != nullptr, ! c.simulated);

        if (c.simulated)
        {
            EXPECT_EQ (service->getInputNames(), juce::StringArray ("Tavlo Simulator"));
        }
    }
}

TEST (MidiServiceTest, SimulatorLogsToTheFileNamedInTheEnvironment)
{
    const auto dir = juce::File::createTempFile ("tavlo-midi");
    ASSERT_TRUE (dir.createDirectory());
    const auto previous = juce::File::getCurrentWorkingDirectory();
    dir.setAsCurrentWorkingDirectory();

    {
        ScopedEnvironment midi ("TAVLO_MIDI", "simulator");
        ScopedEnvironment log ("TAVLO_SIMULATOR_LOG", "sim.log"); // relative: the working directory
        auto service = MidiService::createDefault();
        auto output = service->openOutput (0);
        ASSERT_NE (output, nullptr);
        output->sendMessageNow (request (2));
        auto* simulated = dynamic_cast<SimulatedMidiService*> (service.get());
        ASSERT_NE (simulated, nullptr);
        ASSERT_TRUE (simulated->getController()->waitUntilIdle (5000));
    }

    previous.setAsCurrentWorkingDirectory();
    const auto lines = juce::StringArray::fromLines (dir.getChildFile ("sim.log").loadFileAsString());
    ASSERT_GE (lines.size(), 2);
    EXPECT_EQ (lines[0], "request slot=2");
    EXPECT_TRUE (lines[1].startsWith ("dump slot=2 inputs=0 f047002667006d02")) << lines[1];
    dir.deleteRecursively();
}
