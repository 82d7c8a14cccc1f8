/*
 * Holds a panel's controls through owning pointers and receives their changes through three
 * listener bases. The constructor fills the pointers with the private make functions and the
 * destructor releases them, so outside code that keeps a raw pointer to a control must drop it
 * before the panel goes.
 */
#pragma once

#include "views/CustomLook.h"
#include "views/NumberBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The Auto Populate tool's panel: the pad and knob fill settings with their APPLY
// buttons. Its own behaviour is small: the check boxes toggle themselves and the
// start-note list and box follow each other. The tool's controller reads the
// public controls and listens to the APPLY buttons.
class AutoPolulateToolComponent : public juce::Component,
                                  public NumberBox::Listener,
                                  public juce::ComboBox::Listener,
                                  public juce::Button::Listener
{
public:
    AutoPolulateToolComponent();
    ~AutoPolulateToolComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void comboBoxChanged (juce::ComboBox* combo) override;
    void buttonClicked (juce::Button* button) override;
    void numberBoxChanged (NumberBox* box) override;

private:
    // Declared before the controls so that, as members are destroyed in reverse order, it outlives
    // them.
    CustomLook customLook;

public:
    std::unique_ptr<juce::ComboBox> knobCcOrderCombo;
    std::unique_ptr<juce::ImageButton> applyBankAButton;
    std::unique_ptr<juce::ImageButton> applyBankBButton;
    std::unique_ptr<juce::ImageButton> applyBothBanksButton;
    std::unique_ptr<juce::ImageButton> applyKnobsButton;
    std::unique_ptr<juce::ComboBox> scaleCombo;
    // The selected id is the MIDI note plus one, so a reader has to subtract 1.
    std::unique_ptr<juce::ComboBox> startNoteCombo;
    std::unique_ptr<juce::ComboBox> pcOrderCombo;
    std::unique_ptr<juce::ComboBox> padCcOrderCombo;
    std::unique_ptr<juce::ComboBox> triggerTypeCombo;
    // The check boxes are image buttons whose tick is the button's toggle state; read it with
    // getToggleState().
    std::unique_ptr<juce::ImageButton> scaleCheckBox;
    std::unique_ptr<juce::ImageButton> pcRangeCheckBox;
    std::unique_ptr<juce::ImageButton> padCcRangeCheckBox;
    std::unique_ptr<juce::ImageButton> triggerTypeCheckBox;
    std::unique_ptr<juce::ImageButton> knobCcRangeCheckBox;
    std::unique_ptr<juce::ImageButton> knobMinCheckBox;
    std::unique_ptr<juce::ImageButton> knobMaxCheckBox;
    std::unique_ptr<NumberBox> pcStartBox;
    std::unique_ptr<NumberBox> padCcStartBox;
    std::unique_ptr<NumberBox> knobCcStartBox;
    std::unique_ptr<NumberBox> knobMinBox;
    std::unique_ptr<NumberBox> knobMaxBox;
    // The same note as startNoteCombo, without the offset, from 0 to 127.
    std::unique_ptr<NumberBox> startNoteBox;

private:
    // Each make function adds the new control to the panel but leaves ownership with the returned
    // pointer.
    std::unique_ptr<juce::ComboBox> makeCombo (const juce::StringArray& items);
    std::unique_ptr<juce::ImageButton> makeImageButton (const juce::Image& normal, const juce::Image& over, const juce::Image& down);
    std::unique_ptr<juce::ImageButton> makeCheckBox();
    std::unique_ptr<NumberBox> makeNumberBox();

    bool isCheckBox (const juce::Button* button) const;

    juce::Image backgroundImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoPolulateToolComponent)
};
