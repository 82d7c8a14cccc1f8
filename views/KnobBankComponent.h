#pragma once

#include "views/knobComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The eight knobs, K1..K4 above K5..K8.
class KnobBankComponent : public juce::Component
{
public:
    KnobBankComponent();
    ~KnobBankComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Index 0..7 is K1..K8.
    juce::OwnedArray<knobComponent> knobs;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobBankComponent)
};
