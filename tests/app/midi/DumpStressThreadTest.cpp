#include "app/controllers/EditorController.h"
#include "model/FormatExceptions.h"
#include "model/ProgramCodec.h"

#include "../../model/ProgramFixtures.h"
#include "../AppTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <thread>
#include <vector>

using namespace tavlo::test;

namespace
{
constexpr int rounds = 40;
constexpr int messagesPerRound = 250; // 10,000 in all

// A program of its own for every valid dump of the run, changing number boxes and
// combo boxes alike.
ProgramData programFor (int round, int index)
{
    auto p = makeDefaultProgram();
    const int n = round * messagesPerRound + index;
    p.setPadParam (0, 0, PadParam::note, n % 128);
    p.setPadParam (1, 7, PadParam::cc, (n / 128) % 128);
    p.setPadParam (1, 3, PadParam::triggerType, 1 + n % 2);
    p.setKnobParam (4, KnobParam::maxValue, (juce::uint8) (n % 127 + 1));
    p.setGlobalParam (GlobalParam::arpTempo, 30 + n % 211);
    p.setGlobalParam (GlobalParam::arpMode, 1 + n % 6);
    p.setJoystickParam (1, JoystickParam::messageType, (juce::uint8) (1 + n % 3));
    return p;
}

juce::Array<unsigned char> dumpDataOf (const ProgramData& program)
{
    auto data = program.createSysExData();
    data.set (3, SysExCommand::programDump);
    return data;
}

juce::MidiMessage messageOf (const juce::Array<unsigned char>& data)
{
    return juce::MidiMessage::createSysExMessage (data.getRawDataPointer(), data.size());
}

// The data index of the first (or last) payload byte for which 0x7F is out of range.
int outOfRangeIndex (bool last)
{
    constexpr int firstPosition = 8, endPosition = 8 + programValueCount; // positions count F0 as 0

    for (int i = 0; i < programValueCount; ++i)
    {
        const int position = last ? endPosition - 1 - i : firstPosition + i;

        if (! isValidFieldValue (0x7f, fieldTypeAtPosition (position)))
            return position - 1;
    }

    return -1;
}

// Whether the window manager would hand this message's values to the windows.
bool isTaken (const juce::MidiMessage& message)
{
    if (! message.isSysEx() || message.getSysExDataSize() != programMessageSize
        || getSysExCommand (message) != SysExCommand::programDump)
        return false;

    try
    {
        parseProgramDump (message);
        return true;
    }
    catch (const midiFormatException&)
    {
        return false;
    }
}

// Everything the window manager must drop, each made from a valid dump.
struct Malformed
{
    const char* name;
    std::function<juce::MidiMessage (juce::Array<unsigned char>)> make;
};

const std::vector<Malformed>& malformedKinds()
{
    static const std::vector<Malformed> kinds {
        { "one data byte short", [] (auto d)
          { d.removeLast(); return messageOf (d); } },
        { "one data byte long", [] (auto d)
          { d.add (0); return messageOf (d); } },
        { "send-program command", [] (auto d)
          { d.set (3, SysExCommand::sendProgram); return messageOf (d); } },
        { "request command", [] (auto d)
          { d.set (3, SysExCommand::requestProgram); return messageOf (d); } },
        { "another maker", [] (auto d)
          { d.set (0, 0x41); return messageOf (d); } },
        { "another model", [] (auto d)
          { d.set (2, 0x27); return messageOf (d); } },
        { "first field out of range", [] (auto d)
          { d.set (outOfRangeIndex (false), 0x7f); return messageOf (d); } },
        { "last field out of range", [] (auto d)
          { d.set (outOfRangeIndex (true), 0x7f); return messageOf (d); } },
        { "tempo high part out of range", [] (auto d)
          { d.set (7 + 10, 2); return messageOf (d); } },
        { "request length", [] (auto d)
          { d.resize (requestMessageSize); return messageOf (d); } },
        { "empty System Exclusive", [] (auto)
          { static const juce::uint8 none = 0; return juce::MidiMessage::createSysExMessage (&none, 0); } },
        { "note on", [] (auto)
          { return juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100); } },
        { "program change", [] (auto)
          { return juce::MidiMessage::programChange (1, 3); } },
    };
    return kinds;
}

// Dumps, valid and malformed, arrive from the simulated controller's thread while
// the message thread opens and closes windows; only the windows that asked may
// take a program, and each takes the first valid one that arrives after it asked.
class DumpStressThreadTest : public AppTest
{
protected:
    void SetUp() override
    {
        start();
        manager().openMidiInput (SimulatedMidiService::deviceName);
        ASSERT_NE (manager().getMidiInput(), nullptr);
        app->midiOutput = std::make_unique<RecordingOutput>(); // requests go nowhere
    }

    // Lets everything the controller has delivered reach the windows.
    void drain()
    {
        ASSERT_TRUE (controller->waitUntilIdle (20000));
        bool delivered = false;
        juce::MessageManager::callAsync ([&delivered]
                                         { delivered = true; });
        ASSERT_TRUE (pumpUntil ([&delivered]
                                { return delivered; },
                                20000));
    }
};
} // namespace

TEST_F (DumpStressThreadTest, TenThousandDumpsChangeExactlyTheWindowsThatAsked)
{
    const auto& kinds = malformedKinds();

    ASSERT_TRUE (isTaken (messageOf (dumpDataOf (programFor (0, 0)))));

    for (const auto& kind : kinds)
        ASSERT_FALSE (isTaken (kind.make (dumpDataOf (programFor (0, 0))))) << kind.name << " must be dropped";

    juce::Random random (20240607);
    int applied = 0;

    for (int round = 0; round < rounds; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));

        // Some windows ask; what every window holds now is what it must hold after,
        // unless it asked.
        std::map<MainWindow*, std::vector<int>> before;
        std::vector<MainWindow*> asking;

        for (int i = 0; i < manager().getNumWindows(); ++i)
        {
            auto* w = manager().getWindow (i);
            before[w] = toInts (w->getSysExData());

            if (random.nextInt (3) == 0)
            {
                w->requestProgram (ProgramSlot::program3);
                asking.push_back (w);
            }
        }

        // The burst: malformed messages with the valid dumps among them, the first
        // valid one at a random place.
        const int firstValid = random.nextInt (messagesPerRound);
        std::vector<juce::MidiMessage> burst;

        for (int i = 0; i < messagesPerRound; ++i)
        {
            const auto data = dumpDataOf (programFor (round, i));
            const bool valid = i == firstValid || (i > firstValid && random.nextInt (4) == 0);
            burst.push_back (valid ? messageOf (data) : kinds[(size_t) random.nextInt ((int) kinds.size())].make (data));
        }

        std::thread feeder ([this, &burst]
                            {
                                for (const auto& m : burst)
                                    controller->injectMessage (m); });

        // Meanwhile windows come and go: new ones have not asked, and windows that
        // asked may close before their program arrives.
        std::vector<MainWindow*> created;

        for (int step = 0; step < 2; ++step)
        {
            if (manager().getNumWindows() < 5 && random.nextBool())
            {
                manager().newWindow();
                created.push_back (manager().getWindow (manager().getNumWindows() - 1));
            }

            if (manager().getNumWindows() > 2 && random.nextInt (3) == 0)
            {
                auto* goner = manager().getWindow (random.nextInt (manager().getNumWindows()));
                before.erase (goner);
                asking.erase (std::remove (asking.begin(), asking.end(), goner), asking.end());
                created.erase (std::remove (created.begin(), created.end(), goner), created.end());
                manager().closeWindow (goner);
            }

            pump (1);
        }

        feeder.join();
        drain();

        const auto expected = toInts (programFor (round, firstValid).createSysExData());
        const auto defaults = toInts (makeDefaultProgram().createSysExData());

        for (int i = 0; i < manager().getNumWindows(); ++i)
        {
            auto* w = manager().getWindow (i);
            const bool asked = std::find (asking.begin(), asking.end(), w) != asking.end();
            const bool isNew = std::find (created.begin(), created.end(), w) != created.end();

            SCOPED_TRACE (w->getName());
            ASSERT_EQ (toInts (w->getSysExData()), asked ? expected : isNew ? defaults
                                                                            : before[w]);
            ASSERT_FALSE (w->getEditorController()->isAwaitingDump());
        }

        applied += (int) asking.size();
    }

    EXPECT_GT (applied, rounds / 2) << "enough windows asked for the run to mean something";
}
