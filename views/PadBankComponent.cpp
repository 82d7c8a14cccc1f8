#include "views/PadBankComponent.h"

PadBankComponent::PadBankComponent (const juce::String& bankName, juce::Image* frameImage)
{
    bankNameLabel = std::make_unique<juce::Label> ("Bank Name", juce::String());
    addAndMakeVisible (*bankNameLabel);
    bankNameLabel->setFont (juce::Font (16.0f, juce::Font::plain));
    bankNameLabel->setJustificationType (juce::Justification::centredLeft);
    bankNameLabel->setEditable (false, false, false);
    bankNameLabel->setColour (juce::Label::textColourId, juce::Colours::azure);

    for (int n = 1; n <= 8; ++n)
        addAndMakeVisible (pads.add (new PadComponent ("PAD " + juce::String (n))));

    bankNameLabel->setText (bankName, juce::dontSendNotification);
    backgroundImage = frameImage;

    setLookAndFeel (&customLook);
    setSize (503, 264);
}

PadBankComponent::~PadBankComponent()
{
    setLookAndFeel (nullptr);
    bankNameLabel = nullptr;
    pads.clear();
}

void PadBankComponent::paint (juce::Graphics& g)
{
    if (backgroundImage != nullptr && backgroundImage->isValid())
        g.drawImage (*backgroundImage, 0, 2, 503, 260, 0, 0, backgroundImage->getWidth(), backgroundImage->getHeight());
}

void PadBankComponent::resized()
{
    bankNameLabel->setBounds (190, -2, 66, 15);

    for (int index = 0; index < pads.size(); ++index)
    {
        const auto column = index % 4;
        const auto y = index < 4 ? 128 : 6;
        pads[index]->setBounds (10 + 125 * column, y, 107, 124);
    }
}

void PadBankComponent::comboBoxChanged (juce::ComboBox*)
{
}
