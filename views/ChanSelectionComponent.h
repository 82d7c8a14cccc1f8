/*
 * Declares a small strip that owns two public number boxes, which the constructor creates and
 * outside code can read or set directly.
 */
#pragma once

#include "views/NumberBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The strip with the program's two MIDI channels.
class ChanSelectionComponent : public juce::Component
{
public:
    ChanSelectionComponent();
    ~ChanSelectionComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::unique_ptr<NumberBox> padChannelBox;
    std::unique_ptr<NumberBox> keybedControlsChannelBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChanSelectionComponent)
};
