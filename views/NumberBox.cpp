/*
 * A text editor that holds a whole number within limits and tells its listeners when one is
 * accepted. Typed text is taken on Return or on loss of focus and goes through setValue, as values
 * set from code do. A refused entry is replaced by the text of the value still held.
 */
#include "views/NumberBox.h"

#include <cmath>
#include <limits>

NumberBox::NumberBox (const juce::String&)
    : juce::TextEditor (juce::String(), 0)
{
    // Length is unlimited. A sign can be typed anywhere, but only the leading number is read:
    // "12-3" gives 12.
    setInputRestrictions (0, "0123456789-+");
    setMultiLine (false, true);
    setScrollbarsShown (false);
    setReadOnly (false);
    setCaretVisible (true);
    setLookAndFeel (&customLook);
    juce::TextEditor::addListener (this);
}

NumberBox::~NumberBox()
{
    juce::TextEditor::removeListener (this);
    setLookAndFeel (nullptr);
}

// Moves the limit only; the value already held is not checked again here.
void NumberBox::setMinimum (int newMinimum)
{
    minimum = newMinimum;
}

void NumberBox::setMaximum (int newMaximum)
{
    maximum = newMaximum;
}

// Fractions are cut toward zero before the limit check, so 12.9 becomes 12. An accepted value
// notifies listeners even when it equals the old one.
void NumberBox::setValue (double newValue)
{
    // NaN, infinities and values beyond the int range are refused rather than cast,
    // which would be undefined.
    const auto inIntRange = std::isfinite (newValue)
                            && std::trunc (newValue) >= (double) std::numeric_limits<int>::min()
                            && std::trunc (newValue) <= (double) std::numeric_limits<int>::max();

    if (inIntRange)
    {
        const auto truncated = (int) std::trunc (newValue);

        if (minimum <= truncated && truncated <= maximum)
        {
            // Stored before the listeners run, so getValue gives them the new number.
            value = truncated;
            setText (juce::String (truncated), true);
            listeners.call ([this] (NumberBox::Listener& l) { l.numberBoxChanged (this); });
            return;
        }
    }

    // Refused: the old value is shown again and no listener is called.
    setText (juce::String ((int) value), true);
}

double NumberBox::getValue() const
{
    return value;
}

void NumberBox::addListener (NumberBox::Listener* listener)
{
    listeners.add (listener);
}

// Half-typed text such as a lone minus sign is left alone until the entry is finished.
void NumberBox::textEditorTextChanged (juce::TextEditor&)
{
}

void NumberBox::takeTypedText()
{
    const auto text = getText();

    // Empty text would read as 0, so it restores the held value instead.
    if (text.isEmpty())
    {
        setText (juce::String ((int) value), true);
        return;
    }

    setValue (text.getDoubleValue());
}

void NumberBox::textEditorReturnKeyPressed (juce::TextEditor&)
{
    takeTypedText();
}

void NumberBox::textEditorFocusLost (juce::TextEditor&)
{
    takeTypedText();
    setHighlightedRegion ({ 0, 0 });
}

void NumberBox::applyStandardConfiguration (NumberBox& box)
{
    box.setMultiLine (false);
    box.setReturnKeyStartsNewLine (false);
    box.setReadOnly (false);
    box.setScrollbarsShown (false);
    box.setCaretVisible (true);
    box.setPopupMenuEnabled (true);
    box.setColour (juce::TextEditor::textColourId, juce::Colour (0xffffffff));
    box.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    box.setColour (juce::TextEditor::highlightColourId, juce::Colour (0x5f00ffff));
    box.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xffbf6a6a));
    box.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xfffffcfc));
    // Changes only the displayed text; the value and the NumberBox listeners are untouched.
    box.setText (TRANS ("0"), true);
}

// The caller owns the box and must keep it; the parent only refers to it.
std::unique_ptr<NumberBox> NumberBox::createStandard (juce::Component& parent, const juce::String& name)
{
    auto box = std::make_unique<NumberBox> (name);
    parent.addAndMakeVisible (*box);
    applyStandardConfiguration (*box);
    return box;
}
