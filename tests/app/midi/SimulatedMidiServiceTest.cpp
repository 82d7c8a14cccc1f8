#include "app/midi/SimulatedMidiService.h"

#include "MidiTestSupport.h"

#include <gtest/gtest.h>

using namespace tavlo::test;
using Device = SimulatedMidiService::Device;

namespace
{
// The default program as the controller holds it, written out byte by byte.
const SimulatedController::Payload defaultPayload {
    0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x01, 0x00, 0x00, // globals
    0x00, 0x00, 0x00, 0x01, 0x01, 0x01,                                           // joystick X, Y
    0x2C, 0x00, 0x01, 0x01, 0x2D, 0x01, 0x02, 0x01, 0x2E, 0x02, 0x03, 0x01, 0x2F, 0x03, 0x04, 0x01, // bank A
    0x30, 0x04, 0x05, 0x01, 0x31, 0x05, 0x06, 0x01, 0x32, 0x06, 0x07, 0x01, 0x33, 0x07, 0x08, 0x01,
    0x20, 0x08, 0x09, 0x01, 0x21, 0x09, 0x0A, 0x01, 0x22, 0x0A, 0x0B, 0x01, 0x23, 0x0B, 0x0C, 0x01, // bank B
    0x24, 0x0C, 0x0D, 0x01, 0x25, 0x0D, 0x0E, 0x01, 0x26, 0x0E, 0x0F, 0x01, 0x27, 0x0F, 0x10, 0x01,
    0x01, 0x00, 0x7F, 0x02, 0x00, 0x7F, 0x03, 0x00, 0x7F, 0x04, 0x00, 0x7F,       // knobs
    0x05, 0x00, 0x7F, 0x06, 0x00, 0x7F, 0x07, 0x00, 0x7F, 0x08, 0x00, 0x7F,
    0x0C                                                                          // transpose
};

juce::StringArray names (std::initializer_list<const char*> list)
{
    juce::StringArray result;

    for (auto* n : list)
        result.add (n);

    return result;
}

void expectSlots (const SimulatedController& controller, const std::vector<SimulatedController::Payload>& expected)
{
    for (int slot = 0; slot < SimulatedController::slotCount; ++slot)
        EXPECT_EQ (controller.getSlot (slot), expected[(size_t) slot]) << "slot " << slot;
}

} // namespace

TEST (SimulatedMidiServiceTest, ListsDevicesInTheServiceOrder)
{
    const auto controller = std::make_shared<SimulatedController>();

    SimulatedMidiService plain (controller);
    EXPECT_EQ (plain.getInputNames(), names ({ "Tavlo Simulator" }));
    EXPECT_EQ (plain.getOutputNames(), names ({ "Tavlo Simulator" }));

    // Names as given, duplicates and devices that fail to open included.
    SimulatedMidiService custom (controller,
                                 { { "Z In" }, { "Tavlo Simulator" }, { "Broken", false }, { "Tavlo Simulator" } },
                                 { { "tavlo simulator" }, { "Out A" } });
    EXPECT_EQ (custom.getInputNames(), names ({ "Z In", "Tavlo Simulator", "Broken", "Tavlo Simulator" }));
    EXPECT_EQ (custom.getOutputNames(), names ({ "tavlo simulator", "Out A" }));
}

TEST (SimulatedMidiServiceTest, OpensByIndex)
{
    SimulatedMidiService service (std::make_shared<SimulatedController>(),
                                  { { "In A" }, { "Broken In", false }, { "In A" } },
                                  { { "Broken Out", false }, { "Out B" } });
    MidiRecorder recorder;

    struct Case { int index; const char* input; const char* output; };
    const Case cases[] = {
        { -1, nullptr, nullptr },
        { 0, "In A", nullptr },
        { 1, nullptr, "Out B" },
        { 2, "In A", nullptr },
        { 3, nullptr, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        auto in = service.openInput (c.index, &recorder);
        auto out = service.openOutput (c.index);

        ASSERT_EQ (in != nullptr, c.input != nullptr);
        ASSERT_EQ (out != nullptr, c.output != nullptr);

        if (in != nullptr)
        {
            EXPECT_EQ (in->getName(), c.input);
        }

        if (out != nullptr)
        {
            EXPECT_EQ (out->getName(), c.output);
        }

        EXPECT_EQ (service.countOpenInputs (c.index), in != nullptr ? 1 : 0);
        EXPECT_EQ (service.countOpenOutputs (c.index), out != nullptr ? 1 : 0);
    }

    // Every attempt on a listed device is recorded, the failed ones too.
    EXPECT_EQ (service.getInputOpenAttempts(), (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ (service.getOutputOpenAttempts(), (std::vector<int> { 0, 1 }));

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (service.countOpenInputs (i) + service.countOpenOutputs (i), 0) << "closed again " << i;

    EXPECT_EQ (service.openInput (0, nullptr), nullptr) << "an input needs a callback";
}

TEST (SimulatedControllerTest, StartsWithTheDefaultProgramInEverySlot)
{
    EXPECT_EQ (SimulatedController::defaultProgram(), defaultPayload);

    SimulatedController controller;
    expectSlots (controller, std::vector<SimulatedController::Payload> (5, defaultPayload));
    EXPECT_EQ (controller.getSlot (5), SimulatedController::Payload {});
    EXPECT_EQ (controller.getSlot (-1), SimulatedController::Payload {});
}

TEST (SimulatedControllerTest, SendStoresInTheChosenSlotOnly)
{
    for (int slot = 0; slot < SimulatedController::slotCount; ++slot)
    {
        SCOPED_TRACE (slot);
        ConnectedService s;
        const auto payload = payloadWith (slot + 1);
        s.send (sendProgram (slot, payload));

        auto expected = std::vector<SimulatedController::Payload> (5, defaultPayload);
        expected[(size_t) slot] = payload;
        expectSlots (*s.controller, expected);

        ASSERT_TRUE (s.settle());
        EXPECT_EQ (s.recorder.size(), 0u) << "a send is not answered";
    }
}

TEST (SimulatedControllerTest, IgnoresMalformedAndForeignMessages)
{
    const auto payload = payloadWith (9);
    const auto send = programData (0x64, 1, payload);
    const Bytes req { 0x47, 0x00, 0x26, 0x66, 0x00, 0x01, 0x01 };

    auto changed = [] (Bytes b, size_t index, juce::uint8 value) { b[index] = value; return b; };
    auto resized = [] (Bytes b, size_t size) { b.resize (size, 0x00); return b; };

    struct Case { const char* what; juce::MidiMessage message; };
    const Case cases[] = {
        { "send of 114 data bytes", sysEx (resized (send, 114)) },
        { "send of 116 data bytes", sysEx (resized (send, 116)) },
        { "send, other manufacturer", sysEx (changed (send, 0, 0x41)) },
        { "send, other device id", sysEx (changed (send, 1, 0x7F)) },
        { "send, other model", sysEx (changed (send, 2, 0x27)) },
        { "a dump sent to the controller", sysEx (changed (send, 3, 0x67)) },
        { "send, wrong length bytes", sysEx (changed (send, 5, 0x6C)) },
        { "send, slot 5", sysEx (changed (send, 6, 0x05)) },
        { "send, payload byte 0x80", sysEx (changed (send, 60, 0x80)) },
        { "request, slot 5", sysEx (changed (req, 6, 0x05)) },
        { "request, slot 0x7F", sysEx (changed (req, 6, 0x7F)) },
        { "request of 8 data bytes", sysEx (resized (req, 8)) },
        { "request of 6 data bytes", sysEx (resized (req, 6)) },
        { "request, wrong length bytes", sysEx (changed (req, 5, 0x02)) },
        { "request, other command", sysEx (changed (req, 3, 0x65)) },
        { "request, other manufacturer", sysEx (changed (req, 0, 0x41)) },
        { "empty System Exclusive", sysEx ({}) },
        { "note on", juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100) },
        { "program change", juce::MidiMessage::programChange (1, 3) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ConnectedService s;
        s.send (c.message);
        ASSERT_TRUE (s.settle());

        expectSlots (*s.controller, std::vector<SimulatedController::Payload> (5, defaultPayload));
        EXPECT_EQ (s.recorder.size(), 0u);
    }
}

TEST (SimulatedControllerTest, LogsEveryMessageOnItsOwnLine)
{
    juce::TemporaryFile temp (".log");
    const auto payload = payloadWith (3);
    const auto sent = sendProgram (3, payload);

    {
        ConnectedService s (temp.getFile());
        s.send (sent);
        s.send (request (3));
        ASSERT_TRUE (s.settle());
        s.input->stop();
        s.send (request (0));
        ASSERT_TRUE (s.settle());
        s.send (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 63));
    }

    auto hex = [] (const juce::MidiMessage& m)
    {
        return juce::String::toHexString (m.getRawData(), m.getRawDataSize(), 0);
    };

    const juce::StringArray expected {
        "send slot=3 " + hex (sent),
        "request slot=3",
        "dump slot=3 inputs=1 " + hex (sysEx (programData (0x67, 3, payload))),
        "request slot=0",
        "dump slot=0 inputs=0 " + hex (sysEx (programData (0x67, 0, defaultPayload))),
        "ignored 90403f",
    };

    auto lines = juce::StringArray::fromLines (temp.getFile().loadFileAsString());
    lines.removeEmptyStrings();
    EXPECT_EQ (lines, expected);
    EXPECT_TRUE (hex (sent).startsWith ("f047002664006d03"));
}
