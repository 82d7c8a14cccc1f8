#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The transfer buttons: SEND and GET for each stored program, SEND TO RAM below.
// The controller walks the children by index, so the nine buttons are the only ones.
class HardwareControlsComponent : public juce::Component
{
public:
    HardwareControlsComponent();
    ~HardwareControlsComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::unique_ptr<juce::ImageButton> sendButton1;
    std::unique_ptr<juce::ImageButton> sendButton2;
    std::unique_ptr<juce::ImageButton> sendButton3;
    std::unique_ptr<juce::ImageButton> sendButton4;
    std::unique_ptr<juce::ImageButton> sendToRamButton;
    std::unique_ptr<juce::ImageButton> getButton1;
    std::unique_ptr<juce::ImageButton> getButton2;
    std::unique_ptr<juce::ImageButton> getButton3;
    std::unique_ptr<juce::ImageButton> getButton4;
    juce::Image backgroundImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HardwareControlsComponent)
};
