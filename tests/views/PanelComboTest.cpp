/*
 * Pins down when a combo box made by PanelCombo keeps its inner label and when it gets a new one.
 * Each test builds a Panel, whose constructor marks the label, then changes a look-and-feel or
 * colour and reads the mark, colours or text back through labelOf. The mark lives in the label's
 * own properties, so it disappears together with a replaced label.
 */
#include "views/CustomLook.h"
#include "views/PanelCombo.h"

#include <gtest/gtest.h>

namespace
{
juce::Label* labelOf (juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

// Marks the box's current label: a remade label does not carry the mark.
void markLabel (juce::ComboBox& box)
{
    labelOf (box)->getProperties().set ("first", true);
}

bool labelIsTheMarkedOne (juce::ComboBox& box)
{
    return labelOf (box)->getProperties().contains ("first");
}

// A box as the panels hold theirs: under the panel's own look-and-feel.
struct Panel : juce::Component
{
    Panel()
    {
        // The look is set before the box is added, and marking comes last, so the label that the
        // finished setup leaves is the one marked.
        setLookAndFeel (&look);
        addAndMakeVisible (*box);
        PanelCombo::setColours (*box);
        box->setBounds (0, 0, 84, 14);
        markLabel (*box);
    }

    // The look member is destroyed before the Component base, so the panel must let go of it here.
    ~Panel() override { setLookAndFeel (nullptr); }

    CustomLook look;
    std::unique_ptr<juce::ComboBox> box = PanelCombo::makeBox ("box");
};
} // namespace

TEST (PanelCombo, ADefaultLookChangeLeavesTheLabelOfABoxUnderItsPanelsLook)
{
    Panel panel;
    auto& before = juce::LookAndFeel::getDefaultLookAndFeel();
    juce::LookAndFeel_V3 newDefault;

    // What a new editor window does to every open one.
    juce::LookAndFeel::setDefaultLookAndFeel (&newDefault);
    panel.sendLookAndFeelChange();
    // Restored before newDefault goes out of scope, since the default is only a pointer to it.
    juce::LookAndFeel::setDefaultLookAndFeel (&before);

    EXPECT_TRUE (labelIsTheMarkedOne (*panel.box));
    EXPECT_EQ (labelOf (*panel.box)->findColour (juce::Label::textColourId), juce::Colours::white);
}

TEST (PanelCombo, TheLabelFollowsTheBoxsColoursAndItsOwnLook)
{
    Panel panel;

    panel.box->setColour (juce::ComboBox::textColourId, juce::Colours::red);
    EXPECT_EQ (labelOf (*panel.box)->findColour (juce::Label::textColourId), juce::Colours::red);
    EXPECT_EQ (labelOf (*panel.box)->findColour (juce::TextEditor::textColourId), juce::Colours::red);

    markLabel (*panel.box);
    juce::LookAndFeel_V3 boxLook;
    panel.box->setLookAndFeel (&boxLook);
    EXPECT_FALSE (labelIsTheMarkedOne (*panel.box));
    EXPECT_EQ (labelOf (*panel.box)->findColour (juce::Label::textColourId), juce::Colours::red);

    // The remade label has no mark, so it needs one before the next change can be detected.
    markLabel (*panel.box);
    // Besides being the change under test, this detaches boxLook, which is destroyed before the
    // panel.
    panel.box->setLookAndFeel (nullptr);
    EXPECT_FALSE (labelIsTheMarkedOne (*panel.box));
}

TEST (PanelCombo, TheLabelKeepsTheSelectedTextThroughARemake)
{
    Panel panel;
    panel.box->addItem ("one", 1);
    panel.box->addItem ("two", 2);
    panel.box->setSelectedId (2, juce::dontSendNotification);

    juce::LookAndFeel_V3 boxLook;
    panel.box->setLookAndFeel (&boxLook);
    EXPECT_EQ (labelOf (*panel.box)->getText(), "two");
    panel.box->setLookAndFeel (nullptr);
}
