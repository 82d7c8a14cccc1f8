#pragma once

#include "views/CustomLook.h"
#include "views/NumberBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The arpeggiator settings of a program. The panel only shows the controls; the
// window's controller listens to them and gives them their meaning.
class ArpComponent : public juce::Component,
                     public juce::Button::Listener,
                     public juce::ComboBox::Listener
{
public:
    ArpComponent();
    ~ArpComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* comboBoxThatHasChanged) override;

    CustomLook customLook;
    std::unique_ptr<juce::ImageButton> onOffButton;
    std::unique_ptr<NumberBox> tempoTapsBox;
    std::unique_ptr<NumberBox> tempoBox;
    std::unique_ptr<NumberBox> octaveBox;
    std::unique_ptr<juce::ComboBox> timeDivisionCombo;
    std::unique_ptr<juce::ComboBox> clockCombo;
    std::unique_ptr<juce::ComboBox> latchCombo;
    std::unique_ptr<juce::ComboBox> modeCombo;
    std::unique_ptr<juce::ComboBox> swingCombo;
    juce::Image backgroundImage;

private:
    // The five combo boxes in member order.
    juce::Array<juce::ComboBox*> combos() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpComponent)
};
