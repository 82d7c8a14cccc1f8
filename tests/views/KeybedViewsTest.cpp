/*
 * Pins down the first state, layout and limits of the keybed strip and the channel selection
 * strip. The keybed's note label is derived from its octave and transpose boxes, so the tests set
 * those boxes and then read the label text. A box passes its changes to listeners, and a recorder
 * attached after construction shows what an outside listener hears and when. Typed input goes
 * through a helper that commits it as a user would.
 */
#include "views/ChanSelectionComponent.h"
#include "views/KeybedComponent.h"

#include "ViewTestSupport.h"

#include <gtest/gtest.h>

using tavlo::test::BoxRecorder;

TEST (KeybedComponent, NewPanelShowsC3)
{
    KeybedComponent keybed;
    EXPECT_EQ (keybed.getWidth(), 420);
    EXPECT_EQ (keybed.getHeight(), 98);
    EXPECT_EQ (keybed.transposeBox->getValue(), 0.0);
    EXPECT_EQ (keybed.octaveBox->getValue(), 0.0);
    EXPECT_EQ (keybed.noteNameLabel->getText(), "C3");

    tavlo::test::expectChildren (keybed, { { keybed.transposeBox.get(), { 146, 78, 48, 15 } },
                                           { keybed.octaveBox.get(), { 290, 78, 48, 15 } },
                                           { keybed.noteNameLabel.get(), { 0, 48, 35, 24 } } });

    // Black on the white key, from the default look-and-feel.
    EXPECT_EQ (keybed.noteNameLabel->findColour (juce::Label::textColourId).getARGB(), 0xff000000u);
}

// The label shows middle C moved by twelve semitones per octave plus the transpose. Octave 2 with
// transpose -3 gives 60 + 24 - 3 = 81, nine semitones above a C, so A4. The lowest corner, -4 and
// -12, lands on note 0, written C-2.
TEST (KeybedComponent, LabelNamesTheLowestCWithMiddleCAsC3)
{
    const struct
    {
        int octave, transpose;
        const char* name;
    } cases[] = {
        { 0, 0, "C3" },   { 0, 1, "C#3" },  { 0, -1, "B2" },  { 1, 7, "G4" },   { -4, -12, "C-2" },
        { 4, 12, "C8" },  { 2, -3, "A4" },  { -1, 3, "D#2" }, { 0, 12, "C4" },  { -4, 0, "C-1" },
    };

    for (auto& c : cases)
    {
        KeybedComponent keybed;
        keybed.octaveBox->setValue (c.octave);
        keybed.transposeBox->setValue (c.transpose);
        EXPECT_EQ (keybed.noteNameLabel->getText(), c.name) << c.octave << ", " << c.transpose;
    }
}

TEST (KeybedComponent, ControllerHearsAChangeBeforeTheLabelFollows)
{
    KeybedComponent keybed;
    BoxRecorder controller;
    juce::StringArray labelWhenHeard;
    // Reads the label inside the callback, so it catches the text as it stands while the box is
    // still notifying.
    controller.onChange = [&] (NumberBox*) { labelWhenHeard.add (keybed.noteNameLabel->getText()); };
    keybed.transposeBox->addListener (&controller);
    keybed.octaveBox->addListener (&controller);

    keybed.octaveBox->setValue (2);
    keybed.transposeBox->setValue (-3);

    // Number boxes call their latest listener first, so a controller that joins after construction
    // gets in ahead of the label update. It sees C3 for the octave change and C5 for the transpose
    // change.
    EXPECT_EQ (labelWhenHeard, juce::StringArray ("C3", "C5"));
    EXPECT_EQ (keybed.noteNameLabel->getText(), "A4");
}

TEST (KeybedComponent, RefusedValuesChangeNothing)
{
    const struct
    {
        bool transpose;
        const char* typed;
    } cases[] = { { true, "13" }, { true, "-13" }, { false, "5" }, { false, "-5" } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        KeybedComponent keybed;
        // Starting away from zero tells a kept value from a reset one: octave 1 and transpose 2
        // read D4.
        keybed.octaveBox->setValue (1);
        keybed.transposeBox->setValue (2);
        // Attached after the set-up writes, so anything heard comes from the typed text.
        BoxRecorder controller;
        keybed.transposeBox->addListener (&controller);
        keybed.octaveBox->addListener (&controller);

        auto& box = c.transpose ? *keybed.transposeBox : *keybed.octaveBox;
        tavlo::test::commitTyped (box, c.typed);

        EXPECT_EQ (keybed.transposeBox->getValue(), 2.0);
        EXPECT_EQ (keybed.octaveBox->getValue(), 1.0);
        EXPECT_EQ (box.getText(), c.transpose ? "2" : "1");
        EXPECT_EQ (keybed.noteNameLabel->getText(), "D4");
        EXPECT_TRUE (controller.heard.empty());
    }
}

TEST (KeybedComponent, RangesHoldAtBothEnds)
{
    KeybedComponent keybed;
    tavlo::test::expectRange (*keybed.transposeBox, -12, 12);
    tavlo::test::expectRange (*keybed.octaveBox, -4, 4);
}

//==============================================================================
TEST (ChanSelectionComponent, TwoChannelBoxesFromOneToSixteen)
{
    ChanSelectionComponent channels;
    EXPECT_EQ (channels.getWidth(), 503);
    EXPECT_EQ (channels.getHeight(), 20);
    tavlo::test::expectChildren (channels, { { channels.padChannelBox.get(), { 106, 3, 37, 14 } },
                                             { channels.keybedControlsChannelBox.get(), { 463, 3, 37, 14 } } });

    for (auto* box : { channels.padChannelBox.get(), channels.keybedControlsChannelBox.get() })
    {
        EXPECT_EQ (box->getValue(), 1.0);
        EXPECT_EQ (box->getText(), "1");
        tavlo::test::expectRange (*box, 1, 16);

        // The range check leaves the box at 16, so the refused 17 falls back to that value. This
        // is not clamping.
        tavlo::test::commitTyped (*box, "17");
        EXPECT_EQ (box->getValue(), 16.0);
        EXPECT_EQ (box->getText(), "16");
    }
}
