/*
 * Checks the panel of transfer buttons as other code uses it: through its list of children. One
 * test compares order, bounds, images and click area with a table; the other attaches a listener
 * to each child and confirms that each click arrives once and in order. Clicks are triggered
 * asynchronously, so nothing is recorded until the message loop has been pumped.
 */
#include "views/HardwareControlsComponent.h"
#include "TestSupport.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
// Keeps the buttons in the order their clicks arrive, duplicates included, so one comparison can
// show missing, repeated and reordered clicks.
struct ClickRecorder : juce::Button::Listener
{
    void buttonClicked (juce::Button* button) override { clicked.add (button); }
    juce::Array<juce::Button*> clicked;
};

juce::Image image (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

TEST (HardwareControlsComponent, NineButtonsInMemberOrderAtFixedBounds)
{
    HardwareControlsComponent panel;

    struct Row
    {
        juce::ImageButton* button;
        juce::Rectangle<int> bounds;
        juce::Image normal, over, down;
    };

    // Image equality in JUCE means sharing the same pixel data, not having equal pixels. The cache
    // returns the same data for the same embedded picture, and holding the images here keeps them
    // alive for the comparison with the buttons' own.
    const auto sendNormal = image (BinaryData::send_normal_png, BinaryData::send_normal_pngSize);
    const auto sendOver = image (BinaryData::send_over_png, BinaryData::send_over_pngSize);
    const auto sendDown = image (BinaryData::send_down_png, BinaryData::send_down_pngSize);
    const auto ramNormal = image (BinaryData::send_to_ram_normal_png, BinaryData::send_to_ram_normal_pngSize);
    const auto ramOver = image (BinaryData::send_to_ram_over_png, BinaryData::send_to_ram_over_pngSize);
    const auto ramDown = image (BinaryData::send_to_ram_down_png, BinaryData::send_to_ram_down_pngSize);
    const auto getNormal = image (BinaryData::get_normal_png, BinaryData::get_normal_pngSize);
    const auto getOver = image (BinaryData::get_over_png, BinaryData::get_over_pngSize);
    const auto getDown = image (BinaryData::get_down_png, BinaryData::get_down_pngSize);

    const Row rows[] = {
        { panel.sendButton1.get(), { 14, 20, 63, 24 }, sendNormal, sendOver, sendDown },
        { panel.sendButton2.get(), { 14, 76, 63, 24 }, sendNormal, sendOver, sendDown },
        { panel.sendButton3.get(), { 14, 129, 63, 24 }, sendNormal, sendOver, sendDown },
        { panel.sendButton4.get(), { 14, 184, 63, 24 }, sendNormal, sendOver, sendDown },
        { panel.sendToRamButton.get(), { 17, 223, 120, 30 }, ramNormal, ramOver, ramDown },
        { panel.getButton1.get(), { 80, 20, 57, 24 }, getNormal, getOver, getDown },
        { panel.getButton2.get(), { 80, 76, 57, 24 }, getNormal, getOver, getDown },
        { panel.getButton3.get(), { 80, 129, 57, 24 }, getNormal, getOver, getDown },
        { panel.getButton4.get(), { 80, 184, 57, 24 }, getNormal, getOver, getDown },
    };

    // The controller walks the children by index and treats each as a button.
    ASSERT_EQ (panel.getNumChildComponents(), (int) std::size (rows));

    // The table order is the child order: four send buttons, the RAM button, then four get
    // buttons. Adding or moving a button changes the index that callers rely on.
    for (int i = 0; i < (int) std::size (rows); ++i)
    {
        SCOPED_TRACE (i);
        auto& button = *rows[i].button;
        EXPECT_EQ (panel.getChildComponent (i), &button);
        EXPECT_EQ (button.getBounds(), rows[i].bounds);
        // All nine share this name, so it cannot identify a button; use the index or the pointer.
        EXPECT_EQ (button.getName(), "new button");
        EXPECT_TRUE (button.isVisible());
        EXPECT_TRUE (button.isEnabled());
        EXPECT_FALSE (button.getClickingTogglesState());
        EXPECT_TRUE (button.getTooltip().isEmpty());
        EXPECT_EQ (button.getNormalImage(), rows[i].normal);
        EXPECT_EQ (button.getOverImage(), rows[i].over);
        EXPECT_EQ (button.getDownImage(), rows[i].down);

        // Every point of the rectangle takes clicks, transparent corners included.
        auto& component = static_cast<juce::Component&> (button);
        EXPECT_TRUE (component.hitTest (0, 0));
        EXPECT_TRUE (component.hitTest (button.getWidth() - 1, button.getHeight() - 1));
    }

    EXPECT_EQ (panel.getWidth(), 151);
    EXPECT_EQ (panel.getHeight(), 260);

    // Resizing does not move them.
    panel.setSize (300, 400);
    for (const auto& row : rows)
        EXPECT_EQ (row.button->getBounds(), row.bounds);
}

TEST (HardwareControlsComponent, AListenerOnEveryChildHearsEachClickOnce)
{
    HardwareControlsComponent panel;
    ClickRecorder recorder;

    // The cast to a reference throws if a child is not a button, so the test fails here instead of
    // skipping that child.
    for (auto* child : panel.getChildren())
        dynamic_cast<juce::Button&> (*child).addListener (&recorder);

    juce::Array<juce::Button*> expected;
    for (auto* child : panel.getChildren())
    {
        auto* button = dynamic_cast<juce::Button*> (child);
        // Posts the click and returns at once, so the whole expected list is complete before the
        // first click is delivered.
        button->triggerClick();
        expected.add (button);
    }

    tavlo::test::pump();
    EXPECT_EQ (recorder.clicked, expected);

    // A click must leave no toggle state behind, since these buttons act once and do not switch
    // anything.
    for (auto* child : panel.getChildren())
        EXPECT_FALSE (dynamic_cast<juce::Button&> (*child).getToggleState());
}
