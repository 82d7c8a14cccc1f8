/*
 * Draws two captions, each with a number box limited to 1 to 16, the range of MIDI channels as
 * users count them. Both boxes must exist before setSize(), because it runs resized(), which
 * dereferences them.
 */
#include "views/ChanSelectionComponent.h"

#include "views/TavloFonts.h"

ChanSelectionComponent::ChanSelectionComponent()
{
    padChannelBox = NumberBox::createStandard (*this, "Pad MIDI Channel");
    keybedControlsChannelBox = NumberBox::createStandard (*this, "Keybed / Controls MIDI Channel");

    for (auto* box : { padChannelBox.get(), keybedControlsChannelBox.get() })
    {
        box->setMinimum (1);
        box->setMaximum (16);
    }

    padChannelBox->setValue (1);
    keybedControlsChannelBox->setValue (1);

    setSize (503, 20);
}

ChanSelectionComponent::~ChanSelectionComponent()
{
    padChannelBox = nullptr;
    keybedControlsChannelBox = nullptr;
}

// No background is filled, so the parent shows through around the captions and boxes.
void ChanSelectionComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::azure);
    g.setFont (TavloFonts::helvetica (12.0f));
    g.drawText (TRANS ("Pad MIDI Channel"), 0, 4, 104, 14, juce::Justification::centred, true);
    g.drawText (TRANS ("Keybed / Controls MIDI Channel"), 282, 4, 182, 14, juce::Justification::centred, true);
}

void ChanSelectionComponent::resized()
{
    padChannelBox->setBounds (106, 3, 37, 14);
    keybedControlsChannelBox->setBounds (463, 3, 37, 14);
}
