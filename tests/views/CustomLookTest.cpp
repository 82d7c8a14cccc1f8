/*
 * Draws the custom look and the number box into software images and checks single pixels, so the
 * tests pin shape and colour rather than calls. The drawing tests start from a fully transparent
 * image, which makes untouched pixels recognisable by an alpha of 0. The last test needs a real
 * window: it puts two number boxes in it, gives each the focus in turn, and samples both carets
 * while pumping the message loop. Its helpers find the caret, wait for the focus and gather the
 * samples, leaving out moments when another window holds the focus.
 */
#include "views/CustomLook.h"
#include "views/NumberBox.h"

#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The image starts cleared, so a pixel the look never touches keeps alpha 0. The software type
// keeps the pixels in memory, where getPixelAt reads them directly.
juce::Image blank (int width, int height)
{
    return juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}

// The size comes from the first image alone, so pass two images of the same size; a larger second
// one would have its extra pixels ignored.
bool sameImages (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

TEST (CustomLook, ComboBoxIsAPlainBlackRoundedShapeInEveryState)
{
    CustomLook look;
    juce::ComboBox combo;
    combo.setSize (84, 14);

    // The arguments after the pressed flag are the arrow button's rectangle: x 60 to 84 over the
    // full height, so the arrow would fall inside the area checked below.
    auto draw = [&] (bool down)
    {
        auto image = blank (84, 14);
        juce::Graphics g (image);
        look.drawComboBox (g, 84, 14, down, 60, 0, 24, 14, combo);
        return image;
    };

    const auto released = draw (false);
    EXPECT_TRUE (sameImages (released, draw (true)));

    // Black across the whole width, the arrow's corner included; clear outside the rounded ends.
    for (int x = 7; x < 77; ++x)
        for (int y = 1; y < 13; ++y)
            ASSERT_EQ (released.getPixelAt (x, y).getARGB(), 0xff000000) << x << "," << y;

    // At height 14 the ends have a radius of about 7. The opposite corners lie outside those
    // curves, and the loop above keeps 7 pixels away from either end for the same reason.
    EXPECT_EQ (released.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (released.getPixelAt (83, 13).getAlpha(), 0);
}

TEST (CustomLook, NumberBoxIsABlackShapeWithSemicircularEnds)
{
    NumberBox box ("x");
    NumberBox::applyStandardConfiguration (box);
    box.setSize (39, 15);
    // An empty text keeps digits from being drawn over the middle pixel, which must be pure black
    // below.
    box.setText ({}, false);

    const auto image = tavlo::test::render (box);

    EXPECT_EQ (image.getPixelAt (19, 7).getARGB(), 0xff000000);
    // The leftmost column at mid-height is where the curve touches the edge. Antialiasing may thin
    // it a little, so the check asks for nearly opaque instead of 255.
    EXPECT_GT (image.getPixelAt (0, 7).getAlpha(), 200);

    // Corners are clear well inside a radius of 7.5, which only fully rounded ends give.
    for (auto [x, y] : { std::pair { 1, 1 }, { 37, 1 }, { 1, 13 }, { 37, 13 }, { 0, 3 }, { 38, 11 } })
        EXPECT_LT (image.getPixelAt (x, y).getAlpha(), 40) << x << "," << y;

    // No outline: the top and bottom edges are as black as the middle.
    EXPECT_EQ (image.getPixelAt (19, 0).getARGB(), 0xff000000);
    EXPECT_EQ (image.getPixelAt (19, 14).getARGB(), 0xff000000);
}

TEST (CustomLook, TextEditorOutlineIsNeverDrawn)
{
    CustomLook look;
    juce::TextEditor editor;
    editor.setSize (40, 15);
    // Red for both the plain and the focused outline makes any stroke visible, whichever colour
    // the look might pick.
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::red);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::red);

    auto image = blank (40, 15);
    {
        juce::Graphics g (image);
        look.drawTextEditorOutline (g, 40, 15, editor);
    }

    EXPECT_TRUE (sameImages (image, blank (40, 15)));
}

TEST (CustomLook, ToggleButtonIsABareOutline)
{
    const auto white = juce::Colours::white;
    const auto black = juce::Colours::black;

    // Light text gets darker under the mouse and dark text gets brighter. Pressed wins over
    // hovered: black with both flags expects brighter by 0.4, not by 0.1, while white is already
    // at its limit and stays white.
    const struct
    {
        juce::Colour text;
        bool over, down;
        juce::Colour expected;
    } cases[] = {
        { white, false, false, white },
        { white, false, true, white },
        { white, true, false, white.darker (0.1f) },
        { white, true, true, white },
        { black, false, false, black },
        { black, true, false, black.brighter (0.1f) },
        { black, true, true, black.brighter (0.4f) },
    };

    CustomLook look;

    for (auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.text.toString() << " over " << c.over << " down " << c.down);
        juce::ToggleButton button ("Tick me");
        button.setSize (60, 20);
        // The button is ticked and has a caption, so a look that drew either would fail the check
        // of the inside.
        button.setToggleState (true, juce::dontSendNotification);
        button.setColour (juce::ToggleButton::textColourId, c.text);

        auto image = blank (60, 20);
        {
            juce::Graphics g (image);
            look.drawToggleButton (g, button, c.over, c.down);
        }

        // Two opposite corners and a point on the top edge must have the full colour, so the
        // outline has square corners and is not antialiased.
        EXPECT_EQ (image.getPixelAt (0, 0), c.expected);
        EXPECT_EQ (image.getPixelAt (59, 19), c.expected);
        EXPECT_EQ (image.getPixelAt (30, 0), c.expected);

        // Everything but the outermost ring of pixels must be untouched, which limits the outline
        // to a thickness of one pixel.
        for (int y = 1; y < 19; ++y)
            for (int x = 1; x < 59; ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << "no tick and no text inside, at " << x << "," << y;
    }
}

namespace
{
// Searches depth first, since the caret may sit several levels below the editor. Returns null when
// there is none, and callers must allow for that.
juce::CaretComponent* caretOf (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
    {
        if (auto* caret = dynamic_cast<juce::CaretComponent*> (child))
            return caret;

        if (auto* found = caretOf (*child))
            return found;
    }

    return nullptr;
}

// Tests the condition before the clock, so a condition that already holds returns at once without
// pumping. Focus changes arrive through the message loop, so waiting without the pump would not
// let them happen.
bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 3000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        tavlo::test::pump (10);
    }

    return true;
}

// Over about three blinks: how often the other editor's caret showed while the
// focused one had the focus, and what the focused editor's caret did meanwhile.
// Other tests' windows on the same display may take the focus for a while; a
// caret then goes at its next blink, as JUCE's own does, so those samples do not
// count.
struct CaretWatch
{
    int shownWithoutFocus = 0;
    int samplesWithFocus = 0;
    bool shownWithFocus = false, hiddenWithFocus = false;
};

CaretWatch watchCarets (juce::Component& focused, juce::Component& other)
{
    CaretWatch watch;

    // 60 samples, 20 ms apart, cover at least 1.2 seconds.
    for (int i = 0; i < 60; ++i)
    {
        for (auto* editor : { &focused, &other })
        {
            auto* caret = caretOf (*editor);
            const bool shown = caret != nullptr && caret->isVisible();

            auto* peer = editor->getPeer();

            // Both boxes live in one window, so this drops the samples taken while that window is
            // not the active one.
            if (peer == nullptr || ! peer->isFocused())
                continue;

            if (editor == &other)
            {
                // The unfocused box's caret counts only while the expected box really has the
                // focus; during a handover neither result would mean anything.
                if (juce::Component::getCurrentlyFocusedComponent() != &focused)
                    continue;

                watch.shownWithoutFocus += shown ? 1 : 0;
            }
            else if (editor->hasKeyboardFocus (false))
            {
                // Counted so that the caller can tell whether enough samples were taken to judge
                // the blinking.
                ++watch.samplesWithFocus;
                (shown ? watch.shownWithFocus : watch.hiddenWithFocus) = true;
            }
        }

        tavlo::test::pump (20);
    }

    return watch;
}
} // namespace

// Every number box has a caret; only the focused one's shows and blinks.
TEST (CustomLook, CaretBlinksOnlyInTheFocusedEditor)
{
    if (! tavlo::test::haveDisplay())
        GTEST_SKIP() << "focus needs a display";

    juce::Component content;
    content.setSize (200, 60);
    NumberBox first ("first"), second ("second");

    for (auto [box, x] : { std::pair { &first, 10 }, { &second, 110 } })
    {
        content.addAndMakeVisible (*box);
        NumberBox::applyStandardConfiguration (*box);
        box->setMaximum (127);
        box->setBounds (x, 20, 60, 15);
    }

    // Declared after the content and the boxes, so it is destroyed first; it only borrows the
    // content and must not outlive it.
    juce::DocumentWindow window ("carets", juce::Colours::grey, 0);
    window.setContentNonOwned (&content, true);
    window.addToDesktop();
    window.setVisible (true);

    for (auto [focused, other] : { std::pair { &first, &second }, { &second, &first } })
    {
        // Both calls are repeated on each try, because the window system may grant the focus late
        // or give it to another window. The capture makes a copy by name, as a structured binding
        // cannot be captured directly before C++20.
        ASSERT_TRUE (pumpUntil ([&, focused = focused]
                                {
                                    window.toFront (true);
                                    focused->grabKeyboardFocus();
                                    return focused->hasKeyboardFocus (false); }));

        // Setting text moves both carets, as showing a program does.
        first.setValue (12);
        second.setValue (34);

        const auto watch = watchCarets (*focused, *other);
        EXPECT_EQ (watch.shownWithoutFocus, 0) << "a caret shows only with the focus";

        // With fewer than 40 of the 60 samples the caret may have been seen in one phase only, so
        // blinking is not judged then.
        if (watch.samplesWithFocus >= 40)
        {
            EXPECT_TRUE (watch.shownWithFocus && watch.hiddenWithFocus) << "the focused caret blinks";
        }
    }

    window.setVisible (false);
    window.removeFromDesktop();
}
