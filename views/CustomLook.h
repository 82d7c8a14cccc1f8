#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Text fields and combo boxes as plain black rounded shapes, toggle buttons as
// bare outlines; everything else is V3's.
class CustomLook : public juce::LookAndFeel_V3
{
public:
    CustomLook();
    ~CustomLook() override;

    void drawToggleButton (juce::Graphics& g,
                           juce::ToggleButton& button,
                           bool isMouseOverButton,
                           bool isButtonDown) override;

    void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor&) override;

    void drawComboBox (juce::Graphics& g,
                       int width,
                       int height,
                       bool isButtonDown,
                       int buttonX,
                       int buttonY,
                       int buttonW,
                       int buttonH,
                       juce::ComboBox&) override;

    // No arrow is drawn, so the text takes the whole box instead of leaving the
    // arrow's room empty.
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

    // A caret that blinks only while its editor has the keyboard focus.
    juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLook)
};
