#pragma once

#include <juce_core/juce_core.h>

// The ids by which every part of the program names a value of a program. Each
// vocabulary is an unscoped enum inside its own struct, so that the ids pass as
// plain ints while names like PadParam::cc and KnobParam::cc stay apart.

// The thirteen global parameters, indexing ProgramData's globals (display form).
struct GlobalParam
{
    enum Id
    {
        padMidiChannel = 0, // 1..16
        keybedControlsMidiChannel, // 1..16
        arpEnabled, // 0 off, 1 on
        arpMode, // 1..6
        arpTimeDivision, // 1..8
        arpClock, // 1 internal, 2 external
        arpLatch, // 1 off, 2 on
        arpSwing, // 1..6
        arpTempoTaps, // 2..4
        arpTempo, // 30..240
        arpOctave, // 1..4
        keybedTranspose, // -12..12
        keybedOctave, // -4..4
        count
    };
};

struct PadParam
{
    enum Id
    {
        note = 0,
        cc,
        programChange,
        triggerType,
        count
    };
};

// Display form of a pad's trigger type; the device form is one less.
struct PadTriggerType
{
    enum Id
    {
        momentary = 1,
        toggle = 2
    };
};

struct KnobParam
{
    enum Id
    {
        cc = 0,
        minValue,
        maxValue,
        count
    };
};

struct JoystickParam
{
    enum Id
    {
        firstCc = 0, // left (X) or down (Y); the only CC of a single-CC axis
        secondCc, // right (X) or up (Y)
        messageType,
        count
    };
};

// Display form of a joystick axis's message type; the device form is one less.
struct JoystickMessageType
{
    enum Id
    {
        pitchbend = 1,
        singleCc = 2,
        dualCc = 3
    };
};

// Where on the controller a program is sent to or requested from. A value type of
// one byte, so that it can be passed around as a slot and written straight into a
// message: sendProgram (ProgramSlot::program3), bytes.set (6, slot).
struct ProgramSlot
{
    enum Value : juce::uint8
    {
        ram = 0,
        program1,
        program2,
        program3,
        program4
    };

    constexpr ProgramSlot (Value v) noexcept : value (v) {}
    constexpr operator juce::uint8() const noexcept { return value; }

    Value value;
};
