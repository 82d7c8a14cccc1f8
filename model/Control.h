#pragma once

#include <juce_core/juce_core.h>

// A control of the controller (pad, knob or joystick axis) that turns itself into
// its bytes of the device form, in payload order, and back.
class Control
{
public:
    virtual ~Control() {}

    virtual juce::Array<unsigned char> getBytes() const = 0;
    virtual void setFromBytes (const juce::Array<unsigned char>& bytes) = 0;
};
