#pragma once

#include "views/CustomLook.h"
#include "views/PadComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// One bank of eight pads in two rows, PAD 5..8 above PAD 1..4, inside the bank's frame.
class PadBankComponent : public juce::Component,
                         public juce::ComboBox::Listener
{
public:
    // The frame image is borrowed from the owner, which outlives the bank; it may be null.
    PadBankComponent (const juce::String& bankName, juce::Image* frameImage);
    ~PadBankComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void comboBoxChanged (juce::ComboBox* comboBoxThatHasChanged) override;

    // Index 0..7 is PAD 1..PAD 8.
    juce::OwnedArray<PadComponent> pads;

private:
    juce::Image* backgroundImage = nullptr;
    juce::Image stretchedBackground; // backgroundImage at its painted size, shared by all banks
    const juce::ImagePixelData* stretchedFrom = nullptr;
    CustomLook customLook;
    std::unique_ptr<juce::Label> bankNameLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PadBankComponent)
};
