/*
 * Lays out eight pads and a name label over a frame picture. The constructor creates the children
 * and sets the bank's own look, which reaches the children that have none of their own, and sets
 * the size at the end. Painting draws a ready-stretched copy of the frame and fetches it again
 * only when the frame's pixel data is a different object.
 */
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
    // Last, because the size change calls resized, which uses the label and the pads.
    setSize (503, 264);
}

PadBankComponent::~PadBankComponent()
{
    // customLook is a member and is destroyed before the Component base, so the bank must let go
    // of it here.
    setLookAndFeel (nullptr);
    bankNameLabel = nullptr;
    pads.clear();
}

namespace
{
// The frame stretched to the 503 x 260 it is drawn at, made once per frame image
// and shared by every bank through the image cache: resampling it on every paint
// was a fifth of the cost of painting a whole window.
juce::Image stretchedFrame (const juce::Image& frame)
{
    constexpr int width = 503, height = 260;
    // Copies of a juce::Image share one pixel data object, so banks given the same frame arrive at
    // the same key.
    const auto hashCode = (juce::int64) (juce::pointer_sized_int) frame.getPixelData() ^ 0x5f7a6e1b00000000LL;

    auto stretched = juce::ImageCache::getFromHashCode (hashCode);

    if (stretched.isNull())
    {
        stretched = juce::Image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (stretched);
        g.setColour (juce::Colours::black);
        g.drawImage (frame, 0, 0, width, height, 0, 0, frame.getWidth(), frame.getHeight());
        juce::ImageCache::addImageToCache (stretched, hashCode);
    }

    return stretched;
}
} // namespace

void PadBankComponent::paint (juce::Graphics& g)
{
    if (backgroundImage == nullptr || ! backgroundImage->isValid())
        return;

    if (stretchedFrom != backgroundImage->getPixelData())
    {
        stretchedBackground = stretchedFrame (*backgroundImage);
        stretchedFrom = backgroundImage->getPixelData();
    }

    g.setColour (juce::Colours::black);
    g.drawImageAt (stretchedBackground, 0, 2);
}

void PadBankComponent::resized()
{
    bankNameLabel->setBounds (190, -2, 66, 15);

    for (int index = 0; index < pads.size(); ++index)
    {
        // Index 5 gives column 1, so x is 135 and y is 6, right above index 1 at 135, 128.
        const auto column = index % 4;
        const auto y = index < 4 ? 128 : 6;
        pads[index]->setBounds (10 + 125 * column, y, 107, 124);
    }
}

void PadBankComponent::comboBoxChanged (juce::ComboBox*)
{
}
