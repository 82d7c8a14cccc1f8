#pragma once

#include "model/JoystickAxisData.h"
#include "model/KnobData.h"
#include "model/PadData.h"
#include "model/ProgramParams.h"

// One complete program in display form: two joystick axes, eight knobs, two banks of
// eight pads and the thirteen global parameters. A new program holds 0 everywhere.
// Values are stored as handed over, without range checks; a pad or knob index
// outside 0..7 or an id outside its vocabulary is ignored by the setters and reads 0.
class ProgramData
{
public:
    static constexpr int padsPerBank = 8;
    static constexpr int knobCount = 8;

    ProgramData();
    ProgramData (const ProgramData& other);
    ProgramData& operator= (const ProgramData& other);
    ~ProgramData() = default;

    void copyFrom (const ProgramData& other);

    // Bank 0 is bank A, any other bank B.
    void setPadParam (int bank, int pad, int param, int value);
    juce::OwnedArray<PadData>* getPadBank (int bank);
    const juce::OwnedArray<PadData>* getPadBank (int bank) const;

    void setKnobParam (int knob, int param, juce::uint8 value);
    juce::uint8 getKnobParam (int knob, int param) const;

    // Axis 0 is X, any other axis Y.
    void setJoystickParam (int axis, int param, juce::uint8 value);
    int getJoystickParam (int axis, int param) const;

    // GlobalParam id; the value is truncated toward zero.
    void setGlobalParam (int id, double value);
    int getGlobalParam (int id) const;

    // The 115 data bytes of the send-program message, with slot byte 0 (RAM).
    juce::Array<unsigned char> createSysExData() const;

private:
    JoystickAxisData& axis (int index) { return index == 0 ? joystickX : joystickY; }
    const JoystickAxisData& axis (int index) const { return index == 0 ? joystickX : joystickY; }

    JoystickAxisData joystickX;
    JoystickAxisData joystickY;
    juce::OwnedArray<KnobData> knobs;
    juce::OwnedArray<PadData> padBankA;
    juce::OwnedArray<PadData> padBankB;
    int globals[GlobalParam::count] = {};

    JUCE_LEAK_DETECTOR (ProgramData)
};
