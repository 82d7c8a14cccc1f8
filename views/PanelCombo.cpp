/*
 * Makes the panels' combo boxes, with a subclass that remembers what its text label was last built
 * from. Each look-and-feel or colour notification compares that record with the present state and
 * passes to the base class only when something differs. The subclass stays private to this code,
 * so callers handle a plain juce::ComboBox.
 */
#include "views/PanelCombo.h"

namespace
{
class PanelComboBox : public juce::ComboBox
{
public:
    using juce::ComboBox::ComboBox;

    // colourChanged and parentHierarchyChanged come here too.
    void lookAndFeelChanged() override
    {
        auto& look = getLookAndFeel();
        const auto text = findColour (textColourId);
        const auto highlight = findColour (juce::TextEditor::highlightColourId);

        if (labelMade && madeWith.get() == &look && madeText == text && madeHighlight == highlight)
            return;

        juce::ComboBox::lookAndFeelChanged();
        madeWith = &look;
        madeText = text;
        madeHighlight = highlight;
        labelMade = true;
    }

private:
    // The base constructor makes the first label without this class.
    bool labelMade = false;
    // Becomes null when the look-and-feel is deleted, so a new one created at the same address is
    // not mistaken for the old.
    juce::WeakReference<juce::LookAndFeel> madeWith;
    juce::Colour madeText, madeHighlight;
};
} // namespace

namespace PanelCombo
{
std::unique_ptr<juce::ComboBox> makeBox (const juce::String& componentName)
{
    return std::make_unique<PanelComboBox> (componentName);
}

// The caller owns the box; the owner component only refers to it as a child.
std::unique_ptr<juce::ComboBox> create (juce::Component& owner,
                                        juce::ComboBox::Listener& listener,
                                        const juce::String& componentName,
                                        const juce::StringArray& items)
{
    auto combo = makeBox (componentName);
    owner.addAndMakeVisible (*combo);
    combo->setEditableText (false);
    combo->setJustificationType (juce::Justification::centredLeft);
    combo->setTextWhenNothingSelected ({});
    combo->setTextWhenNoChoicesAvailable (TRANS ("(no choices)"));

    int id = 1;
    for (const auto& item : items)
        combo->addItem (TRANS (item), id++);

    // The box keeps a bare pointer, so the listener must outlive it or be removed first.
    combo->addListener (&listener);
    return combo;
}

void setColours (juce::ComboBox& combo)
{
    combo.setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);
    combo.setColour (juce::ComboBox::textColourId, juce::Colours::white);
}
} // namespace PanelCombo
