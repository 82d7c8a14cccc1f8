/*
 * Checks an ArpComponent's children, number ranges, list items, button and notifications, building
 * a new one for each test. The combo boxes already show their first item after construction, but
 * the matching notifications are still queued. Tests about delivery therefore add a listener first
 * and then call pump to let the message loop run. combosOf fixes the order in which those first
 * notifications are expected.
 */
#include "views/ArpComponent.h"
#include "TestSupport.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
struct CountingComboListener : juce::ComboBox::Listener
{
    // Records the sender rather than just a count, so a test can check order and duplicates as
    // well.
    void comboBoxChanged (juce::ComboBox* combo) override { calls.add (combo); }
    juce::Array<juce::ComboBox*> calls;
};

// The order matters, because a test compares the whole array with the recorded calls. It matches
// the order in which the combo boxes stand among the view's children.
juce::Array<juce::ComboBox*> combosOf (const ArpComponent& arp)
{
    return { arp.timeDivisionCombo.get(), arp.clockCombo.get(), arp.latchCombo.get(), arp.modeCombo.get(), arp.swingCombo.get() };
}
} // namespace

TEST (ArpComponent, ChildrenInCreationOrderAtTheirBounds)
{
    ArpComponent arp;

    struct Row
    {
        juce::Component* child;
        juce::Rectangle<int> bounds;
    };

    const Row rows[] = {
        { arp.onOffButton.get(), { 300, 13, 79, 24 } },
        { arp.tempoTapsBox.get(), { 344, 47, 62, 15 } },
        { arp.tempoBox.get(), { 67, 20, 62, 15 } },
        { arp.octaveBox.get(), { 196, 21, 62, 15 } },
        { arp.timeDivisionCombo.get(), { 67, 46, 62, 15 } },
        { arp.clockCombo.get(), { 344, 73, 62, 15 } },
        { arp.latchCombo.get(), { 196, 74, 62, 15 } },
        { arp.modeCombo.get(), { 196, 47, 62, 15 } },
        { arp.swingCombo.get(), { 67, 74, 62, 15 } },
    };

    // Stops here on a wrong count, so a missing or extra child is reported once and not as a
    // mismatch in each later row.
    ASSERT_EQ (arp.getNumChildComponents(), (int) std::size (rows));

    // The child index is also the drawing order in JUCE, with later children on top.
    for (int i = 0; i < (int) std::size (rows); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (arp.getChildComponent (i), rows[i].child);
        EXPECT_EQ (rows[i].child->getBounds(), rows[i].bounds);
        EXPECT_TRUE (rows[i].child->isVisible());
    }

    EXPECT_EQ (arp.getWidth(), 416);
    EXPECT_EQ (arp.getHeight(), 108);
    // Compares addresses, so an equal but separate look object would fail.
    EXPECT_EQ (&arp.getLookAndFeel(), &arp.customLook);
    EXPECT_EQ (&arp.swingCombo->getLookAndFeel(), &arp.customLook);
}

TEST (ArpComponent, NumberBoxesStartInsideTheirRanges)
{
    ArpComponent arp;

    struct Row
    {
        NumberBox* box;
        int minimum, maximum, initial;
    };

    const Row rows[] = {
        { arp.tempoBox.get(), 30, 240, 120 },
        { arp.tempoTapsBox.get(), 2, 4, 3 },
        { arp.octaveBox.get(), 1, 4, 1 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.initial);
        EXPECT_EQ (row.box->getValue(), row.initial);
        EXPECT_EQ (row.box->getText(), juce::String (row.initial));
        EXPECT_TRUE (row.box->isVisible());

        // A value outside the range is dropped, not clamped. For the tempo row 29 and 241 both
        // leave 120 in place, while the limits 30 and 240 are accepted. The refusals come first
        // because they are compared with the initial value.
        row.box->setValue (row.minimum - 1);
        EXPECT_EQ (row.box->getValue(), row.initial);
        row.box->setValue (row.maximum + 1);
        EXPECT_EQ (row.box->getValue(), row.initial);
        row.box->setValue (row.minimum);
        EXPECT_EQ (row.box->getValue(), row.minimum);
        row.box->setValue (row.maximum);
        EXPECT_EQ (row.box->getValue(), row.maximum);
    }
}

TEST (ArpComponent, ComboItemsAndFirstSelection)
{
    ArpComponent arp;

    struct Row
    {
        juce::ComboBox* combo;
        juce::StringArray items;
    };

    // Item texts are compared exactly, so the trailing space in "OFF " counts.
    const Row rows[] = {
        { arp.timeDivisionCombo.get(), { "1/4", "1/4T", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/32T" } },
        { arp.clockCombo.get(), { "Internal", "External" } },
        { arp.latchCombo.get(), { "OFF ", "ON" } },
        { arp.modeCombo.get(), { "UP", "DOWN", "EXCLUSIVE", "INCLUSIVE", "ORDER", "RANDOM" } },
        { arp.swingCombo.get(), { "50%", "55%", "57%", "59%", "61%", "64%" } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.items[0]);
        auto& combo = *row.combo;
        ASSERT_EQ (combo.getNumItems(), row.items.size());

        for (int i = 0; i < row.items.size(); ++i)
        {
            EXPECT_EQ (combo.getItemText (i), row.items[i]);
            // Ids start at 1 because JUCE keeps 0 for "nothing selected".
            EXPECT_EQ (combo.getItemId (i), i + 1);
        }

        // The first item shows at once, before any notification is delivered.
        EXPECT_EQ (combo.getSelectedId(), 1);
        EXPECT_EQ (combo.getText(), row.items[0]);
        EXPECT_EQ (combo.getName(), "new combo box");
        EXPECT_FALSE (combo.isTextEditable());
        EXPECT_EQ (combo.getJustificationType(), juce::Justification (juce::Justification::centredLeft));
        EXPECT_EQ (combo.getTextWhenNothingSelected(), juce::String());
        EXPECT_EQ (combo.getTextWhenNoChoicesAvailable(), "(no choices)");
        EXPECT_EQ (combo.findColour (juce::ComboBox::backgroundColourId), juce::Colours::black);
        EXPECT_EQ (combo.findColour (juce::ComboBox::textColourId), juce::Colours::white);
    }
}

TEST (ArpComponent, ALateListenerHearsEachFirstSelectionOnceFromTheLoop)
{
    ArpComponent arp;
    CountingComboListener controller;

    for (auto* combo : combosOf (arp))
        combo->addListener (&controller);

    // Nothing has been delivered yet, which is why a listener added after construction still
    // misses no first selection.
    EXPECT_TRUE (controller.calls.isEmpty());
    tavlo::test::pump();
    // Array equality checks number and order together: five calls, one for each combo box.
    EXPECT_EQ (controller.calls, combosOf (arp));

    // Choosing the current item again notifies nobody; a new one notifies once.
    controller.calls.clear();
    // Id 1 is already selected, so even an explicit request to notify has no change to report.
    arp.swingCombo->setSelectedId (1, juce::sendNotificationAsync);
    tavlo::test::pump();
    EXPECT_TRUE (controller.calls.isEmpty());

    // Id 5 is the item at index 4, "61%".
    arp.swingCombo->setSelectedId (5, juce::sendNotificationAsync);
    tavlo::test::pump();
    ASSERT_EQ (controller.calls.size(), 1);
    EXPECT_EQ (controller.calls[0], arp.swingCombo.get());
    EXPECT_EQ (arp.swingCombo->getText(), "61%");
}

TEST (ArpComponent, OnOffButtonDoesNotToggleItself)
{
    ArpComponent arp;
    auto& button = *arp.onOffButton;

    EXPECT_EQ (button.getName(), "new button");
    EXPECT_FALSE (button.getClickingTogglesState());
    EXPECT_FALSE (button.getToggleState());

    // triggerClick only posts the click, so the state is worth checking only after pump has run.
    button.triggerClick();
    tavlo::test::pump();
    EXPECT_FALSE (button.getToggleState());

    const auto dark = juce::ImageCache::getFromMemory (BinaryData::arp_on_off_dark_png, BinaryData::arp_on_off_dark_pngSize);
    const auto lit = juce::ImageCache::getFromMemory (BinaryData::arp_on_off_lit_png, BinaryData::arp_on_off_lit_pngSize);
    // Equality of juce::Image means shared pixel data, not equal content. It works here because
    // the image cache hands back the same image for the same embedded data.
    EXPECT_EQ (button.getNormalImage(), dark);
    EXPECT_EQ (button.getOverImage(), dark);
    EXPECT_EQ (button.getDownImage(), lit);
    // hitTest is public in juce::Component, and the virtual call still reaches the button's own
    // version. The top left pixel must count as part of the button.
    EXPECT_TRUE (static_cast<juce::Component&> (button).hitTest (0, 0));
}

TEST (ArpComponent, DestroyedWithNotificationsPending)
{
    CountingComboListener controller;
    {
        // The inner scope destroys the view while its first notifications are still queued; the
        // listener outlives it.
        ArpComponent arp;
        arp.modeCombo->addListener (&controller);
    }
    // Gives any leftover message its chance to run. None may touch the destroyed combo box or
    // reach the listener.
    tavlo::test::pump();
    EXPECT_TRUE (controller.calls.isEmpty());
}
