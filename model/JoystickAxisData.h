#pragma once

#include "model/Control.h"

// One joystick axis. It keeps its message type in an encoding of its own, which is
// neither the display form (JoystickMessageType) nor the device form.
class JoystickAxisData : public Control
{
public:
    JoystickAxisData() = default;

    // JoystickParam id. A message type other than the three JoystickMessageType
    // values leaves the type as it was; unknown ids are ignored.
    void setParam (int param, juce::uint8 value);

    // JoystickParam id; the message type as a JoystickMessageType. Unknown ids read 0.
    int getParam (int param) const;

    juce::Array<unsigned char> getBytes() const override;
    void setFromBytes (const juce::Array<unsigned char>& bytes) override;

private:
    enum StoredType
    {
        storedSingleCc = 0,
        storedDualCc = 1,
        storedPitchbend = 2
    };

    int messageType = storedSingleCc;
    int firstCc = 0;
    int secondCc = 0;

    JUCE_LEAK_DETECTOR (JoystickAxisData)
};
