#pragma once

#include "views/NumberBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Keybed transpose and octave under a drawing of the keys, with the name of the
// note that the lowest C of the drawing plays.
class KeybedComponent : public juce::Component,
                        public NumberBox::Listener
{
public:
    KeybedComponent();
    ~KeybedComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void numberBoxChanged (NumberBox* box) override;

    std::unique_ptr<NumberBox> transposeBox;
    std::unique_ptr<NumberBox> octaveBox;
    std::unique_ptr<juce::Label> noteNameLabel;

private:
    juce::Image backgroundImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeybedComponent)
};
