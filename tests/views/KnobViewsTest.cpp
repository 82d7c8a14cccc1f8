/*
 * Checks the knob bank's grid and the state, layout and limits of a single knob. The bank builds
 * its own knobs and names them by position, while a knob's three number boxes hold their values
 * independently of each other.
 */
#include "views/KnobBankComponent.h"

#include "ViewTestSupport.h"

#include <gtest/gtest.h>

TEST (KnobBankComponent, EightKnobsInTwoRowsWithTheirFirstValues)
{
    KnobBankComponent bank;
    EXPECT_EQ (bank.getWidth(), 418);
    EXPECT_EQ (bank.getHeight(), 315);
    // Stops here on a wrong count, because the loop below dereferences eight entries.
    ASSERT_EQ (bank.knobs.size(), 8);

    // Knobs fill the top row first. Columns are 107 apart for a width of 92, leaving gaps of 15,
    // and the second row ends at 165 + 150 = 315, the bank's full height.
    const juce::Point<int> topLefts[] = { { 0, 0 },   { 107, 0 },   { 214, 0 },   { 321, 0 },
                                          { 0, 165 }, { 107, 165 }, { 214, 165 }, { 321, 165 } };

    for (int i = 0; i < 8; ++i)
    {
        auto* knob = bank.knobs[i];
        SCOPED_TRACE (i);
        EXPECT_EQ (knob->getBounds(), juce::Rectangle<int> (92, 150).withPosition (topLefts[i]));
        EXPECT_EQ (knob->nameLabel->getText(), "K" + juce::String (i + 1));
        EXPECT_EQ (knob->ccBox->getValue(), 0.0);
        EXPECT_EQ (knob->minBox->getValue(), 0.0);
        EXPECT_EQ (knob->maxBox->getValue(), 127.0);
        EXPECT_EQ (knob->maxBox->getText(), "127");
        EXPECT_TRUE (knob->isVisible());
    }
}

TEST (knobComponent, ChildrenStandWhereTheyBelong)
{
    knobComponent knob ("K1");
    EXPECT_EQ (knob.getWidth(), 92);
    EXPECT_EQ (knob.getHeight(), 150);

    tavlo::test::expectChildren (knob, { { knob.nameLabel.get(), { 33, 72, 24, 13 } },
                                         { knob.ccBox.get(), { 42, 85, 39, 15 } },
                                         { knob.minBox.get(), { 42, 106, 39, 15 } },
                                         { knob.maxBox.get(), { 42, 126, 39, 15 } } });

    EXPECT_FALSE (knob.nameLabel->isEditableOnSingleClick());
    EXPECT_FALSE (knob.nameLabel->isEditableOnDoubleClick());
    EXPECT_EQ (knob.nameLabel->findColour (juce::Label::textColourId).getARGB(), 0xfff0ffffu);
}

TEST (knobComponent, EachBoxKeepsZeroToOneTwentySevenOnItsOwn)
{
    knobComponent knob ("K1");

    for (auto* box : { knob.ccBox.get(), knob.minBox.get(), knob.maxBox.get() })
        tavlo::test::expectRange (*box, 0, 127);

    // Low above high is allowed: nothing links the boxes.
    knob.maxBox->setValue (10);
    // The minimum goes above a maximum of 10 already in place, so a box that clamped or pushed its
    // neighbour would fail one of the two checks.
    knob.minBox->setValue (100);
    EXPECT_EQ (knob.minBox->getValue(), 100.0);
    EXPECT_EQ (knob.maxBox->getValue(), 10.0);
}
