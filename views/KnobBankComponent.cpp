/*
 * Creates eight knobs and lays them out in two rows of four.
 */
#include "views/KnobBankComponent.h"

KnobBankComponent::KnobBankComponent()
{
    for (int n = 1; n <= 8; ++n)
        addAndMakeVisible (knobs.add (new knobComponent ("K" + juce::String (n))));

    setSize (418, 315);
}

KnobBankComponent::~KnobBankComponent() = default;

void KnobBankComponent::paint (juce::Graphics&)
{
}

void KnobBankComponent::resized()
{
    // Index 5 falls in column 1 of the lower row: x 107, y 165.
    for (int index = 0; index < knobs.size(); ++index)
        knobs[index]->setBounds (107 * (index % 4), index < 4 ? 0 : 165, 92, 150);
}
