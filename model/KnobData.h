#pragma once

#include "model/Control.h"

// One knob: the CC number it sends and the lowest and highest value it sends.
class KnobData : public Control
{
public:
    KnobData() = default;

    // KnobParam id; unknown ids are ignored by the setter and read 0.
    void setParam (int param, juce::uint8 value);
    juce::uint8 getParam (int param) const;

    juce::Array<unsigned char> getBytes() const override;
    void setFromBytes (const juce::Array<unsigned char>& bytes) override;

private:
    int cc = 0;
    int minValue = 0;
    int maxValue = 0;

    JUCE_LEAK_DETECTOR (KnobData)
};
