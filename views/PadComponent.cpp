/*
 * Builds one pad's controls, draws its artwork and keeps the note number and the note-name list in
 * step. A change in either arrives here through a listener call, which sets the other, and the
 * echo dies out once both agree. In the constructor the list is filled and the ranges are set
 * before the first values go in, because the note box already has this pad as its listener by
 * then.
 */
#include "views/PadComponent.h"

#include "views/PanelCombo.h"
#include "views/TavloFonts.h"

#include <BinaryData.h>
#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
void setUpCombo (juce::ComboBox& combo, juce::Justification justification, const juce::String& noChoicesText)
{
    combo.setEditableText (false);
    combo.setJustificationType (justification);
    combo.setTextWhenNothingSelected ({});
    combo.setTextWhenNoChoicesAvailable (noChoicesText);
}
} // namespace

PadComponent::PadComponent (const juce::String& padName)
{
    triggerCombo = PanelCombo::makeBox ("CC Trigger Type");
    addAndMakeVisible (*triggerCombo);
    setUpCombo (*triggerCombo, juce::Justification::centred, {});
    triggerCombo->addItem (TRANS ("Momentary"), 1);
    triggerCombo->addItem (TRANS ("Toggle"), 2);
    triggerCombo->addListener (this);

    programChangeBox = NumberBox::createStandard (*this, "Program Change Value");
    ccBox = NumberBox::createStandard (*this, "CC Value");
    noteBox = NumberBox::createStandard (*this, "Note Value");

    padLabel = std::make_unique<juce::Label> (juce::String(), juce::String());
    addAndMakeVisible (*padLabel);
    padLabel->setFont (TavloFonts::helvetica (10.0f));
    padLabel->setJustificationType (juce::Justification::centredLeft);
    padLabel->setEditable (false, false, false);
    padLabel->setColour (juce::Label::textColourId, juce::Colours::azure);

    noteNameCombo = PanelCombo::makeBox ("new combo box");
    addAndMakeVisible (*noteNameCombo);
    setUpCombo (*noteNameCombo, juce::Justification::centredLeft, TRANS ("(no choices)"));
    noteNameCombo->addListener (this);

    padImage = juce::ImageCache::getFromMemory (BinaryData::pad_tile_png, BinaryData::pad_tile_pngSize);
    barImage = juce::ImageCache::getFromMemory (BinaryData::note_bracket_png, BinaryData::note_bracket_pngSize);

    for (auto* combo : { triggerCombo.get(), noteNameCombo.get() })
    {
        combo->setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);
        combo->setColour (juce::ComboBox::textColourId, juce::Colours::white);
    }

    // The id is the note plus 1, because JUCE keeps id 0 for nothing selected. With middle C in
    // octave 4, note 60 is C4 with id 61 and note 0 is C-1 with id 1.
    for (int note = 0; note < 128; ++note)
        noteNameCombo->addItem (juce::MidiMessage::getMidiNoteName (note, true, true, 4), note + 1);

    for (auto* box : { programChangeBox.get(), ccBox.get(), noteBox.get() })
    {
        box->setMinimum (0);
        box->setMaximum (127);
    }

    // First, so that every later listener hears a note before the list follows it.
    noteBox->addListener (this);

    noteBox->setValue (0);
    ccBox->setValue (0);
    programChangeBox->setValue (0);

    // The selection is made now but announced later from the message loop, so a listener that the
    // pad's creator adds right after construction still hears of it.
    triggerCombo->setSelectedId (1, juce::sendNotificationAsync);

    padLabel->setText (padName, juce::dontSendNotification);
    setSize (107, 124);
}

PadComponent::~PadComponent()
{
    triggerCombo = nullptr;
    programChangeBox = nullptr;
    ccBox = nullptr;
    noteBox = nullptr;
    padLabel = nullptr;
    noteNameCombo = nullptr;
}

void PadComponent::paint (juce::Graphics& g)
{
    // The square tile starts at 17 and is 107 high, so it ends exactly at the pad's height of 124
    // and leaves the strip above it for the pad label.
    g.drawImageWithin (padImage, 0, 17, 107, 107, juce::RectanglePlacement::centred);

    g.setColour (juce::Colours::azure);
    g.setFont (TavloFonts::helvetica (12.0f));
    g.drawText (TRANS ("PC"), 12, 79, 37, 16, juce::Justification::centredLeft, true);
    g.drawText (TRANS ("CC"), 12, 64, 28, 12, juce::Justification::centredLeft, true);
    g.drawText (TRANS ("Note"), 12, 31, 28, 20, juce::Justification::centredLeft, true);

    g.drawImage (barImage, 43, 32, 4, 19, 0, 0, barImage.getWidth(), barImage.getHeight());
}

void PadComponent::resized()
{
    // At the pad's width of 107 the proportion rounds to 53, so the box runs from 11 to 95, about
    // centred, with its top at 98.
    triggerCombo->setBounds (proportionOfWidth (0.4953f) - 42, getHeight() - 26, 84, 14);
    programChangeBox->setBounds (54, 78, 39, 15);
    ccBox->setBounds (54, 60, 39, 15);
    noteBox->setBounds (54, 42, 39, 14);
    padLabel->setBounds (0, 4, 104, 15);
    noteNameCombo->setBounds (53, 26, 39, 14);
}

void PadComponent::comboBoxChanged (juce::ComboBox* comboBoxThatHasChanged)
{
    // Undoes the offset of the ids: C4 has id 61 and sets note 60. With nothing selected the id is
    // 0 and the result -1, which lies below the box's minimum.
    if (comboBoxThatHasChanged == noteNameCombo.get())
        noteBox->setValue (noteNameCombo->getSelectedId() - 1);
}

void PadComponent::numberBoxChanged (NumberBox* box)
{
    // Typing 60 selects id 61, whose later notification sets the box to 60 again. That selects id
    // 61 once more, and JUCE sends nothing for an id that is already selected, so the exchange
    // ends there.
    if (box == noteBox.get())
        noteNameCombo->setSelectedId ((int) noteBox->getValue() + 1, juce::sendNotificationAsync);
}
