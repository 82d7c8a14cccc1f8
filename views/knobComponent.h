#pragma once

#include "views/NumberBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// One knob: its name over the knob picture, and its CC number, low and high values.
class knobComponent : public juce::Component
{
public:
    explicit knobComponent (const juce::String& name);
    ~knobComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::unique_ptr<juce::Label> nameLabel;
    std::unique_ptr<NumberBox> ccBox;
    std::unique_ptr<NumberBox> minBox;
    std::unique_ptr<NumberBox> maxBox;

private:
    juce::Image backgroundImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (knobComponent)
};
