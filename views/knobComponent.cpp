/*
 * Builds one knob panel from a name label and three number boxes, and paints the picture and
 * captions behind them. The class registers no listeners of its own: whoever owns the panel reads,
 * sets and observes the public boxes directly.
 */
#include "views/knobComponent.h"

#include "views/TavloFonts.h"

#include <BinaryData.h>

knobComponent::knobComponent (const juce::String& name)
{
    nameLabel = std::make_unique<juce::Label> ("new label", TRANS ("K"));
    addAndMakeVisible (*nameLabel);
    nameLabel->setFont (TavloFonts::helvetica (12.0f));
    nameLabel->setJustificationType (juce::Justification::centredLeft);
    nameLabel->setEditable (false, false, false);
    nameLabel->setColour (juce::Label::textColourId, juce::Colour (0xfff0ffff));

    ccBox = NumberBox::createStandard (*this, "CC Number");
    minBox = NumberBox::createStandard (*this, "Min CC Value");
    maxBox = NumberBox::createStandard (*this, "Max CC Value");

    backgroundImage = juce::ImageCache::getFromMemory (BinaryData::knob_png, BinaryData::knob_pngSize);

    // The range has to come before the values: a box starts with both limits at 0, so the 127
    // given to maxBox below would lie outside it.
    for (auto* box : { ccBox.get(), minBox.get(), maxBox.get() })
    {
        box->setMinimum (0);
        box->setMaximum (127);
    }

    ccBox->setValue (0);
    minBox->setValue (0);
    maxBox->setValue (127);

    nameLabel->setText (name, juce::dontSendNotification);
    setSize (92, 150);
}

knobComponent::~knobComponent()
{
    nameLabel = nullptr;
    ccBox = nullptr;
    minBox = nullptr;
    maxBox = nullptr;
}

void knobComponent::paint (juce::Graphics& g)
{
    // drawImage takes its opacity from the current colour, so an opaque one is set first.
    g.setColour (juce::Colours::black);
    g.drawImage (backgroundImage, 0, 0, 92, 150, 0, 0, backgroundImage.getWidth(), backgroundImage.getHeight());

    g.setColour (juce::Colour (0xfff0ffff));
    g.setFont (TavloFonts::helvetica (12.0f));
    g.drawText (TRANS ("CC"), 9, 85, 29, 13, juce::Justification::centredLeft, true);
    g.drawText (TRANS ("LO"), 9, 108, 29, 13, juce::Justification::centredLeft, true);
    g.drawText (TRANS ("HI"), 9, 129, 29, 13, juce::Justification::centredLeft, true);
}

void knobComponent::resized()
{
    // The label ends at 85, where the CC box begins. The boxes start at x 42, clear of the painted
    // captions, which end at 38.
    nameLabel->setBounds (33, 72, 24, 13);
    ccBox->setBounds (42, 85, 39, 15);
    minBox->setBounds (42, 106, 39, 15);
    maxBox->setBounds (42, 126, 39, 15);
}
