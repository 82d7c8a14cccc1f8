/*
 * Owns the controls and global values of one program, copies them by value between programs and
 * serializes them into a send-program message. The constructor creates every pad and knob, and the
 * setters and copyFrom then only change those objects. createSysExData turns the globals into
 * device form itself, while each control supplies its own bytes.
 */
#include "model/ProgramData.h"

#include "model/SysExFormat.h"
#include "model/Truncation.h"

namespace
{
bool isIndexInRange (int index, int size) noexcept
{
    return index >= 0 && index < size;
}
} // namespace

ProgramData::ProgramData()
{
    // One loop fills all three arrays, which works only while knobCount equals padsPerBank.
    for (int i = 0; i < padsPerBank; ++i)
    {
        padBankA.add (new PadData());
        padBankB.add (new PadData());
        knobs.add (new KnobData());
    }
}

// Delegating to the default constructor first is essential: copyFrom writes through the setters,
// which silently skip pads and knobs that do not exist yet.
ProgramData::ProgramData (const ProgramData& other)
    : ProgramData()
{
    copyFrom (other);
}

ProgramData& ProgramData::operator= (const ProgramData& other)
{
    if (&other != this)
        copyFrom (other);

    return *this;
}

// Copies values into the existing objects instead of replacing them, so pointers obtained from
// getPadBank stay valid. Joystick types travel in display form, which both accessors share, and
// the casts to a byte lose nothing because an axis holds only byte-sized values.
void ProgramData::copyFrom (const ProgramData& other)
{
    for (int k = 0; k < knobCount; ++k)
        for (int param = 0; param < KnobParam::count; ++param)
            setKnobParam (k, param, other.getKnobParam (k, param));

    for (int p = 0; p < padsPerBank; ++p)
        for (int bank = 0; bank < 2; ++bank)
            for (int param = 0; param < PadParam::count; ++param)
                setPadParam (bank, p, param, other.getPadBank (bank)->getUnchecked (p)->getParam (param));

    for (int a = 0; a < 2; ++a)
        for (int param = 0; param < JoystickParam::count; ++param)
            setJoystickParam (a, param, static_cast<juce::uint8> (other.getJoystickParam (a, param)));

    for (int id = 0; id < GlobalParam::count; ++id)
        globals[id] = other.globals[id];
}

void ProgramData::setPadParam (int bank, int pad, int param, int value)
{
    // OwnedArray's operator[] returns null for an index out of range, which is what makes a bad
    // pad number harmless.
    if (auto* padData = (*getPadBank (bank))[pad])
        padData->setParam (param, value);
}

juce::OwnedArray<PadData>* ProgramData::getPadBank (int bank)
{
    return bank == 0 ? &padBankA : &padBankB;
}

const juce::OwnedArray<PadData>* ProgramData::getPadBank (int bank) const
{
    return bank == 0 ? &padBankA : &padBankB;
}

void ProgramData::setKnobParam (int knob, int param, juce::uint8 value)
{
    if (auto* knobData = knobs[knob])
        knobData->setParam (param, value);
}

juce::uint8 ProgramData::getKnobParam (int knob, int param) const
{
    auto* knobData = knobs[knob];
    return knobData != nullptr ? knobData->getParam (param) : 0;
}

void ProgramData::setJoystickParam (int axisIndex, int param, juce::uint8 value)
{
    axis (axisIndex).setParam (param, value);
}

int ProgramData::getJoystickParam (int axisIndex, int param) const
{
    return axis (axisIndex).getParam (param);
}

void ProgramData::setGlobalParam (int id, double value)
{
    // The id indexes a plain array, so this check is all that keeps a bad id from writing outside
    // it.
    if (isIndexInRange (id, GlobalParam::count))
        globals[id] = truncateTowardZero (value);
}

int ProgramData::getGlobalParam (int id) const
{
    return isIndexInRange (id, GlobalParam::count) ? globals[id] : 0;
}

juce::Array<unsigned char> ProgramData::createSysExData() const
{
    juce::Array<unsigned char> bytes;
    bytes.ensureStorageAllocated (programMessageSize);

    const auto addByte = [&bytes] (int value)
    { bytes.add (static_cast<unsigned char> (value)); };

    // Header: the count after data bytes 4 and 5 is the slot and the payload.
    constexpr int followingBytes = 1 + programValueCount;
    addByte (sysExManufacturerId);
    addByte (sysExDeviceId);
    addByte (sysExModelId);
    addByte (SysExCommand::sendProgram);
    // The count is split into two 7-bit halves, high first, since SysEx data bytes must stay below
    // 128. Here 109 gives 0 and 109.
    addByte ((followingBytes >> 7) & 0x7f);
    addByte (followingBytes & 0x7f);
    addByte (ProgramSlot::ram);

    // The model holds whatever it was given, so the offsets are added in unsigned
    // arithmetic: only the low 8 bits are sent, and no value can overflow.
    const auto addGlobal = [this, &bytes] (int id, int offset)
    {
        bytes.add (static_cast<unsigned char> (static_cast<unsigned int> (globals[id]) + static_cast<unsigned int> (offset)));
    };

    // The payload starts here, in device order rather than GlobalParam order: the octave comes
    // third and the transpose last. Offsets turn display ranges into ranges from 0, so channel 16
    // is sent as 15 and octave -4 as 0.
    addGlobal (GlobalParam::padMidiChannel, -1);
    addGlobal (GlobalParam::keybedControlsMidiChannel, -1);
    addGlobal (GlobalParam::keybedOctave, 4);
    addGlobal (GlobalParam::arpEnabled, 0);
    addGlobal (GlobalParam::arpMode, -1);
    addGlobal (GlobalParam::arpTimeDivision, -1);
    addGlobal (GlobalParam::arpClock, -1);
    addGlobal (GlobalParam::arpLatch, -1);
    addGlobal (GlobalParam::arpSwing, -1);
    addGlobal (GlobalParam::arpTempoTaps, 0);

    // A tempo can exceed 127, so bit 7 goes first in a byte of its own: 240 is sent as 1 and 112.
    // Bits above bit 7 are dropped.
    const auto tempo = globals[GlobalParam::arpTempo];
    addByte ((tempo >> 7) & 1);
    addByte (tempo & 127);

    addGlobal (GlobalParam::arpOctave, -1);

    bytes.addArray (joystickX.getBytes());
    bytes.addArray (joystickY.getBytes());

    // Bank A must precede bank B, pads in index order, because position alone tells the receiver
    // which pad four bytes belong to.
    for (auto* pad : padBankA)
        bytes.addArray (pad->getBytes());

    for (auto* pad : padBankB)
        bytes.addArray (pad->getBytes());

    for (auto* knob : knobs)
        bytes.addArray (knob->getBytes());

    addGlobal (GlobalParam::keybedTranspose, 12);

    // The sum is 7 header bytes, 13 for the globals so far, 6 joystick, 64 pad and 24 knob bytes,
    // and 1 for the transpose, making 115. A control that changes its byte count trips this in
    // debug builds.
    jassert (bytes.size() == programMessageSize);
    return bytes;
}
