/*
 * Checks how an EditorController keeps the controls of a panel and the program behind them in
 * step, in both directions, and then how programs travel over MIDI. A table of fields pairs a
 * control with the code that reads and shows its value, so the same loops cover global, pad, knob
 * and joystick values. Number boxes report a change at once, but combo boxes report from the
 * message loop, so the tests call pump before they expect the program to have followed. The second
 * fixture starts the application and checks the bytes sent, the wait for a requested dump and the
 * round trip through a connected test device.
 */
#include "app/controllers/EditorController.h"
#include "model/FormatExceptions.h"
#include "views/EditorComponent.h"

#include "../../model/ProgramFixtures.h"
#include "../AppTestSupport.h"

#include <gtest/gtest.h>

using namespace tavlo::test;

namespace
{
// One editable value of a program: its control on the panel, how the program holds
// it, the show operation that writes it, and a value in range that differs from the
// default program's.
struct Field
{
    std::string name;
    std::function<juce::Component*(EditorComponent&)> control;
    std::function<int (const ProgramData&)> read;
    std::function<void (EditorController&, int)> show;
    // For a combo box this is both the item id and the number the program stores, since the tests
    // compare the two with the same value.
    int value;
};

// Builds 12 global fields, 64 pad fields (2 banks of 8 pads with 4 values), 24 knob fields and 6
// joystick fields, 106 in all. A field's index here is also its index in the vectors from readAll.
// The arpEnabled value is left out because its control is a button, which shownValue cannot read;
// it has a test of its own.
std::vector<Field> allFields()
{
    std::vector<Field> fields;

    const auto global = [&fields] (std::string name, auto control, int id, int value)
    {
        // The accessors return either a NumberBox or a ComboBox pointer, so the wrapper states its
        // return type to turn both into a juce::Component pointer. The id and the accessor are
        // captured by copy, as they must outlive this call.
        fields.push_back ({ std::move (name),
                            [control] (EditorComponent& e) -> juce::Component*
                            { return control (e); },
                            [id] (const ProgramData& p)
                            { return p.getGlobalParam (id); },
                            [id] (EditorController& c, int v)
                            { c.showGlobalParam (id, v); },
                            value });
    };

    global (
        "pad channel", [] (EditorComponent& e)
        { return e.chanSelectionComponent->padChannelBox.get(); },
        GlobalParam::padMidiChannel,
        7);
    global (
        "keybed channel", [] (EditorComponent& e)
        { return e.chanSelectionComponent->keybedControlsChannelBox.get(); },
        GlobalParam::keybedControlsMidiChannel,
        16);
    global (
        "arp mode", [] (EditorComponent& e)
        { return e.arpComponent->modeCombo.get(); },
        GlobalParam::arpMode,
        4);
    global (
        "time division", [] (EditorComponent& e)
        { return e.arpComponent->timeDivisionCombo.get(); },
        GlobalParam::arpTimeDivision,
        8);
    global (
        "clock", [] (EditorComponent& e)
        { return e.arpComponent->clockCombo.get(); },
        GlobalParam::arpClock,
        2);
    global (
        "latch", [] (EditorComponent& e)
        { return e.arpComponent->latchCombo.get(); },
        GlobalParam::arpLatch,
        2);
    global (
        "swing", [] (EditorComponent& e)
        { return e.arpComponent->swingCombo.get(); },
        GlobalParam::arpSwing,
        6);
    global (
        "tempo taps", [] (EditorComponent& e)
        { return e.arpComponent->tempoTapsBox.get(); },
        GlobalParam::arpTempoTaps,
        4);
    // 201 does not fit in seven bits, so it needs both tempo bytes of the message: 1 * 128 + 73.
    global (
        "tempo", [] (EditorComponent& e)
        { return e.arpComponent->tempoBox.get(); },
        GlobalParam::arpTempo,
        201);
    global (
        "arp octave", [] (EditorComponent& e)
        { return e.arpComponent->octaveBox.get(); },
        GlobalParam::arpOctave,
        4);
    // The transpose and keybed octave values are negative, so that the sign has to survive storing
    // and reading back.
    global (
        "transpose", [] (EditorComponent& e)
        { return e.keybedComponent->transposeBox.get(); },
        GlobalParam::keybedTranspose,
        -12);
    global (
        "keybed octave", [] (EditorComponent& e)
        { return e.keybedComponent->octaveBox.get(); },
        GlobalParam::keybedOctave,
        -4);

    for (int bank = 0; bank < 2; ++bank)
    {
        for (int i = 0; i < 8; ++i)
        {
            const auto pad = [&fields, bank, i] (const char* what, int param, auto control, int value)
            {
                // Names the field for failure messages, counting pads from 1: bank 1 with i = 2
                // gives "bank B pad 3 note". The lambdas below copy bank, i and param, because
                // they run long after the loop variables are gone.
                fields.push_back ({ std::string ("bank ") + (bank == 0 ? "A" : "B") + " pad " + std::to_string (i + 1) + " " + what,
                                    [=] (EditorComponent& e) -> juce::Component*
                                    { return control (*(bank == 0 ? e.padBankA : e.padBankB)->pads[i]); },
                                    [=] (const ProgramData& p)
                                    { return p.getPadBank (bank)->getUnchecked (i)->getParam (param); },
                                    [=] (EditorController& c, int v)
                                    { c.showPadParam (bank, i, param, v); },
                                    value });
            };

            // Gives each of the 16 pads its own number, so a write that lands on the wrong pad
            // shows up. Bank A pad 1 gets 90, bank B pad 1 gets 92 and bank A pad 2 gets 94. The
            // offsets below then put cc values at 40 to 70 and program changes at 30 to 60, all
            // under the rejected 128.
            const int base = 90 + 4 * i + 2 * bank; // up to 120
            pad (
                "note", PadParam::note, [] (PadComponent& p)
                { return p.noteBox.get(); },
                base);
            pad (
                "cc", PadParam::cc, [] (PadComponent& p)
                { return p.ccBox.get(); },
                base - 50);
            pad (
                "program change", PadParam::programChange, [] (PadComponent& p)
                { return p.programChangeBox.get(); },
                base - 60);
            // Pads start as toggle, so momentary counts as a change.
            pad (
                "trigger", PadParam::triggerType, [] (PadComponent& p)
                { return p.triggerCombo.get(); },
                PadTriggerType::momentary);
        }
    }

    for (int k = 0; k < 8; ++k)
    {
        const auto knob = [&fields, k] (const char* what, int param, auto control, int value)
        {
            fields.push_back ({ "knob " + std::to_string (k + 1) + " " + what,
                                [=] (EditorComponent& e) -> juce::Component*
                                { return control (*e.knobBankComponent->knobs[k]); },
                                [=] (const ProgramData& p)
                                { return (int) p.getKnobParam (k, param); },
                                [=] (EditorController& c, int v)
                                { c.showKnobParam (k, param, v); },
                                value });
        };

        knob (
            "cc", KnobParam::cc, [] (knobComponent& c)
            { return c.ccBox.get(); },
            70 + k);
        // Low runs from 10 to 17 and high from 90 to 97, so once both are set a knob's low stays
        // below its high.
        knob (
            "low", KnobParam::minValue, [] (knobComponent& c)
            { return c.minBox.get(); },
            10 + k);
        knob (
            "high", KnobParam::maxValue, [] (knobComponent& c)
            { return c.maxBox.get(); },
            90 + k);
    }

    for (int axis = 0; axis < 2; ++axis)
    {
        // Both axes live on one joystick component, so the accessor gets the whole component and
        // picks the control for its axis itself.
        const auto stick = [&fields, axis] (const char* what, int param, auto control, int value)
        {
            fields.push_back ({ std::string (axis == 0 ? "X " : "Y ") + what,
                                [=] (EditorComponent& e) -> juce::Component*
                                { return control (*e.joystickComponent); },
                                [=] (const ProgramData& p)
                                { return p.getJoystickParam (axis, param); },
                                [=] (EditorController& c, int v)
                                { c.showJoystickParam (axis, param, v); },
                                value });
        };

        const bool x = axis == 0;
        stick (
            "first cc", JoystickParam::firstCc, [x] (JoystickComponent& j)
            { return (x ? j.xFirstCcBox : j.yFirstCcBox).get(); },
            40 + axis);
        stick (
            "second cc", JoystickParam::secondCc, [x] (JoystickComponent& j)
            { return (x ? j.xSecondCcBox : j.ySecondCcBox).get(); },
            50 + axis);
        stick (
            "message type", JoystickParam::messageType, [x] (JoystickComponent& j)
            { return (x ? j.xMessageTypeCombo : j.yMessageTypeCombo).get(); },
            JoystickMessageType::dualCc);
    }

    return fields;
}

// Reads a control in the same units as Field::value: the number of a NumberBox, or the selected
// item id of a ComboBox. The control has to be one of these two kinds, because the second cast is
// used without a check.
int shownValue (juce::Component* control)
{
    if (auto* box = dynamic_cast<NumberBox*> (control))
        return (int) box->getValue();

    return dynamic_cast<juce::ComboBox*> (control)->getSelectedId();
}

// A panel with its controller, as a window holds them, showing the default program.
class EditorControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs whatever building the panel left in the message queue before the defaults are
        // shown, so that it cannot arrive later and overwrite them. The second pump lets the combo
        // boxes report the defaults to the program.
        pump();
        controller.resetToDefaults();
        pump();
    }

    // Every field other than `except` still reads what it read in `before`.
    void expectOthersUnchanged (const std::vector<int>& before, size_t except, const std::string& context)
    {
        const auto program = controller.getProgramData();

        for (size_t j = 0; j < fields.size(); ++j)
        {
            // The skipped field is the one the caller changed on purpose and checks itself.
            if (j != except)
            {
                EXPECT_EQ (fields[j].read (program), before[j]) << fields[j].name << " changed by " << context;
            }
        }
    }

    // Takes a snapshot of the program with one entry per field, in table order, for
    // expectOthersUnchanged to compare against later.
    std::vector<int> readAll()
    {
        std::vector<int> values;
        const auto program = controller.getProgramData();

        for (auto& f : fields)
            values.push_back (f.read (program));

        return values;
    }

    // Declared before the controller, which is given its address: members are built in this order
    // and destroyed in reverse, so the panel outlives the controller.
    EditorComponent panel;
    EditorController controller { &panel };
    const std::vector<Field> fields = allFields();
};
} // namespace

TEST_F (EditorControllerTest, TheDefaultProgramEncodesAsANewWindowSends)
{
    const auto data = toInts (controller.getSysExData());
    // An assertion that ends the test here, since the slices below would run past the end of
    // shorter data.
    ASSERT_EQ (data.size(), 115u);

    EXPECT_EQ (data, toInts (makeDefaultProgram().createSysExData()));

    // The comparison above would still pass if createSysExData changed, because both sides could
    // change together. The literal bytes at the start, at 26 to 29 and in the last four places pin
    // the encoding itself.
    const std::vector<int> start (data.begin(), data.begin() + 26);
    EXPECT_EQ (start, (std::vector<int> { 0x47, 0x00, 0x26, 0x64, 0x00, 0x6d, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01 }));
    EXPECT_EQ (std::vector<int> (data.begin() + 26, data.begin() + 30), (std::vector<int> { 0x2c, 0x00, 0x01, 0x01 }));
    EXPECT_EQ (std::vector<int> (data.end() - 4, data.end()), (std::vector<int> { 0x08, 0x00, 0x7f, 0x0c }));

    EXPECT_FALSE (controller.isAwaitingDump());
}

TEST_F (EditorControllerTest, EveryControlReachesItsOwnProgramField)
{
    for (size_t i = 0; i < fields.size(); ++i)
    {
        const auto& f = fields[i];
        // Changes pile up from one pass to the next without a reset, so the snapshot is taken
        // again for each field.
        const auto before = readAll();
        // With a value equal to the current one, a control that is connected to nothing would pass
        // the test.
        ASSERT_NE (before[i], f.value) << f.name << ": pick a value that is not the default";

        auto* control = f.control (panel);

        if (auto* box = dynamic_cast<NumberBox*> (control))
        {
            box->setValue (f.value); // reports at once
        }
        else
        {
            auto* combo = dynamic_cast<juce::ComboBox*> (control);
            ASSERT_NE (combo, nullptr) << f.name;
            combo->setSelectedId (f.value, juce::sendNotificationAsync);
            // The program must still hold the old value here, because the combo's asynchronous
            // notification has not been delivered. Code that reads the program right after
            // changing a combo depends on this order.
            EXPECT_EQ (f.read (controller.getProgramData()), before[i]) << f.name << ": a combo reports from the loop";
            pump();
        }

        // For a number box no pump has run by now, so this also proves that it reports
        // synchronously.
        EXPECT_EQ (f.read (controller.getProgramData()), f.value) << f.name;
        expectOthersUnchanged (before, i, f.name);
    }
}

// Goes the opposite way to the test before it: the controller is told a value, and both the
// control and the program must end up with it while the other fields stay as they were.
TEST_F (EditorControllerTest, ShowOperationsWriteTheControlAndThroughItTheProgram)
{
    for (size_t i = 0; i < fields.size(); ++i)
    {
        const auto& f = fields[i];
        const auto before = readAll();

        f.show (controller, f.value);
        // Needed for the combo fields, whose program value follows only when the notification
        // arrives.
        pump();

        EXPECT_EQ (shownValue (f.control (panel)), f.value) << f.name;
        EXPECT_EQ (f.read (controller.getProgramData()), f.value) << f.name;
        expectOthersUnchanged (before, i, f.name);
    }
}

TEST_F (EditorControllerTest, ValuesOutOfRangeAndUnknownIdsChangeNothing)
{
    const auto before = toInts (controller.getSysExData());

    struct Case
    {
        const char* what;
        std::function<void (EditorController&)> show;
    };

    // The range cases use values outside the limits, such as 241 where 240 is the highest tempo,
    // and the id cases use a bank, axis or parameter that does not exist. Such calls are ignored,
    // unlike an out-of-range tempo in applyProgramValues, which is moved to the nearest limit.
    const Case cases[] = {
        { "tempo 20", [] (EditorController& c)
          { c.showGlobalParam (GlobalParam::arpTempo, 20); } },
        { "tempo 241", [] (EditorController& c)
          { c.showGlobalParam (GlobalParam::arpTempo, 241); } },
        { "channel 0", [] (EditorController& c)
          { c.showGlobalParam (GlobalParam::padMidiChannel, 0); } },
        { "note 128", [] (EditorController& c)
          { c.showPadParam (0, 3, PadParam::note, 128); } },
        { "knob cc -1", [] (EditorController& c)
          { c.showKnobParam (2, KnobParam::cc, -1); } },
        { "bank 2", [] (EditorController& c)
          { c.showPadParam (2, 0, PadParam::note, 60); } },
        { "global id 13", [] (EditorController& c)
          { c.showGlobalParam (13, 1); } },
        { "global id -1", [] (EditorController& c)
          { c.showGlobalParam (-1, 1); } },
        { "pad param 4", [] (EditorController& c)
          { c.showPadParam (0, 0, 4, 1); } },
        { "knob param 3", [] (EditorController& c)
          { c.showKnobParam (0, 3, 5); } },
        { "joystick param 3", [] (EditorController& c)
          { c.showJoystickParam (0, 3, 1); } },
        { "joystick axis 2", [] (EditorController& c)
          { c.showJoystickParam (2, JoystickParam::firstCc, 9); } },
    };

    for (auto& c : cases)
    {
        c.show (controller);
        pump();
        // Comparing the whole message catches a stray write to any encoded value, not just to the
        // one named in the case. No reset is needed between cases, because each must leave the
        // same bytes.
        EXPECT_EQ (toInts (controller.getSysExData()), before) << c.what;
    }

    // The bytes do not tell what the panel displays, so the tempo box is checked too; 128 is the
    // default tempo.
    EXPECT_EQ ((int) panel.arpComponent->tempoBox->getValue(), 128);
}

TEST_F (EditorControllerTest, OnOffIsToggledAndStoredByTheController)
{
    auto& button = *panel.arpComponent->onOffButton;

    const auto arpEnabled = [this]
    { return controller.getProgramData().getGlobalParam (GlobalParam::arpEnabled); };

    // triggerClick only posts the click, so the toggle state and the program change once pump has
    // run.
    button.triggerClick();
    pump();
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (arpEnabled(), 1);

    button.triggerClick();
    pump();
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (arpEnabled(), 0);

    // Shown from a program: no click notification, the value stored as given.
    struct Counter : juce::Button::Listener
    {
        void buttonClicked (juce::Button*) override { ++clicks; }
        void buttonStateChanged (juce::Button*) override {}
        int clicks = 0;
    } counter;
    // Added after the two real clicks, so the count starts at zero and covers only what
    // showGlobalParam causes. A click notification there would toggle the button again through the
    // controller.
    button.addListener (&counter);

    controller.showGlobalParam (GlobalParam::arpEnabled, 1);
    pump();
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (arpEnabled(), 1);
    EXPECT_EQ (counter.clicks, 0);

    // The button belongs to the panel, which outlives this local listener, so it must not keep a
    // pointer to it.
    button.removeListener (&counter);
}

// Several ids shown before the loop runs must not reach the program one by one or out of order;
// only the last one counts.
TEST_F (EditorControllerTest, AComboTakesTheLastShownIdOnceItsNotificationArrives)
{
    auto& trigger = *panel.padBankA->pads[0]->triggerCombo;
    const auto isToggle = [this]
    { return controller.getProgramData().getPadBank (0)->getUnchecked (0)->getParam (PadParam::triggerType) == PadTriggerType::toggle; };

    ASSERT_TRUE (isToggle());

    // The sequence ends on an id other than the toggle the pad starts with, so the final check can
    // tell an arrived notification from a lost one.
    controller.showPadParam (0, 0, PadParam::triggerType, PadTriggerType::momentary);
    controller.showPadParam (0, 0, PadParam::triggerType, PadTriggerType::toggle);
    controller.showPadParam (0, 0, PadParam::triggerType, PadTriggerType::momentary);
    EXPECT_TRUE (isToggle()) << "before the loop runs";
    pump();
    EXPECT_FALSE (isToggle());
    EXPECT_EQ (trigger.getSelectedId(), PadTriggerType::momentary);
}

TEST_F (EditorControllerTest, AProgramValuesArrayIsShownInFull)
{
    const auto program = makeDistinctProgram();

    // With false as the second argument the values are taken whether or not a dump is awaited, as
    // for a loaded file. True marks them as a dump.
    controller.applyProgramValues (valuesOf (program), false);
    pump();
    EXPECT_EQ (toInts (controller.getSysExData()), toInts (program.createSysExData()));

    // One too few, one too many and none at all. An array of the wrong length is refused with an
    // exception instead of being shown in part.
    for (int badSize : { 107, 109, 0 })
    {
        juce::Array<int> values;
        values.resize (badSize);
        EXPECT_THROW (controller.applyProgramValues (values, false), midiFormatException) << badSize;
    }
}

TEST_F (EditorControllerTest, ATempoOutOfRangeIsShownAndStoredAsTheNearestOneInRange)
{
    struct Case
    {
        int high, low, expected;
    };

    // The accepted range is 30 to 240 with both ends included. High 1 and low 113 make 1 * 128 +
    // 113 = 241, which becomes 240, while 1 and 112 make exactly 240 and stay.
    for (auto c : { Case { 0, 20, 30 }, Case { 0, 0, 30 }, Case { 1, 113, 240 }, Case { 1, 127, 240 }, Case { 0, 30, 30 }, Case { 1, 112, 240 } })
    {
        auto values = valuesOf (makeDefaultProgram());
        values.set (10, c.high);
        values.set (11, c.low);

        controller.applyProgramValues (values, false);
        pump();

        const int tempo = c.high * 128 + c.low;
        EXPECT_EQ ((int) panel.arpComponent->tempoBox->getValue(), c.expected) << tempo;
        EXPECT_EQ (controller.getProgramData().getGlobalParam (GlobalParam::arpTempo), c.expected) << tempo;

        const auto data = toInts (controller.getSysExData());
        // Entries 10 and 11 of the values land at bytes 17 and 18, because seven bytes come before
        // the values in the message. The limited tempo must be what is sent, not only what is
        // displayed.
        EXPECT_EQ (data[17] * 128 + data[18], c.expected) << tempo;
    }
}

TEST_F (EditorControllerTest, ADumpIsTakenOnlyWhileOneIsAwaited)
{
    const auto program = makeDistinctProgram();
    const auto defaults = toInts (controller.getSysExData());

    // The distinct program differs from the defaults on the panel, so taking it by mistake would
    // be visible in the bytes.
    controller.applyProgramValues (valuesOf (program), true);
    pump();
    EXPECT_EQ (toInts (controller.getSysExData()), defaults) << "nobody asked for it";

    // The wait begins with the request itself, even when there is no output to send it to.
    controller.requestProgram (ProgramSlot::program2); // no application: nothing is sent
    EXPECT_TRUE (controller.isAwaitingDump());

    controller.resetToDefaults();
    EXPECT_TRUE (controller.isAwaitingDump()) << "showing defaults does not end the wait";

    controller.applyProgramValues (valuesOf (program), true);
    pump();
    EXPECT_FALSE (controller.isAwaitingDump());
    EXPECT_EQ (toInts (controller.getSysExData()), toInts (program.createSysExData()));

    // The first dump ended the wait, so this one has to leave the distinct program in place.
    controller.applyProgramValues (valuesOf (makeDefaultProgram()), true);
    pump();
    EXPECT_EQ (toInts (controller.getSysExData()), toInts (program.createSysExData())) << "a second dump is ignored";

    // A loaded file ends a wait as well.
    controller.requestProgram (ProgramSlot::ram);
    // The flag is false, so the values are taken as a file. A dump that arrives after this would
    // no longer replace them.
    controller.applyProgramValues (valuesOf (makeDefaultProgram()), false);
    EXPECT_FALSE (controller.isAwaitingDump());
}

//==============================================================================
// Sending and requesting go through the application's MIDI output.
class EditorControllerMidiTest : public AppTest
{
protected:
    void SetUp() override { start(); }

    // Looks the panel up through the first window on each call instead of keeping a pointer from
    // SetUp.
    EditorComponent& panel() { return *window (0).getEditorComponent(); }
};

TEST_F (EditorControllerMidiTest, TransferButtonsSendAndRequestTheirSlots)
{
    auto recorder = std::make_unique<RecordingOutput>();
    // Taken before the recorder is moved. Moving the unique_ptr leaves the object where it is, so
    // the reference stays valid for as long as the application holds this output.
    auto& sent = recorder->sent;
    app->midiOutput = std::move (recorder);

    auto& hw = *panel().hardwareControlsComponent;

    struct Case
    {
        juce::Button* button;
        int command;
        int slot;
    };

    const Case cases[] = {
        { hw.sendButton1.get(), 0x64, 1 },
        { hw.sendButton2.get(), 0x64, 2 },
        { hw.sendButton3.get(), 0x64, 3 },
        { hw.sendButton4.get(), 0x64, 4 },
        { hw.sendToRamButton.get(), 0x64, 0 },
        { hw.getButton1.get(), 0x66, 1 },
        { hw.getButton2.get(), 0x66, 2 },
        { hw.getButton3.get(), 0x66, 3 },
        { hw.getButton4.get(), 0x66, 4 },
    };

    for (auto& c : cases)
    {
        // Emptied for each button, so that a size of 1 below means this click sent exactly one
        // message.
        sent.clear();
        c.button->triggerClick();
        pump();

        ASSERT_EQ (sent.size(), 1u) << c.button->getName();
        const auto& m = sent.front();
        auto* raw = m.getRawData();
        const std::vector<int> wire (raw, raw + m.getRawDataSize());

        if (c.command == 0x66)
        {
            EXPECT_EQ (wire, (std::vector<int> { 0xf0, 0x47, 0x00, 0x26, 0x66, 0x00, 0x01, c.slot, 0xf7 }));
        }
        else
        {
            // The expected send is the default program's file with just the slot byte replaced. It
            // is byte 7 here because the message on the wire starts with 0xf0, which getSysExData
            // leaves out.
            auto expected = toInts (programFileBytes (makeDefaultProgram()));
            expected[7] = c.slot;
            EXPECT_EQ (wire, expected) << "slot " << c.slot;
        }
    }
}

TEST_F (EditorControllerMidiTest, ARequestWithoutAnOutputOpensDeviceSetupAndStillWaits)
{
    auto& w = window (0);
    ASSERT_EQ (app->midiOutput, nullptr);

    w.requestProgram (ProgramSlot::program2);
    EXPECT_NE (manager().getDeviceManagerWindow(), nullptr);
    EXPECT_TRUE (w.getEditorController()->isAwaitingDump());

    // Closed so that the next check can only find a window opened by the send.
    manager().closeDeviceManager();
    w.sendProgram (ProgramSlot::program1);
    EXPECT_NE (manager().getDeviceManagerWindow(), nullptr) << "a send opens it too";

    // Devices chosen afterwards: the dump that then arrives is taken.
    connect();
    const auto program = makeDistinctProgram();
    // The send in between must not have ended the wait from requestProgram, or this dump would be
    // ignored. Here controller is the test device, not an EditorController.
    controller->injectMessage (dumpOf (program, 2));
    settle();
    EXPECT_EQ (toInts (w.getSysExData()), toInts (program.createSysExData()));
}

TEST_F (EditorControllerMidiTest, SendAndGetReachTheControllerAndComeBack)
{
    connect();
    auto& w = window (0);
    const auto program = makeDistinctProgram();

    w.applyProgramValues (valuesOf (program), false);
    // The combo boxes have to report before the send, or the message would still carry their old
    // values.
    pump();
    w.sendProgram (ProgramSlot::program3);
    settle();

    const auto stored = controller->getSlot (3);
    const auto data = toInts (program.createSysExData());
    // The stored slot is compared from byte 7 on, where the program values begin; the header and
    // the slot byte before them are not part of it.
    EXPECT_EQ (std::vector<int> (stored.begin(), stored.end()), std::vector<int> (data.begin() + 7, data.end()));

    // A new window asks for slot 3 and gets the program back.
    manager().newWindow();
    pump();
    auto& second = window (1);
    second.requestProgram (ProgramSlot::program3);
    settle();
    // This time the full message is compared, so having come from slot 3 must leave no trace in
    // the window's own encoding.
    EXPECT_EQ (toInts (second.getSysExData()), data);
    EXPECT_FALSE (second.getEditorController()->isAwaitingDump());
}
