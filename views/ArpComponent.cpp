/*
 * Sets up and draws a fixed 416 by 108 panel with an image button, three number boxes and five
 * drop-down lists. The constructor creates the controls, gives them ranges and first values, and
 * calls setSize() last, since that runs resized(), which dereferences every control. The panel's
 * own button and list callbacks are empty, so no setting is copied into the panel itself.
 */
#include "views/ArpComponent.h"

#include "views/PanelCombo.h"
#include "views/TavloFonts.h"

#include <BinaryData.h>

namespace
{
std::unique_ptr<NumberBox> makeBox (juce::Component& owner)
{
    auto box = std::make_unique<NumberBox> ("new text editor");
    owner.addAndMakeVisible (*box);
    NumberBox::applyStandardConfiguration (*box);
    return box;
}
} // namespace

ArpComponent::ArpComponent()
{
    onOffButton = std::make_unique<juce::ImageButton> ("new button");
    addAndMakeVisible (*onOffButton);
    onOffButton->addListener (this);
    // The image slots are normal, hover and pressed. The empty hover image makes the button reuse
    // the normal one, at opacity 1.0 instead of 0.961, and the lit picture serves for both pressed
    // and toggled on. The 0.0 threshold at the end lets the whole rectangle take clicks,
    // transparent pixels included.
    onOffButton->setImages (false, true, true, juce::ImageCache::getFromMemory (BinaryData::arp_on_off_dark_png, BinaryData::arp_on_off_dark_pngSize), 0.961f, juce::Colour (0x00000000), juce::Image(), 1.0f, juce::Colour (0x00000000), juce::ImageCache::getFromMemory (BinaryData::arp_on_off_lit_png, BinaryData::arp_on_off_lit_pngSize), 1.0f, juce::Colour (0x00000000), 0.0f);

    tempoTapsBox = makeBox (*this);
    tempoBox = makeBox (*this);
    octaveBox = makeBox (*this);

    timeDivisionCombo = PanelCombo::create (*this, *this, "new combo box", { "1/4", "1/4T", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/32T" });
    clockCombo = PanelCombo::create (*this, *this, "new combo box", { "Internal", "External" });
    latchCombo = PanelCombo::create (*this, *this, "new combo box", { "OFF ", "ON" });
    modeCombo = PanelCombo::create (*this, *this, "new combo box", { "UP", "DOWN", "EXCLUSIVE", "INCLUSIVE", "ORDER", "RANDOM" });
    swingCombo = PanelCombo::create (*this, *this, "new combo box", { "50%", "55%", "57%", "59%", "61%", "64%" });

    backgroundImage = juce::ImageCache::getFromMemory (BinaryData::arp_frame_png, BinaryData::arp_frame_pngSize);

    for (auto* combo : combos())
        PanelCombo::setColours (*combo);

    tempoBox->setMinimum (30);
    tempoBox->setMaximum (240);
    tempoTapsBox->setMinimum (2);
    tempoTapsBox->setMaximum (4);
    octaveBox->setMinimum (1);
    octaveBox->setMaximum (4);

    tempoBox->setValue (120);
    tempoTapsBox->setValue (3);
    octaveBox->setValue (1);

    // The controller registers before the message loop runs again and learns
    // the first combo values from these notifications.
    for (auto* combo : combos())
        combo->setSelectedId (1, juce::sendNotificationAsync);

    setLookAndFeel (&customLook);
    setSize (416, 108);
}

ArpComponent::~ArpComponent()
{
    // customLook is a member and is destroyed before the Component base, so the panel has to let
    // go of it first.
    setLookAndFeel (nullptr);

    onOffButton.reset();
    tempoTapsBox.reset();
    tempoBox.reset();
    octaveBox.reset();
    timeDivisionCombo.reset();
    clockCombo.reset();
    latchCombo.reset();
    modeCombo.reset();
    swingCombo.reset();
    backgroundImage = {};
}

// Borrowed pointers, read from the members at each call: usable only after the constructor has
// created the lists and before the destructor resets them.
juce::Array<juce::ComboBox*> ArpComponent::combos() const
{
    return { timeDivisionCombo.get(), clockCombo.get(), latchCombo.get(), modeCombo.get(), swingCombo.get() };
}

void ArpComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    // The frame covers 101 of the panel's 108 rows; the last 7 stay unpainted and show what lies
    // behind.
    g.drawImage (backgroundImage, 0, 0, 416, 101, 0, 0, backgroundImage.getWidth(), backgroundImage.getHeight());

    struct Caption
    {
        const char* text;
        juce::Rectangle<int> area;
        juce::Justification justification;
    };

    // The table is built once, but the captions are translated at each paint, so the lookup uses
    // the translation set at that moment.
    static const Caption captions[] = {
        { "ARPEGGIATOR", { 144, 1, 123, 13 }, juce::Justification::centred },
        { "TEMPO TAPS", { 262, 48, 78, 13 }, juce::Justification::centredRight },
        { "TEMPO", { 16, 22, 45, 13 }, juce::Justification::centredRight },
        { "CLOCK", { 293, 75, 45, 13 }, juce::Justification::centredRight },
        { "LATCH", { 146, 75, 43, 13 }, juce::Justification::centredRight },
        { "TIME DIV", { 3, 48, 57, 13 }, juce::Justification::centredRight },
        { "MODE", { 146, 48, 42, 13 }, juce::Justification::centredRight },
        { "SWING", { 19, 75, 42, 13 }, juce::Justification::centredRight },
        { "OCTAVE", { 138, 22, 50, 13 }, juce::Justification::centredRight },
    };

    for (const auto& caption : captions)
    {
        g.setColour (juce::Colours::azure);
        g.setFont (TavloFonts::helvetica (12.0f));
        g.drawText (TRANS (caption.text), caption.area, caption.justification, true);
    }
}

void ArpComponent::resized()
{
    onOffButton->setBounds (300, 13, 79, 24);
    tempoTapsBox->setBounds (344, 47, 62, 15);
    tempoBox->setBounds (67, 20, 62, 15);
    octaveBox->setBounds (196, 21, 62, 15);
    timeDivisionCombo->setBounds (67, 46, 62, 15);
    clockCombo->setBounds (344, 73, 62, 15);
    latchCombo->setBounds (196, 74, 62, 15);
    modeCombo->setBounds (196, 47, 62, 15);
    swingCombo->setBounds (67, 74, 62, 15);
}

// Registered on onOffButton, and the listener interface requires an override even though the panel
// itself does nothing.
void ArpComponent::buttonClicked (juce::Button*)
{
}

void ArpComponent::comboBoxChanged (juce::ComboBox*)
{
}
