/*
 * Specifies how a number box takes, refuses and reports values. Input arrives through setValue, or
 * as text that is filtered while typed and taken on return or focus loss. An accepted value is
 * stored, shown and sent to the listeners; a refused one leaves the old value, puts its text back
 * and notifies nobody. Most cases use a fixture that configures a box and attaches a recorder, so
 * that each test sees only what it causes itself.
 */
#include "views/NumberBox.h"

#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using tavlo::test::BoxRecorder;

namespace
{
// A box ready for use together with the recorder that listens to it. The range has to be set
// before the first value, since a new box accepts only 0. A first value outside the range is
// refused and leaves the box at 0.
struct ConfiguredBox
{
    ConfiguredBox (int minimum, int maximum, double first)
    {
        NumberBox::applyStandardConfiguration (box);
        box.setSize (39, 15);
        box.setMinimum (minimum);
        box.setMaximum (maximum);
        box.setValue (first);
        // Attached last, so the first value is not among the recorded ones.
        box.addListener (&recorder);
    }

    NumberBox box { "box" };
    BoxRecorder recorder;
};

// The ends of int serve as the widest range, where a refusal can only come from the conversion of
// the input and not from a narrower limit.
constexpr auto intMin = std::numeric_limits<int>::min();
constexpr auto intMax = std::numeric_limits<int>::max();
} // namespace

TEST (NumberBox, StartsEmptyAtZeroAndShowsZeroOnceConfigured)
{
    NumberBox box ("Note Value");
    EXPECT_EQ (box.getValue(), 0.0);
    EXPECT_TRUE (box.getText().isEmpty());
    // The text given to the constructor does not become the component's name.
    EXPECT_TRUE (box.getName().isEmpty());

    NumberBox::applyStandardConfiguration (box);
    EXPECT_EQ (box.getText(), "0");
    EXPECT_FALSE (box.isMultiLine());
    EXPECT_FALSE (box.getReturnKeyStartsNewLine());
    EXPECT_FALSE (box.isReadOnly());
    EXPECT_FALSE (box.isOpaque());

    // The range starts as 0..0: only 0 is accepted.
    BoxRecorder recorder;
    box.addListener (&recorder);
    box.setValue (1);
    box.setValue (0);
    // The 1 is refused silently, while setting 0 again is reported although nothing changed.
    EXPECT_EQ (recorder.valuesFrom (box), std::vector<double> { 0.0 });
}

TEST (NumberBox, StandardConfigurationColours)
{
    NumberBox box ("x");
    NumberBox::applyStandardConfiguration (box);

    const struct
    {
        int id;
        juce::uint32 argb;
    } cases[] = {
        { juce::TextEditor::textColourId, 0xffffffff },
        { juce::TextEditor::backgroundColourId, 0x00000000 },
        { juce::TextEditor::highlightColourId, 0x5f00ffff },
        { juce::TextEditor::outlineColourId, 0xffbf6a6a },
        { juce::CaretComponent::caretColourId, 0xfffffcfc },
    };

    for (auto& c : cases)
        EXPECT_EQ (box.findColour (c.id).getARGB(), c.argb) << "colour id " << c.id;
}

// The fraction is dropped toward zero before the range is checked. So 127.9 becomes 127 and passes
// a maximum of 127, and -0.5 becomes 0 and passes a minimum of 0, while 128 and -1 are refused.
// Input that does not fit an int after truncation, as well as NaN and the infinities, is refused
// even with the widest range.
TEST (NumberBox, SetValueAcceptsTruncatesOrRefuses)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();

    const struct
    {
        int minimum, maximum;
        double start, input;
        double expectedValue;
        const char* expectedText;
        bool notified;
    } cases[] = {
        { 0, 127, 10, 5, 5, "5", true },
        { 0, 127, 10, 10, 10, "10", true }, // unchanged values are reported too
        { 0, 127, 10, 0, 0, "0", true },
        { 0, 127, 10, 127, 127, "127", true },
        { 0, 127, 10, 128, 10, "10", false },
        { 0, 127, 10, -1, 10, "10", false },
        { 0, 127, 10, 3.9, 3, "3", true },
        { 0, 127, 10, 127.9, 127, "127", true },
        { 0, 127, 10, -0.5, 0, "0", true },
        { -12, 12, 0, -2.7, -2, "-2", true },
        { -12, 12, 0, -12, -12, "-12", true },
        { -12, 12, 0, -13, 0, "0", false },
        { 1, 16, 5, nan, 5, "5", false },
        { intMin, intMax, 5, inf, 5, "5", false },
        { intMin, intMax, 5, -inf, 5, "5", false },
        { intMin, intMax, 5, nan, 5, "5", false },
        { intMin, intMax, 5, 2147483648.0, 5, "5", false },
        { intMin, intMax, 5, -2147483649.0, 5, "5", false },
        { intMin, intMax, 5, 1e300, 5, "5", false },
        { intMin, intMax, 5, 2147483647.0, intMax, "2147483647", true },
        { intMin, intMax, 5, 2147483647.5, intMax, "2147483647", true },
        { intMin, intMax, 5, -2147483648.0, intMin, "-2147483648", true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.minimum << ".." << c.maximum << " set " << c.input);
        ConfiguredBox f (c.minimum, c.maximum, c.start);
        // Puts in text that matches no expected result, which proves that setValue rewrites the
        // display even when it refuses the input. The false keeps this change from being
        // announced.
        f.box.setText ("typed", false);

        f.box.setValue (c.input);

        EXPECT_EQ (f.box.getValue(), c.expectedValue);
        EXPECT_EQ (f.box.getText(), c.expectedText);
        EXPECT_EQ (f.recorder.heard.size(), c.notified ? 1u : 0u);
    }
}

// Only the leading number counts: an optional sign and the digits after it, so "12-3" gives 12.
// Text with a sign but no number after it reads as 0, which 0..127 accepts and 1..16 refuses.
// Empty text is different: it keeps the old value even where 0 would be in range.
TEST (NumberBox, TypedTextIsTakenOnReturn)
{
    const struct
    {
        int minimum, maximum;
        const char* typed;
        double expectedValue;
        const char* expectedText;
        bool notified;
    } cases[] = {
        { 0, 127, "+5", 5, "5", true },
        { 0, 127, "007", 7, "7", true },
        { 0, 127, "200", 10, "10", false },
        { 0, 127, "12-3", 12, "12", true },
        { 0, 127, "3+", 3, "3", true },
        { 0, 127, "-", 0, "0", true },
        { 0, 127, "--5", 0, "0", true },
        { 1, 16, "-", 10, "10", false },
        { 1, 16, "--5", 10, "10", false },
        { 1, 16, "+-5", 10, "10", false },
        { -12, 12, "-5", -5, "-5", true },
        { intMin, intMax, "99999999999", 10, "10", false },
        { intMin, intMax, "-2147483648", intMin, "-2147483648", true },
        { intMin, intMax, "2147483648", 10, "10", false },
        { 0, 127, "", 10, "10", false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.minimum << ".." << c.maximum << " typed '" << c.typed << "'");
        ConfiguredBox f (c.minimum, c.maximum, 10);
        f.recorder.heard.clear();

        // Typing no characters would leave the "10" in place, so the empty case clears the text
        // directly.
        if (juce::String (c.typed).isEmpty())
            f.box.setText ({}, false);
        else
            tavlo::test::typeInto (f.box, c.typed);

        EXPECT_EQ (f.box.getValue(), 10.0) << "typing alone must not take the value";
        EXPECT_TRUE (f.recorder.heard.empty());

        tavlo::test::pressReturn (f.box);

        EXPECT_EQ (f.box.getValue(), c.expectedValue);
        EXPECT_EQ (f.box.getText(), c.expectedText);
        EXPECT_EQ (f.recorder.heard.size(), c.notified ? 1u : 0u);
    }
}

// Losing focus commits like return does, and also drops the selection and moves the caret back to
// the start.
TEST (NumberBox, FocusLossTakesTextAndClearsSelection)
{
    ConfiguredBox f (0, 127, 10);
    tavlo::test::typeInto (f.box, "42");
    f.box.setHighlightedRegion ({ 0, 2 });

    tavlo::test::loseFocus (f.box);

    EXPECT_EQ (f.box.getValue(), 42.0);
    EXPECT_EQ (f.recorder.valuesFrom (f.box), std::vector<double> { 42.0 });
    EXPECT_TRUE (f.box.getHighlightedRegion().isEmpty());
    EXPECT_EQ (f.box.getCaretPosition(), 0);
}

// Both events commit the text on their own, and an unchanged value is still reported, so listeners
// must cope with hearing the same number twice.
TEST (NumberBox, ReturnThenFocusLossReportsTheValueTwice)
{
    ConfiguredBox f (0, 127, 10);
    tavlo::test::typeInto (f.box, "64");

    tavlo::test::pressReturn (f.box);
    tavlo::test::loseFocus (f.box);

    EXPECT_EQ (f.recorder.valuesFrom (f.box), (std::vector<double> { 64.0, 64.0 }));
}

TEST (NumberBox, EscapeKeepsTheTypedTextAndReportsNothing)
{
    ConfiguredBox f (0, 127, 10);
    tavlo::test::typeInto (f.box, "99");

    f.box.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    // Runs the message loop so that a late notification would be recorded before the checks.
    tavlo::test::pump();

    EXPECT_EQ (f.box.getText(), "99");
    EXPECT_EQ (f.box.getValue(), 10.0);
    EXPECT_TRUE (f.recorder.heard.empty());
}

TEST (NumberBox, OnlyDigitsAndSignsGetIn)
{
    ConfiguredBox f (0, 127, 10);

    tavlo::test::typeInto (f.box, "a1b2.c");
    EXPECT_EQ (f.box.getText(), "12");

    // Selecting everything first makes the insertion replace the old text, so the result holds
    // only what passed the filter.
    f.box.selectAll();
    f.box.insertTextAtCaret ("a1b2");
    EXPECT_EQ (f.box.getText(), "12");

    f.box.selectAll();
    f.box.insertTextAtCaret ("x+-3 e5");
    // The filter looks at single characters and not at the form of the number, so "+-35" gets in.
    // Such text is dealt with on commit.
    EXPECT_EQ (f.box.getText(), "+-35");
}

TEST (NumberBox, PastingKeepsOnlyDigitsAndSigns)
{
    if (! tavlo::test::haveDisplay())
        GTEST_SKIP() << "the clipboard needs a display";

    ConfiguredBox f (0, 127, 10);
    juce::SystemClipboard::copyTextToClipboard ("a1b2");
    f.box.selectAll();
    f.box.paste();

    EXPECT_EQ (f.box.getText(), "12");
}

TEST (NumberBox, LatestListenerFirstAndEachOnce)
{
    std::vector<int> order;
    BoxRecorder first, second;
    first.onChange = [&] (NumberBox*) { order.push_back (1); };
    second.onChange = [&] (NumberBox*) { order.push_back (2); };

    NumberBox box ("x");
    box.setMaximum (127);
    box.addListener (&first);
    box.addListener (&second);
    // Adding a listener again neither doubles it nor moves it to the front; otherwise the order
    // would start with 1.
    box.addListener (&first);

    box.setValue (7);

    EXPECT_EQ (order, (std::vector<int> { 2, 1 }));
}

TEST (NumberBox, NarrowingTheRangeLeavesTheValueUntilTheNextSet)
{
    ConfiguredBox f (0, 127, 100);

    f.box.setMaximum (50);
    f.box.setMinimum (20);
    EXPECT_EQ (f.box.getValue(), 100.0);
    EXPECT_EQ (f.box.getText(), "100");

    // 60 would have fitted the old 0..127 but not the new 20..50. The refusal falls back to 100,
    // so a held value can stay outside the range until an accepted one replaces it.
    f.box.setValue (60);
    EXPECT_EQ (f.box.getValue(), 100.0);
    EXPECT_EQ (f.box.getText(), "100");

    f.box.setValue (30);
    EXPECT_EQ (f.box.getValue(), 30.0);
}

TEST (NumberBox, RefusedFirstValueLeavesZero)
{
    // 0 is below the minimum of 1, so the box keeps a value it would refuse as input.
    ConfiguredBox f (1, 16, 0);
    EXPECT_EQ (f.box.getValue(), 0.0);
    EXPECT_EQ (f.box.getText(), "0");
}
