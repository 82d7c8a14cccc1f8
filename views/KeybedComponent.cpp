/*
 * Turns a transpose and an octave number into a note name shown over a picture of keys. Both
 * number boxes report to numberBoxChanged, which recomputes the label from the two values
 * together. The constructor therefore needs the label and both listeners in place before it sets
 * the starting values.
 */
#include "views/KeybedComponent.h"

#include "views/TavloFonts.h"

#include <BinaryData.h>
#include <juce_audio_basics/juce_audio_basics.h>

KeybedComponent::KeybedComponent()
{
    transposeBox = NumberBox::createStandard (*this, "Transpose");
    octaveBox = NumberBox::createStandard (*this, "Octave");

    noteNameLabel = std::make_unique<juce::Label> ("new label", TRANS ("C4\n"));
    addAndMakeVisible (*noteNameLabel);
    noteNameLabel->setFont (TavloFonts::helvetica (13.0f));
    noteNameLabel->setJustificationType (juce::Justification::centredLeft);
    noteNameLabel->setEditable (false, false, false);
    noteNameLabel->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    noteNameLabel->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));

    backgroundImage = juce::ImageCache::getFromMemory (BinaryData::keybed_png, BinaryData::keybed_pngSize);

    // These limits keep the computed note within MIDI range: the lowest is 60 - 48 - 12 = 0 and
    // the highest 60 + 48 + 12 = 120.
    octaveBox->setMinimum (-4);
    octaveBox->setMaximum (4);
    transposeBox->setMinimum (-12);
    transposeBox->setMaximum (12);

    transposeBox->addListener (this);
    octaveBox->addListener (this);

    // Setting the values after registering the listener makes numberBoxChanged replace the label's
    // initial text.
    octaveBox->setValue (0);
    transposeBox->setValue (0);

    setSize (420, 98);
}

KeybedComponent::~KeybedComponent()
{
    transposeBox = nullptr;
    octaveBox = nullptr;
    noteNameLabel = nullptr;
}

void KeybedComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.drawImage (backgroundImage, 0, 0, 419, 80, 0, 0, backgroundImage.getWidth(), backgroundImage.getHeight());

    g.setColour (juce::Colours::azure);
    g.setFont (TavloFonts::helvetica (12.0f));
    g.drawText (TRANS ("TRANSPOSE"), 64, 77, 80, 18, juce::Justification::centred, true);
    g.drawText (TRANS ("OCTAVE"), 235, 77, 56, 18, juce::Justification::centred, true);
}

void KeybedComponent::resized()
{
    transposeBox->setBounds (146, 78, 48, 15);
    octaveBox->setBounds (290, 78, 48, 15);
    noteNameLabel->setBounds (0, 48, 35, 24);
}

// Reads both boxes whichever one changed, so the argument is not needed.
void KeybedComponent::numberBoxChanged (NumberBox*)
{
    // The label numbers middle C as C3, unlike the pad lists.
    const auto note = (int) (octaveBox->getValue() * 12.0 + 60.0 + transposeBox->getValue());
    // Octave -1 and transpose 5 give -12 + 60 + 5 = 53, shown as F2.
    noteNameLabel->setText (juce::MidiMessage::getMidiNoteName (note, true, true, 3), juce::dontSendNotification);
}
