#pragma once

#include "views/NumberBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// One pad: trigger type, program change, CC and note, with a note-name list that
// follows the note number both ways.
class PadComponent : public juce::Component,
                     public NumberBox::Listener,
                     public juce::ComboBox::Listener
{
public:
    explicit PadComponent (const juce::String& padName);
    ~PadComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void comboBoxChanged (juce::ComboBox* comboBoxThatHasChanged) override;
    void numberBoxChanged (NumberBox* box) override;

    std::unique_ptr<juce::ComboBox> triggerCombo;
    std::unique_ptr<NumberBox> programChangeBox;
    std::unique_ptr<NumberBox> ccBox;
    std::unique_ptr<NumberBox> noteBox;
    std::unique_ptr<juce::Label> padLabel;
    std::unique_ptr<juce::ComboBox> noteNameCombo;

private:
    juce::Image padImage;
    juce::Image barImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PadComponent)
};
