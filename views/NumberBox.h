#pragma once

#include "views/CustomLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A single-line integer field with a range. A value inside the range is stored,
// shown and reported at once; anything else is refused and the old value shown again.
class NumberBox : public juce::TextEditor,
                  public juce::TextEditor::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void numberBoxChanged (NumberBox* box) = 0;
    };

    explicit NumberBox (const juce::String& name);
    ~NumberBox() override;

    void setMinimum (int newMinimum);
    void setMaximum (int newMaximum);
    void setValue (double newValue);
    double getValue() const;

    // Hides juce::TextEditor::addListener: outsiders register for values, not text.
    void addListener (NumberBox::Listener* listener);

    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    // The configuration every panel gives its boxes before their range and value.
    static void applyStandardConfiguration (NumberBox& box);

    // Creates a box, adds it visible to the parent and gives it the standard configuration.
    static std::unique_ptr<NumberBox> createStandard (juce::Component& parent, const juce::String& name);

private:
    void takeTypedText();

    juce::ListenerList<NumberBox::Listener> listeners;
    double minimum = 0.0;
    double maximum = 0.0;
    double value = 0.0;
    CustomLook customLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NumberBox)
};
