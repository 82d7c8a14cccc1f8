/*
 * Keeps a ProgramData in step with the editor panel's controls. A change in a control arrives in
 * one of the three listener callbacks, which find out which control it was and store its value.
 * Values from a file, a dump or the defaults take the other way: the show methods set the
 * controls, whose notifications then store what was accepted through those same callbacks. Sending
 * works from the stored data and never reads the controls. A request for a program sets a flag
 * that decides whether a dump from the device is let in.
 */
#include "app/controllers/EditorController.h"

#include "app/TavloEditorApplication.h"
#include "app/midi/DumpDelivery.h"
#include "model/FormatExceptions.h"
#include "model/SysExFormat.h"
#include "views/ArpComponent.h"
#include "views/ChanSelectionComponent.h"
#include "views/EditorComponent.h"
#include "views/HardwareControlsComponent.h"
#include "views/JoystickComponent.h"
#include "views/KeybedComponent.h"
#include "views/KnobBankComponent.h"
#include "views/PadBankComponent.h"
#include "views/PadComponent.h"
#include "views/knobComponent.h"

namespace
{
// The arpeggiator's tempo box takes 30..240, while a file or dump can carry 0..255.
constexpr int minimumTempo = 30;
constexpr int maximumTempo = 240;

// Drops the fraction and keeps the low eight bits: 127.9 gives 127, and 300 gives 44.
juce::uint8 lowByte (double value)
{
    return static_cast<juce::uint8> (static_cast<int> (value) & 0xff);
}
} // namespace

// The panel must be fully built by now, because its child controls are dereferenced here without a
// check. The DumpDelivery may be null; waiting is then tracked by this controller alone.
EditorController::EditorController (EditorComponent* editor, std::shared_ptr<DumpDelivery> d)
    : editorComponent (editor),
      programData (std::make_unique<ProgramData>()),
      dumpDelivery (std::move (d))
{
    auto& e = *editorComponent;

    // Every button directly inside the hardware panel is registered, but buttonClicked acts only
    // on those it names, so a new button also needs a branch there.
    for (auto* child : e.hardwareControlsComponent->getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child))
            button->addListener (this);

    for (auto* bank : { e.padBankA.get(), e.padBankB.get() })
    {
        for (auto* pad : bank->pads)
        {
            pad->triggerCombo->addListener (this);
            pad->ccBox->addListener (this);
            pad->programChangeBox->addListener (this);
            pad->noteBox->addListener (this);
        }
    }

    for (auto* knob : e.knobBankComponent->knobs)
    {
        knob->ccBox->addListener (this);
        knob->minBox->addListener (this);
        knob->maxBox->addListener (this);
    }

    auto& joystick = *e.joystickComponent;
    joystick.xFirstCcBox->addListener (this);
    joystick.xSecondCcBox->addListener (this);
    joystick.yFirstCcBox->addListener (this);
    joystick.ySecondCcBox->addListener (this);
    joystick.xMessageTypeCombo->addListener (this);
    joystick.yMessageTypeCombo->addListener (this);

    e.chanSelectionComponent->keybedControlsChannelBox->addListener (this);
    e.chanSelectionComponent->padChannelBox->addListener (this);

    e.keybedComponent->octaveBox->addListener (this);
    e.keybedComponent->transposeBox->addListener (this);

    auto& arp = *e.arpComponent;
    arp.onOffButton->addListener (this);
    arp.tempoTapsBox->addListener (this);
    arp.tempoBox->addListener (this);
    arp.octaveBox->addListener (this);
    arp.timeDivisionCombo->addListener (this);
    arp.clockCombo->addListener (this);
    arp.latchCombo->addListener (this);
    arp.modeCombo->addListener (this);
    arp.swingCombo->addListener (this);
}

// The window deletes the panel first, so there is nothing to deregister from.
EditorController::~EditorController()
{
    // A window closed while it waits must leave the count held by DumpDelivery, or it would be
    // counted as waiting from then on.
    setAwaitingDump (false);
}

// The only place the flag changes, so the count of waiting windows cannot drift.
void EditorController::setAwaitingDump (bool shouldAwait)
{
    // A second request during a wait is not counted twice, and ending a wait that never began does
    // nothing, so each waitStarted is matched by one waitEnded.
    if (awaitingDump == shouldAwait)
        return;

    awaitingDump = shouldAwait;

    if (dumpDelivery == nullptr)
        return;

    if (shouldAwait)
        dumpDelivery->waitStarted();
    else
        dumpDelivery->waitEnded();
}

// Finds the panel that holds the box, then compares pointers to tell which parameter it stands
// for. A box that matches none stores nothing. A new number box therefore needs both a listener in
// the constructor and a comparison here.
void EditorController::numberBoxChanged (NumberBox* box)
{
    const auto v = box->getValue();
    auto& e = *editorComponent;

    for (int bank = 0; bank < 2; ++bank)
    {
        auto* padBank = bank == 0 ? e.padBankA.get() : e.padBankB.get();

        // isParentOf looks through all levels, so it also finds a box that sits in a pad within
        // the bank.
        if (! padBank->isParentOf (box))
            continue;

        for (int i = 0; i < padBank->pads.size(); ++i)
        {
            auto* pad = padBank->pads[i];

            if (box == pad->ccBox.get())
                return programData->setPadParam (bank, i, PadParam::cc, static_cast<int> (v));
            if (box == pad->programChangeBox.get())
                return programData->setPadParam (bank, i, PadParam::programChange, static_cast<int> (v));
            if (box == pad->noteBox.get())
                return programData->setPadParam (bank, i, PadParam::note, static_cast<int> (v));
        }

        // The box lies in this bank, so no other panel can own it.
        return;
    }

    if (e.knobBankComponent->isParentOf (box))
    {
        for (int k = 0; k < e.knobBankComponent->knobs.size(); ++k)
        {
            auto* knob = e.knobBankComponent->knobs[k];

            if (box == knob->ccBox.get())
                return programData->setKnobParam (k, KnobParam::cc, lowByte (v));
            if (box == knob->minBox.get())
                return programData->setKnobParam (k, KnobParam::minValue, lowByte (v));
            if (box == knob->maxBox.get())
                return programData->setKnobParam (k, KnobParam::maxValue, lowByte (v));
        }

        return;
    }

    if (e.chanSelectionComponent->isParentOf (box))
    {
        if (box == e.chanSelectionComponent->padChannelBox.get())
            programData->setGlobalParam (GlobalParam::padMidiChannel, v);
        else if (box == e.chanSelectionComponent->keybedControlsChannelBox.get())
            programData->setGlobalParam (GlobalParam::keybedControlsMidiChannel, v);

        return;
    }

    if (e.keybedComponent->isParentOf (box))
    {
        if (box == e.keybedComponent->transposeBox.get())
            programData->setGlobalParam (GlobalParam::keybedTranspose, v);
        else if (box == e.keybedComponent->octaveBox.get())
            programData->setGlobalParam (GlobalParam::keybedOctave, v);

        return;
    }

    if (e.arpComponent->isParentOf (box))
    {
        if (box == e.arpComponent->tempoTapsBox.get())
            programData->setGlobalParam (GlobalParam::arpTempoTaps, v);
        else if (box == e.arpComponent->octaveBox.get())
            programData->setGlobalParam (GlobalParam::arpOctave, v);
        else if (box == e.arpComponent->tempoBox.get())
            programData->setGlobalParam (GlobalParam::arpTempo, v);

        return;
    }

    if (e.joystickComponent->isParentOf (box))
    {
        auto& joystick = *e.joystickComponent;

        if (box == joystick.xFirstCcBox.get())
            programData->setJoystickParam (0, JoystickParam::firstCc, lowByte (v));
        else if (box == joystick.xSecondCcBox.get())
            programData->setJoystickParam (0, JoystickParam::secondCc, lowByte (v));
        else if (box == joystick.yFirstCcBox.get())
            programData->setJoystickParam (1, JoystickParam::firstCc, lowByte (v));
        else if (box == joystick.ySecondCcBox.get())
            programData->setJoystickParam (1, JoystickParam::secondCc, lowByte (v));
    }
}

// Works like numberBoxChanged, with the selected item id as the value to store. The pad and
// arpeggiator ids are handed on as they are; only the joystick's are checked against a range
// first.
void EditorController::comboBoxChanged (juce::ComboBox* combo)
{
    const auto id = combo->getSelectedId();
    auto& e = *editorComponent;

    for (int bank = 0; bank < 2; ++bank)
    {
        auto* padBank = bank == 0 ? e.padBankA.get() : e.padBankB.get();

        if (! padBank->isParentOf (combo))
            continue;

        for (int i = 0; i < padBank->pads.size(); ++i)
            if (combo == padBank->pads[i]->triggerCombo.get())
                return programData->setPadParam (bank, i, PadParam::triggerType, id);

        return;
    }

    if (e.joystickComponent->isParentOf (combo))
    {
        // Axis 0 is x and 1 is y; -1 marks a combo box that is neither, and nothing is stored for
        // it.
        const int axis = combo == e.joystickComponent->xMessageTypeCombo.get()   ? 0
                         : combo == e.joystickComponent->yMessageTypeCombo.get() ? 1
                                                                                 : -1;

        // An id outside pitchbend to dualCc leaves the stored message type as it was.
        if (axis >= 0 && id >= JoystickMessageType::pitchbend && id <= JoystickMessageType::dualCc)
            programData->setJoystickParam (axis, JoystickParam::messageType, static_cast<juce::uint8> (id));

        return;
    }

    if (e.arpComponent->isParentOf (combo))
    {
        auto& arp = *e.arpComponent;

        if (combo == arp.timeDivisionCombo.get())
            programData->setGlobalParam (GlobalParam::arpTimeDivision, id);
        else if (combo == arp.clockCombo.get())
            programData->setGlobalParam (GlobalParam::arpClock, id);
        else if (combo == arp.latchCombo.get())
            programData->setGlobalParam (GlobalParam::arpLatch, id);
        else if (combo == arp.modeCombo.get())
            programData->setGlobalParam (GlobalParam::arpMode, id);
        else if (combo == arp.swingCombo.get())
            programData->setGlobalParam (GlobalParam::arpSwing, id);
    }
}

// The arpeggiator branch does not return; its button then fails the hardware panel test below.
// Each hardware button maps to one slot, and RAM can be sent to but has no request button here.
void EditorController::buttonClicked (juce::Button* button)
{
    auto& e = *editorComponent;

    if (e.arpComponent->isParentOf (button))
    {
        // The button does not toggle itself; its state is set here and stored at once.
        button->setToggleState (! button->getToggleState(), juce::dontSendNotification);
        programData->setGlobalParam (GlobalParam::arpEnabled, button->getToggleState() ? 1 : 0);
    }

    if (! e.hardwareControlsComponent->isParentOf (button))
        return;

    auto& hw = *e.hardwareControlsComponent;

    if (button == hw.sendButton1.get())
        sendProgram (ProgramSlot::program1);
    else if (button == hw.sendButton2.get())
        sendProgram (ProgramSlot::program2);
    else if (button == hw.sendButton3.get())
        sendProgram (ProgramSlot::program3);
    else if (button == hw.sendButton4.get())
        sendProgram (ProgramSlot::program4);
    else if (button == hw.sendToRamButton.get())
        sendProgram (ProgramSlot::ram);
    else if (button == hw.getButton1.get())
        requestProgram (ProgramSlot::program1);
    else if (button == hw.getButton2.get())
        requestProgram (ProgramSlot::program2);
    else if (button == hw.getButton3.get())
        requestProgram (ProgramSlot::program3);
    else if (button == hw.getButton4.get())
        requestProgram (ProgramSlot::program4);
}

// With no output open the message is dropped, not queued: the device window appears instead, and
// the user has to click again after choosing an output.
void EditorController::sendOrShowDevices (const juce::MidiMessage& message)
{
    auto* app = getApp();

    if (app == nullptr)
        return;

    if (app->midiOutput != nullptr)
        app->midiOutput->sendMessageNow (message);
    else
        app->windowManager.showDeviceManager();
}

void EditorController::sendProgram (ProgramSlot slot)
{
    // The slot goes into this local copy only, so the stored program is the same whichever slot it
    // is sent to. Index 6 is also where requestProgram places the slot.
    auto bytes = programData->createSysExData();
    bytes.set (6, slot);
    // createSysExMessage adds the F0 and F7 framing bytes itself, so the array must hold only what
    // goes between them.
    sendOrShowDevices (juce::MidiMessage::createSysExMessage (bytes.getRawDataPointer(), bytes.size()));
}

// Once begun, the wait lasts until applyProgramValues accepts a program or this controller is
// destroyed. Asking again before then sends another request but leaves the waiting count alone.
void EditorController::requestProgram (ProgramSlot slot)
{
    try
    {
        const juce::uint8 bytes[] = { sysExManufacturerId, sysExDeviceId, sysExModelId, SysExCommand::requestProgram, 0x00, 0x01, slot };
        const auto message = juce::MidiMessage::createSysExMessage (bytes, (int) sizeof (bytes));

        // Counted before the request goes out, so that the answer is never filtered out.
        setAwaitingDump (true);
        sendOrShowDevices (message);
    }
    catch (const midiTimeOutException&)
    {
    }
}

// Returns null for a parameter that has no number box, which tells showGlobalParam to try
// globalCombo next. A parameter shown in a number box must be listed here as well as in
// numberBoxChanged, or it could be edited but not loaded.
NumberBox* EditorController::globalBox (int id) const
{
    auto& e = *editorComponent;

    switch (id)
    {
        case GlobalParam::padMidiChannel:
            return e.chanSelectionComponent->padChannelBox.get();
        case GlobalParam::keybedControlsMidiChannel:
            return e.chanSelectionComponent->keybedControlsChannelBox.get();
        case GlobalParam::arpTempoTaps:
            return e.arpComponent->tempoTapsBox.get();
        case GlobalParam::arpTempo:
            return e.arpComponent->tempoBox.get();
        case GlobalParam::arpOctave:
            return e.arpComponent->octaveBox.get();
        case GlobalParam::keybedTranspose:
            return e.keybedComponent->transposeBox.get();
        case GlobalParam::keybedOctave:
            return e.keybedComponent->octaveBox.get();
        default:
            return nullptr;
    }
}

// The combo box counterpart of globalBox. An id unknown to both is silently ignored by
// showGlobalParam.
juce::ComboBox* EditorController::globalCombo (int id) const
{
    auto& arp = *editorComponent->arpComponent;

    switch (id)
    {
        case GlobalParam::arpMode:
            return arp.modeCombo.get();
        case GlobalParam::arpTimeDivision:
            return arp.timeDivisionCombo.get();
        case GlobalParam::arpClock:
            return arp.clockCombo.get();
        case GlobalParam::arpLatch:
            return arp.latchCombo.get();
        case GlobalParam::arpSwing:
            return arp.swingCombo.get();
        default:
            return nullptr;
    }
}

// Sets the control and leaves the storing to its callback, except for the arpeggiator switch.
void EditorController::showGlobalParam (int id, int value)
{
    // Lets the show methods run on a thread other than the message thread. The caller must not
    // hold a lock that the message thread may be waiting for, or both would block.
    const juce::MessageManagerLock lock;

    if (id == GlobalParam::arpEnabled)
    {
        // A notification would reach buttonClicked, which flips the state, and so would undo the
        // value just set. It is therefore suppressed and the value stored directly.
        editorComponent->arpComponent->onOffButton->setToggleState (value != 0, juce::dontSendNotification);
        programData->setGlobalParam (GlobalParam::arpEnabled, value);
    }
    else if (auto* box = globalBox (id))
    {
        box->setValue (value);
    }
    else if (auto* combo = globalCombo (id))
    {
        // The notification is delivered later by the message loop. Until then programData still
        // holds the former id, so reading it straight after this call can miss the change.
        combo->setSelectedId (value, juce::sendNotificationAsync);
    }
}

// Bank 0 is A and 1 is B. Any other bank, a pad index outside the bank or an unknown param leaves
// everything as it was.
void EditorController::showPadParam (int bank, int pad, int param, int value)
{
    const juce::MessageManagerLock lock;

    auto* padBank = bank == 0   ? editorComponent->padBankA.get()
                    : bank == 1 ? editorComponent->padBankB.get()
                                : nullptr;

    if (padBank == nullptr || ! juce::isPositiveAndBelow (pad, padBank->pads.size()))
        return;

    auto& p = *padBank->pads[pad];

    switch (param)
    {
        case PadParam::note:
            p.noteBox->setValue (value);
            break;
        case PadParam::cc:
            p.ccBox->setValue (value);
            break;
        case PadParam::programChange:
            p.programChangeBox->setValue (value);
            break;
        case PadParam::triggerType:
            p.triggerCombo->setSelectedId (value, juce::sendNotificationAsync);
            break;
        default:
            break;
    }
}

// The knob index is checked against the knobs actually present, so with eight of them -1 and 8 are
// both ignored.
void EditorController::showKnobParam (int knob, int param, int value)
{
    const juce::MessageManagerLock lock;
    auto& knobs = editorComponent->knobBankComponent->knobs;

    if (! juce::isPositiveAndBelow (knob, knobs.size()))
        return;

    auto& k = *knobs[knob];

    switch (param)
    {
        case KnobParam::cc:
            k.ccBox->setValue (value);
            break;
        case KnobParam::minValue:
            k.minBox->setValue (value);
            break;
        case KnobParam::maxValue:
            k.maxBox->setValue (value);
            break;
        default:
            break;
    }
}

// The message type is set in a combo box and reaches programData later than the two CC numbers,
// which go through number boxes.
void EditorController::showJoystickParam (int axis, int param, int value)
{
    const juce::MessageManagerLock lock;
    auto& joystick = *editorComponent->joystickComponent;

    if (axis != 0 && axis != 1)
        return;

    const bool x = axis == 0;

    switch (param)
    {
        case JoystickParam::firstCc:
            (x ? joystick.xFirstCcBox : joystick.yFirstCcBox)->setValue (value);
            break;
        case JoystickParam::secondCc:
            (x ? joystick.xSecondCcBox : joystick.ySecondCcBox)->setValue (value);
            break;
        case JoystickParam::messageType:
            (x ? joystick.xMessageTypeCombo : joystick.yMessageTypeCombo)->setSelectedId (value, juce::sendNotificationAsync);
            break;
        default:
            break;
    }
}

// Takes a whole program, from a file or from the device. The length is checked first, so a wrong
// one throws even if no dump is awaited, and a wait in progress goes on.
void EditorController::applyProgramValues (const juce::Array<int>& values, bool fromDevice)
{
    if (values.size() != programValueCount)
        throw midiFormatException();

    // A dump this window did not ask for is ignored. The first one accepted ends the wait, so a
    // further dump needs a new request. Values that are not from the device pass regardless, and
    // end a pending wait too.
    if (fromDevice && ! awaitingDump)
        return;

    setAwaitingDump (false);
    showProgram (values);
}

// Reads the 108 values by fixed position: 0 to 12 global, 13 to 18 joystick, 19 to 82 pads, 83 to
// 106 knobs, 107 transpose. Entries 10 and 11 make up the tempo, the first counting 128: 1 and 127
// give 255, which is shown as 240, and 0 and 20 give 20, shown as 30.
void EditorController::showProgram (const juce::Array<int>& v)
{
    showGlobalParam (GlobalParam::padMidiChannel, v[0]);
    showGlobalParam (GlobalParam::keybedControlsMidiChannel, v[1]);
    showGlobalParam (GlobalParam::keybedOctave, v[2]);
    showGlobalParam (GlobalParam::arpEnabled, v[3]);
    showGlobalParam (GlobalParam::arpMode, v[4]);
    showGlobalParam (GlobalParam::arpTimeDivision, v[5]);
    showGlobalParam (GlobalParam::arpClock, v[6]);
    showGlobalParam (GlobalParam::arpLatch, v[7]);
    showGlobalParam (GlobalParam::arpSwing, v[8]);
    showGlobalParam (GlobalParam::arpTempoTaps, v[9]);

    // A tempo the box would refuse is shown as the nearest one it takes, so that the
    // window, what it sends and what it saves agree.
    showGlobalParam (GlobalParam::arpTempo, juce::jlimit (minimumTempo, maximumTempo, v[10] * 128 + v[11]));
    showGlobalParam (GlobalParam::arpOctave, v[12]);

    showJoystickParam (0, JoystickParam::messageType, v[13]);
    showJoystickParam (0, JoystickParam::firstCc, v[14]);
    showJoystickParam (0, JoystickParam::secondCc, v[15]);
    showJoystickParam (1, JoystickParam::messageType, v[16]);
    showJoystickParam (1, JoystickParam::firstCc, v[17]);
    showJoystickParam (1, JoystickParam::secondCc, v[18]);

    for (int bank = 0; bank < 2; ++bank)
    {
        for (int p = 0; p < ProgramData::padsPerBank; ++p)
        {
            // Each pad takes four entries and each bank 32. Pad 3 of bank 1 starts at 19 + 32 + 12
            // = 63, with its note at 63 and its trigger type at 66. The 32 assumes eight pads, so
            // it must change together with padsPerBank.
            const int base = 19 + 32 * bank + 4 * p;
            showPadParam (bank, p, PadParam::note, v[base]);
            showPadParam (bank, p, PadParam::programChange, v[base + 1]);
            showPadParam (bank, p, PadParam::cc, v[base + 2]);
            showPadParam (bank, p, PadParam::triggerType, v[base + 3]);
        }
    }

    for (int k = 0; k < ProgramData::knobCount; ++k)
    {
        // Three entries a knob: knob 7 starts at 83 + 21 = 104 and ends at 106, just before the
        // transpose value.
        const int base = 83 + 3 * k;
        showKnobParam (k, KnobParam::cc, v[base]);
        showKnobParam (k, KnobParam::minValue, v[base + 1]);
        showKnobParam (k, KnobParam::maxValue, v[base + 2]);
    }

    showGlobalParam (GlobalParam::keybedTranspose, v[107]);
}

// Goes straight to showProgram and not through applyProgramValues, so a wait for a dump is left
// running and the answer is still accepted afterwards.
void EditorController::resetToDefaults()
{
    // The default program as a program values array, so that it is written in the
    // same order as a loaded one. The tempo 128 is the device's pair 1, 0.
    juce::Array<int> v;
    auto append = [&v] (std::initializer_list<int> entries)
    {
        for (auto entry : entries)
            v.add (entry);
    };

    // Entries 0 to 12: both channels 1, arpeggiator off, three tempo taps, and the tempo pair at
    // 10 and 11.
    append ({ 1, 1, 0, 0, 1, 1, 1, 1, 1, 3, 1, 0, 1 });
    append ({ JoystickMessageType::pitchbend, 0, 0, JoystickMessageType::singleCc, 1, 1 });

    // Bank A gets notes 44 to 51, program changes 0 to 7 and CCs 1 to 8; bank B gets notes 32 to
    // 39, program changes 8 to 15 and CCs 9 to 16.
    for (int bank = 0; bank < 2; ++bank)
        for (int p = 0; p < ProgramData::padsPerBank; ++p)
            append ({ (bank == 0 ? 44 : 32) + p, 8 * bank + p, 8 * bank + p + 1, PadTriggerType::toggle });

    // The knobs get CCs 1 to 8, each over the full range 0 to 127.
    for (int k = 0; k < ProgramData::knobCount; ++k)
        append ({ k + 1, 0, 127 });

    v.add (0);
    // The count is 13 + 6 + 64 + 24 + 1 = 108. One entry too few or too many would shift all that
    // follow it, because showProgram goes by position; the assertion reports that in debug builds
    // only.
    jassert (v.size() == programValueCount);

    showProgram (v);
}

// Returned by value, as a snapshot of what the callbacks have stored so far. A combo box change
// whose notification is still pending is not in it yet.
ProgramData EditorController::getProgramData() const
{
    return *programData;
}

// The slot byte is the one createSysExData writes, since sendProgram sets its own only in a local
// copy.
juce::Array<unsigned char> EditorController::getSysExData() const
{
    return programData->createSysExData();
}
