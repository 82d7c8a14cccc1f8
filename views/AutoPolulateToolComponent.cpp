/*
 * Creates, places and paints the controls of a fill panel, with the pad settings on the left and
 * the knob settings on the right. The make functions create a control and add it to the panel; the
 * constructor then sets ranges, fills the note list and selects first entries before setSize()
 * runs resized(). After that the callbacks maintain two things: the toggle state of the check
 * boxes, and the starting note, which the number box holds as the note itself and the list as note
 * + 1. Changes to the other controls have no effect in this class.
 */
#include "views/AutoPolulateToolComponent.h"

#include "views/PanelCombo.h"
#include "views/TavloFonts.h"

#include <BinaryData.h>
#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
// Images come from JUCE's shared cache, so the seven check boxes, which ask for the same two
// pictures, need not decode them again while the cache holds them.
juce::Image artwork (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// Shared by the three order lists. The text is kept untranslated because this constant is built
// before the application starts; makeCombo() translates it when a list is filled.
const juce::StringArray orderItems { "ASCENDING", "DESCENDING" };

struct Caption
{
    const char* text;
    juce::Rectangle<int> area;
};

// Pixel areas measured against the 633 by 268 background. They have to move together with the
// control bounds in resized(), which are separate numbers.
const Caption captions[] = {
    { "Set scale", { 53, 85, 48, 11 } },
    { "starting with note", { 53, 101, 112, 11 } },
    { "PC range starting at", { 53, 136, 115, 11 } },
    { "with values", { 53, 154, 64, 11 } },
    { "CC range starting at", { 53, 181, 115, 11 } },
    { "with values", { 53, 197, 64, 11 } },
    { "Set CC Type", { 53, 223, 80, 11 } },
    { "CC range starting at", { 434, 92, 110, 11 } },
    { "with values", { 434, 109, 64, 11 } },
    { "Set all MIN to", { 434, 148, 80, 11 } },
    { "Set all MAX to", { 434, 180, 80, 11 } },
};
} // namespace

AutoPolulateToolComponent::AutoPolulateToolComponent()
{
    knobCcOrderCombo = makeCombo (orderItems);

    applyBankAButton = makeImageButton (artwork (BinaryData::autopop_apply_bank_a_normal_png, BinaryData::autopop_apply_bank_a_normal_pngSize),
                                        artwork (BinaryData::autopop_apply_bank_a_over_png, BinaryData::autopop_apply_bank_a_over_pngSize),
                                        artwork (BinaryData::autopop_apply_bank_a_down_png, BinaryData::autopop_apply_bank_a_down_pngSize));
    applyBankBButton = makeImageButton (artwork (BinaryData::autopop_apply_bank_b_normal_png, BinaryData::autopop_apply_bank_b_normal_pngSize),
                                        artwork (BinaryData::autopop_apply_bank_b_over_png, BinaryData::autopop_apply_bank_b_over_pngSize),
                                        artwork (BinaryData::autopop_apply_bank_b_down_png, BinaryData::autopop_apply_bank_b_down_pngSize));

    // Both banks have one image for hovering and pressing.
    const auto bothOverDown = artwork (BinaryData::autopop_apply_a_and_b_over_down_png, BinaryData::autopop_apply_a_and_b_over_down_pngSize);
    applyBothBanksButton = makeImageButton (artwork (BinaryData::autopop_apply_a_and_b_normal_png, BinaryData::autopop_apply_a_and_b_normal_pngSize),
                                            bothOverDown,
                                            bothOverDown);
    applyKnobsButton = makeImageButton (artwork (BinaryData::autopop_apply_knobs_normal_png, BinaryData::autopop_apply_knobs_normal_pngSize),
                                        artwork (BinaryData::autopop_apply_knobs_over_png, BinaryData::autopop_apply_knobs_over_pngSize),
                                        artwork (BinaryData::autopop_apply_knobs_down_png, BinaryData::autopop_apply_knobs_down_pngSize));

    // Ids follow the position in this list, from 1 for CHROMATIC UP to 11 for LOCRIAN, so
    // inserting or reordering entries changes the id that a reader of the selection gets.
    scaleCombo = makeCombo ({ "CHROMATIC UP", "CHROMATIC DOWN", "MAJOR", "MINOR", "HARMONIC MINOR", "MELODIC MINOR", "DORIAN", "PHRYGIAN", "LYDIAN", "MIXOLYDIAN", "LOCRIAN" });
    startNoteCombo = makeCombo ({}); // filled below, once its box is set up
    pcOrderCombo = makeCombo (orderItems);
    padCcOrderCombo = makeCombo (orderItems);
    triggerTypeCombo = makeCombo ({ "MOMENTARY", "TOGGLE" });

    scaleCheckBox = makeCheckBox();
    pcRangeCheckBox = makeCheckBox();
    padCcRangeCheckBox = makeCheckBox();
    triggerTypeCheckBox = makeCheckBox();
    knobCcRangeCheckBox = makeCheckBox();
    knobMinCheckBox = makeCheckBox();
    knobMaxCheckBox = makeCheckBox();

    pcStartBox = makeNumberBox();
    padCcStartBox = makeNumberBox();
    knobCcStartBox = makeNumberBox();
    knobMinBox = makeNumberBox();
    knobMaxBox = makeNumberBox();
    startNoteBox = makeNumberBox();

    backgroundImage = artwork (BinaryData::autopop_background_png, BinaryData::autopop_background_pngSize);

    for (auto* box : { pcStartBox.get(), padCcStartBox.get(), knobCcStartBox.get(), knobMinBox.get(), knobMaxBox.get(), startNoteBox.get() })
    {
        box->setMinimum (0);
        box->setMaximum (127);
        box->setValue (0);
    }

    // Only now, so that the first values above notify nobody.
    startNoteBox->addListener (this);

    // The id is the note plus one because JUCE reserves id 0 for "nothing selected". With sharps,
    // octave numbers and middle C as octave 4, note 0 is listed as C-1 with id 1, note 60 as C4
    // with id 61 and note 127 as G9 with id 128.
    for (int note = 0; note < 128; ++note)
        startNoteCombo->addItem (juce::MidiMessage::getMidiNoteName (note, true, true, 4), note + 1);

    // The notifications arrive later, from the message loop. The one for the start-note list then
    // sets its box to 1 - 1 = 0, the value the box was given above.
    for (auto* combo : { startNoteCombo.get(), scaleCombo.get(), padCcOrderCombo.get(), triggerTypeCombo.get(), pcOrderCombo.get(), knobCcOrderCombo.get() })
        combo->setSelectedId (1, juce::sendNotificationAsync);

    for (auto* combo : { knobCcOrderCombo.get(), scaleCombo.get(), startNoteCombo.get(), pcOrderCombo.get(), padCcOrderCombo.get(), triggerTypeCombo.get() })
    {
        combo->setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);
        combo->setColour (juce::ComboBox::textColourId, juce::Colours::white);
    }

    setLookAndFeel (&customLook);
    setSize (633, 268);
}

AutoPolulateToolComponent::~AutoPolulateToolComponent()
{
    // The look is a member and goes before the Component base does, so it is detached while both
    // still exist.
    setLookAndFeel (nullptr);

    knobCcOrderCombo.reset();
    applyBankAButton.reset();
    applyBankBButton.reset();
    applyBothBanksButton.reset();
    applyKnobsButton.reset();
    scaleCombo.reset();
    startNoteCombo.reset();
    pcOrderCombo.reset();
    padCcOrderCombo.reset();
    triggerTypeCombo.reset();
    scaleCheckBox.reset();
    pcRangeCheckBox.reset();
    padCcRangeCheckBox.reset();
    triggerTypeCheckBox.reset();
    knobCcRangeCheckBox.reset();
    knobMinCheckBox.reset();
    knobMaxCheckBox.reset();
    pcStartBox.reset();
    padCcStartBox.reset();
    knobCcStartBox.reset();
    knobMinBox.reset();
    knobMaxBox.reset();
    startNoteBox.reset();
}

// Fills a list with translated items and makes the panel its listener. An empty item array is
// allowed and gives a list without entries, which the caller can fill later. The caller owns the
// result; the panel only shows it.
std::unique_ptr<juce::ComboBox> AutoPolulateToolComponent::makeCombo (const juce::StringArray& items)
{
    auto combo = PanelCombo::makeBox ("new combo box");
    addAndMakeVisible (*combo);
    combo->setEditableText (false);
    combo->setJustificationType (juce::Justification::centredLeft);
    combo->setTextWhenNothingSelected (juce::String());
    combo->setTextWhenNoChoicesAvailable (TRANS ("(no choices)"));

    // Ids start at 1, as 0 would mean no selection: ASCENDING gets 1 and DESCENDING gets 2.
    for (int i = 0; i < items.size(); ++i)
        combo->addItem (juce::translate (items[i]), i + 1);

    combo->addListener (this);
    return combo;
}

std::unique_ptr<juce::ImageButton> AutoPolulateToolComponent::makeImageButton (const juce::Image& normal,
                                                                               const juce::Image& over,
                                                                               const juce::Image& down)
{
    auto button = std::make_unique<juce::ImageButton> ("new button");
    addAndMakeVisible (*button);
    button->addListener (this);

    const juce::Colour noOverlay (0x00000000);
    // The first flag keeps the button from taking the image's size, so the bounds set in resized()
    // decide; the next two scale the image to those bounds and keep its proportions. The colours
    // are fully transparent, so no tint is laid over the images, and the 0.0 threshold makes the
    // whole rectangle clickable.
    button->setImages (false, true, true, normal, 1.0f, noOverlay, over, 1.0f, noOverlay, down, 1.0f, noOverlay, 0.0f);
    return button;
}

std::unique_ptr<juce::ImageButton> AutoPolulateToolComponent::makeCheckBox()
{
    // Without an over image the button shows the normal one under the mouse; the
    // down image also stands for the ticked state.
    return makeImageButton (artwork (BinaryData::autopop_check_empty_png, BinaryData::autopop_check_empty_pngSize),
                            juce::Image(),
                            artwork (BinaryData::autopop_check_crossed_png, BinaryData::autopop_check_crossed_pngSize));
}

// Adds no listener, unlike the other make functions. The constructor registers the panel on
// startNoteBox alone, so another box that should trigger numberBoxChanged() needs its own
// addListener() call.
std::unique_ptr<NumberBox> AutoPolulateToolComponent::makeNumberBox()
{
    // All six boxes get this same name, so they can be told apart only by pointer.
    auto box = std::make_unique<NumberBox> ("Program Change Value");
    addAndMakeVisible (*box);
    NumberBox::applyStandardConfiguration (*box);
    return box;
}

// Separates the check boxes from the APPLY buttons, which are the same type and share one click
// callback. A new check box has to be added to this list, or clicking it will not change its tick.
bool AutoPolulateToolComponent::isCheckBox (const juce::Button* button) const
{
    for (auto* checkBox : { scaleCheckBox.get(), pcRangeCheckBox.get(), padCcRangeCheckBox.get(), triggerTypeCheckBox.get(), knobCcRangeCheckBox.get(), knobMinCheckBox.get(), knobMaxCheckBox.get() })
        if (button == checkBox)
            return true;

    return false;
}

void AutoPolulateToolComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::white);

    g.setColour (juce::Colours::black);
    g.drawImage (backgroundImage, 0, 0, 633, 268, 0, 0, backgroundImage.getWidth(), backgroundImage.getHeight());

    g.setFont (TavloFonts::helvetica (18.8f, juce::Font::bold));
    g.drawText (TRANS ("PADS"), 94, 48, 59, 30, juce::Justification::centred, true);
    g.drawText (TRANS ("KNOBS"), 470, 48, 75, 30, juce::Justification::centred, true);

    g.setFont (juce::Font (13.0f, juce::Font::plain));

    // The captions take the plain 13-point font and the black colour set above, so these calls
    // must stay before the loop.
    for (const auto& caption : captions)
        g.drawText (juce::translate (caption.text), caption.area, juce::Justification::centredLeft, true);
}

void AutoPolulateToolComponent::resized()
{
    knobCcOrderCombo->setBounds (517, 108, 83, 14);
    applyBankAButton->setBounds (246, 88, 131, 26);
    applyBankBButton->setBounds (246, 144, 131, 26);
    applyBothBanksButton->setBounds (246, 200, 131, 26);
    applyKnobsButton->setBounds (446, 209, 131, 26);
    scaleCombo->setBounds (128, 84, 104, 14);
    startNoteCombo->setBounds (152, 100, 40, 14);
    pcOrderCombo->setBounds (143, 154, 88, 14);
    padCcOrderCombo->setBounds (143, 196, 88, 14);
    triggerTypeCombo->setBounds (143, 222, 88, 14);
    scaleCheckBox->setBounds (28, 90, 18, 17);
    pcRangeCheckBox->setBounds (28, 143, 18, 17);
    padCcRangeCheckBox->setBounds (28, 186, 18, 17);
    triggerTypeCheckBox->setBounds (28, 220, 18, 17);
    knobCcRangeCheckBox->setBounds (408, 96, 18, 17);
    knobMinCheckBox->setBounds (408, 147, 18, 17);
    knobMaxCheckBox->setBounds (408, 179, 18, 17);
    pcStartBox->setBounds (188, 135, 43, 15);
    padCcStartBox->setBounds (187, 179, 43, 15);
    knobCcStartBox->setBounds (558, 92, 43, 15);
    knobMinBox->setBounds (560, 146, 43, 15);
    knobMaxBox->setBounds (560, 178, 43, 15);
    startNoteBox->setBounds (196, 99, 36, 15);
}

// Turns the list's id back into a note: id 61 puts 60 in the box. Only the start-note list matters
// here, although every list made by makeCombo() reports to this method.
void AutoPolulateToolComponent::comboBoxChanged (juce::ComboBox* combo)
{
    if (combo == startNoteCombo.get())
        startNoteBox->setValue (startNoteCombo->getSelectedId() - 1);
}

// An image button does not toggle on a click by default, so the tick is flipped here. It is done
// without a notification because the click itself is already being reported to the listeners. The
// APPLY buttons fall through unchanged.
void AutoPolulateToolComponent::buttonClicked (juce::Button* button)
{
    if (isCheckBox (button))
        button->setToggleState (! button->getToggleState(), juce::dontSendNotification);
}

void AutoPolulateToolComponent::numberBoxChanged (NumberBox* box)
{
    // The opposite direction of comboBoxChanged(): a box value of 60 selects id 61, and the cast
    // drops any fraction. JUCE sends no change message when the selected id and text stay the
    // same, so the two controls do not keep triggering each other.
    if (box == startNoteBox.get())
        startNoteCombo->setSelectedId ((int) box->getValue() + 1, juce::sendNotificationAsync);
}
