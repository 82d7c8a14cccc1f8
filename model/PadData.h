#pragma once

#include "model/Control.h"

// One pad, in display form. Its device bytes run note, program change, CC, trigger
// type (0 momentary, 1 toggle), which is not the order of the PadParam ids.
class PadData : public Control
{
public:
    PadData() = default;

    // PadParam id; a triggerType of PadTriggerType::toggle makes the pad toggle,
    // any other value momentary. Unknown ids are ignored.
    void setParam (int param, double value);

    // PadParam id; the trigger type as a PadTriggerType. Unknown ids read 0.
    int getParam (int param) const;

    juce::Array<unsigned char> getBytes() const override;
    void setFromBytes (const juce::Array<unsigned char>& bytes) override;

private:
    int note = 0;
    int cc = 0;
    int programChange = 0;
    int isToggle = 0;

    JUCE_LEAK_DETECTOR (PadData)
};
