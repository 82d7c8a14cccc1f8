/*
 * Drives an AutoPolulateToolComponent through its controls and checks what it shows and what its
 * listeners hear. The fixture gives each test a new view and lets the queued first selections
 * arrive before the test body starts. Tests then type, click or pick, and call pump before reading
 * results that depend on the message loop. The start note is held twice, in a number box and in a
 * combo box of note names, and the two have to agree: note n is item id n + 1.
 */
#include "views/AutoPolulateToolComponent.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

using tavlo::test::pump;

namespace
{
// Counts what a control tells listeners other than the view.
struct Spy : juce::Button::Listener,
             NumberBox::Listener,
             juce::ComboBox::Listener
{
    int clicks = 0, numbers = 0, combos = 0;

    void buttonClicked (juce::Button*) override { ++clicks; }
    void numberBoxChanged (NumberBox*) override { ++numbers; }
    void comboBoxChanged (juce::ComboBox*) override { ++combos; }
};

// Acts like a user replacing the box's text and confirming it with the return key. It returns
// after a pump, so callers can read the outcome straight away.
void typeInto (NumberBox& box, const juce::String& text)
{
    // With the whole text selected, the insertion replaces the old number instead of adding to it.
    box.setHighlightedRegion ({ 0, box.getTotalNumChars() });
    box.insertTextAtCaret (text);
    // Calls the handler directly, so the box needs neither keyboard focus nor a window on screen.
    box.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pump();
}

// Every value the view shows, to compare before and after.
struct ViewState
{
    std::vector<int> comboIds;
    std::vector<bool> checks;
    std::vector<double> values;
    std::vector<juce::String> texts;

    bool operator== (const ViewState& other) const
    {
        // Entries are matched by position, which works because both states are read through the
        // same fixture lists. Exact comparison of the doubles is right here, as an untouched value
        // stays identical.
        return comboIds == other.comboIds && checks == other.checks && values == other.values && texts == other.texts;
    }
};

class AutoPopulateView : public ::testing::Test
{
protected:
    // Without this, a listener added by a test could also count the opening notifications.
    void SetUp() override { pump(); } // the first selections arrive from the loop

    // The pointers in this and the following lists are borrowed from the view and are valid only
    // while it lives.
    std::vector<juce::ComboBox*> combos() const
    {
        return { view.knobCcOrderCombo.get(), view.scaleCombo.get(), view.startNoteCombo.get(), view.pcOrderCombo.get(), view.padCcOrderCombo.get(), view.triggerTypeCombo.get() };
    }

    // The position in this list is the number that failure messages print, so "box 0" is
    // scaleCheckBox.
    std::vector<juce::ImageButton*> checkBoxes() const
    {
        return { view.scaleCheckBox.get(), view.pcRangeCheckBox.get(), view.padCcRangeCheckBox.get(), view.triggerTypeCheckBox.get(), view.knobCcRangeCheckBox.get(), view.knobMinCheckBox.get(), view.knobMaxCheckBox.get() };
    }

    std::vector<juce::ImageButton*> applyButtons() const
    {
        return { view.applyBankAButton.get(), view.applyBankBButton.get(), view.applyBothBanksButton.get(), view.applyKnobsButton.get() };
    }

    std::vector<NumberBox*> numberBoxes() const
    {
        return { view.pcStartBox.get(), view.padCcStartBox.get(), view.knobCcStartBox.get(), view.knobMinBox.get(), view.knobMaxBox.get(), view.startNoteBox.get() };
    }

    // Takes both value and text of the number boxes, since a text that no longer matches its value
    // would otherwise go unnoticed. For the combo boxes the selected id is enough.
    ViewState state() const
    {
        ViewState s;
        for (auto* c : combos())
            s.comboIds.push_back (c->getSelectedId());
        for (auto* b : checkBoxes())
            s.checks.push_back (b->getToggleState());
        for (auto* b : numberBoxes())
        {
            s.values.push_back (b->getValue());
            s.texts.push_back (b->getText());
        }
        return s;
    }

    AutoPolulateToolComponent view;
};
} // namespace

TEST_F (AutoPopulateView, OpensAtFirstItemsZeroesAndEmptyBoxes)
{
    EXPECT_EQ (view.getWidth(), 633);
    EXPECT_EQ (view.getHeight(), 268);

    // The start note combo box is left out of this table because its 128 items have a test of
    // their own.
    const struct
    {
        juce::ComboBox* combo;
        juce::StringArray items;
        const char* shown;
    } cases[] = {
        { view.knobCcOrderCombo.get(), { "ASCENDING", "DESCENDING" }, "ASCENDING" },
        { view.scaleCombo.get(),
          { "CHROMATIC UP", "CHROMATIC DOWN", "MAJOR", "MINOR", "HARMONIC MINOR", "MELODIC MINOR", "DORIAN", "PHRYGIAN", "LYDIAN", "MIXOLYDIAN", "LOCRIAN" },
          "CHROMATIC UP" },
        { view.pcOrderCombo.get(), { "ASCENDING", "DESCENDING" }, "ASCENDING" },
        { view.padCcOrderCombo.get(), { "ASCENDING", "DESCENDING" }, "ASCENDING" },
        { view.triggerTypeCombo.get(), { "MOMENTARY", "TOGGLE" }, "MOMENTARY" },
    };

    for (const auto& c : cases)
    {
        // Stops the test on a wrong count, before the loop asks for items that may not exist.
        ASSERT_EQ (c.combo->getNumItems(), c.items.size());
        for (int i = 0; i < c.items.size(); ++i)
        {
            EXPECT_EQ (c.combo->getItemId (i), i + 1);
            EXPECT_EQ (c.combo->getItemText (i), c.items[i]);
        }
        EXPECT_EQ (c.combo->getSelectedId(), 1);
        EXPECT_EQ (c.combo->getText(), c.shown);
    }

    // Unlike the table above, this covers the start note combo box as well.
    for (auto* combo : combos())
    {
        EXPECT_FALSE (combo->isTextEditable());
        EXPECT_EQ (combo->findColour (juce::ComboBox::backgroundColourId), juce::Colours::black);
        EXPECT_EQ (combo->findColour (juce::ComboBox::textColourId), juce::Colours::white);
    }

    // The first item stands for note 0, which agrees with the 0 in the start note box.
    EXPECT_EQ (view.startNoteCombo->getText(), "C-1");

    for (auto* box : numberBoxes())
    {
        EXPECT_EQ (box->getValue(), 0.0);
        EXPECT_EQ (box->getText(), "0");
    }

    for (auto* check : checkBoxes())
        EXPECT_FALSE (check->getToggleState());
}

TEST_F (AutoPopulateView, StartNoteListNamesEveryNoteWithSharps)
{
    auto& combo = *view.startNoteCombo;
    // One item for each MIDI note, 0 to 127.
    ASSERT_EQ (combo.getNumItems(), 128);

    for (int i = 0; i < 128; ++i)
        EXPECT_EQ (combo.getItemId (i), i + 1);

    // The name follows from division by 12: the remainder picks the note, counted from C, and the
    // quotient less one is the octave. Note 61 gives quotient 5 and remainder 1, so C#4; note 127
    // gives 10 and 7, so G9. The index used below is the note itself, one less than the item id.
    const struct
    {
        int note;
        const char* name;
    } names[] = { { 0, "C-1" }, { 1, "C#-1" }, { 11, "B-1" }, { 12, "C0" }, { 60, "C4" }, { 61, "C#4" }, { 127, "G9" } };

    for (const auto& n : names)
        EXPECT_EQ (combo.getItemText (n.note), n.name);
}

TEST_F (AutoPopulateView, ChildrenStandInCreationOrderWithTheirBounds)
{
    const struct
    {
        juce::Component* child;
        const char* name;
        juce::Rectangle<int> bounds;
    } cases[] = {
        { view.knobCcOrderCombo.get(), "new combo box", { 517, 108, 83, 14 } },
        { view.applyBankAButton.get(), "new button", { 246, 88, 131, 26 } },
        { view.applyBankBButton.get(), "new button", { 246, 144, 131, 26 } },
        { view.applyBothBanksButton.get(), "new button", { 246, 200, 131, 26 } },
        { view.applyKnobsButton.get(), "new button", { 446, 209, 131, 26 } },
        { view.scaleCombo.get(), "new combo box", { 128, 84, 104, 14 } },
        { view.startNoteCombo.get(), "new combo box", { 152, 100, 40, 14 } },
        { view.pcOrderCombo.get(), "new combo box", { 143, 154, 88, 14 } },
        { view.padCcOrderCombo.get(), "new combo box", { 143, 196, 88, 14 } },
        { view.triggerTypeCombo.get(), "new combo box", { 143, 222, 88, 14 } },
        { view.scaleCheckBox.get(), "new button", { 28, 90, 18, 17 } },
        { view.pcRangeCheckBox.get(), "new button", { 28, 143, 18, 17 } },
        { view.padCcRangeCheckBox.get(), "new button", { 28, 186, 18, 17 } },
        { view.triggerTypeCheckBox.get(), "new button", { 28, 220, 18, 17 } },
        { view.knobCcRangeCheckBox.get(), "new button", { 408, 96, 18, 17 } },
        { view.knobMinCheckBox.get(), "new button", { 408, 147, 18, 17 } },
        { view.knobMaxCheckBox.get(), "new button", { 408, 179, 18, 17 } },
        { view.pcStartBox.get(), "Program Change Value", { 188, 135, 43, 15 } },
        { view.padCcStartBox.get(), "Program Change Value", { 187, 179, 43, 15 } },
        { view.knobCcStartBox.get(), "Program Change Value", { 558, 92, 43, 15 } },
        { view.knobMinBox.get(), "Program Change Value", { 560, 146, 43, 15 } },
        { view.knobMaxBox.get(), "Program Change Value", { 560, 178, 43, 15 } },
        { view.startNoteBox.get(), "Program Change Value", { 196, 99, 36, 15 } },
    };

    // Must hold before the loop, which pairs children and rows by index. Inserting a child in the
    // middle shifts the rows after it.
    ASSERT_EQ (view.getNumChildComponents(), (int) std::size (cases));

    for (int i = 0; i < (int) std::size (cases); ++i)
    {
        const auto& c = cases[i];
        EXPECT_EQ (view.getChildComponent (i), c.child) << "child " << i;
        EXPECT_TRUE (c.child->isVisible()) << "child " << i;
        EXPECT_EQ (c.child->getBounds(), c.bounds) << "child " << i;
        // A number box does not take the name it is made with as its component name.
        if (dynamic_cast<NumberBox*> (c.child) == nullptr)
        {
            EXPECT_EQ (c.child->getName(), c.name) << "child " << i;
        }
    }
}

TEST_F (AutoPopulateView, NumberBoxesTakeZeroTo127AndRefuseTheRest)
{
    // The rows depend on their order, because a refused value leaves the one set before it. So 128
    // keeps 127, -1 keeps 0 and 1000 keeps 99. Accepted fractions lose their decimals without
    // rounding: 99.9 is stored as 99.
    const struct
    {
        double typed;
        double kept;
    } cases[] = { { 64, 64 }, { 127, 127 }, { 128, 127 }, { 0, 0 }, { -1, 0 }, { 99.9, 99 }, { 1000, 99 } };

    for (auto* box : numberBoxes())
    {
        for (const auto& c : cases)
        {
            box->setValue (c.typed);
            EXPECT_EQ (box->getValue(), c.kept) << "set " << c.typed;
            // The text must show the whole number without a decimal point, hence the cast.
            EXPECT_EQ (box->getText(), juce::String ((int) c.kept)) << "set " << c.typed;
        }
    }
}

TEST_F (AutoPopulateView, TypedStartNoteSelectsItsName)
{
    Spy spy;
    // Listens beside the view's own handling, so it hears both the typed change and what the view
    // sends back.
    view.startNoteBox->addListener (&spy);

    typeInto (*view.startNoteBox, "60");
    pump();

    // Note 60 is item id 61, as ids start at 1.
    EXPECT_EQ (view.startNoteCombo->getSelectedId(), 61);
    EXPECT_EQ (view.startNoteCombo->getText(), "C4");
    EXPECT_EQ (view.startNoteBox->getValue(), 60.0);

    // The typed value, then the combo box's echo of it; then the two are at rest.
    EXPECT_EQ (spy.numbers, 2);
    // A longer run would expose the box and the combo box answering each other without end.
    pump (50);
    EXPECT_EQ (spy.numbers, 2);
}

TEST_F (AutoPopulateView, TypedStartNoteOutOfRangeIsRefused)
{
    // Sets a known good value that differs from the opening 0, so a refusal that fell back to zero
    // would be noticed.
    typeInto (*view.startNoteBox, "45");

    // 128 is the first number above the range and -1 the first below it.
    for (const char* typed : { "200", "128", "-1" })
    {
        typeInto (*view.startNoteBox, typed);
        EXPECT_EQ (view.startNoteBox->getText(), "45") << typed;
        EXPECT_EQ (view.startNoteBox->getValue(), 45.0) << typed;
        // The combo box must stay on note 45, which is id 46.
        EXPECT_EQ (view.startNoteCombo->getSelectedId(), 46) << typed;
    }
}

TEST_F (AutoPopulateView, PickedNoteNameSetsTheBox)
{
    // Id 1 comes last on purpose: the view opens on it, and choosing the current item again would
    // notify nobody and test nothing.
    const struct
    {
        int id;
        const char* number;
    } cases[] = { { 128, "127" }, { 61, "60" }, { 1, "0" } };

    for (const auto& c : cases)
    {
        view.startNoteCombo->setSelectedId (c.id); // as a pick from the list: notified later
        pump();
        EXPECT_EQ (view.startNoteBox->getText(), c.number);
        // The reverse of the typed case: id 61 gives 60 in the box.
        EXPECT_EQ (view.startNoteBox->getValue(), c.id - 1.0);
        EXPECT_EQ (view.startNoteCombo->getSelectedId(), c.id);
    }
}

TEST_F (AutoPopulateView, CheckBoxesToggleThemselvesWithoutTellingAnyone)
{
    const auto boxes = checkBoxes();

    for (size_t i = 0; i < boxes.size(); ++i)
    {
        // A new listener for each box starts the count at zero.
        Spy spy;
        boxes[i]->addListener (&spy);

        // The first click ticks the box and the second clears it. Each box is thus left off again,
        // so the check below can expect the others to be off throughout.
        for (const bool expected : { true, false })
        {
            // The click is posted, not run at once, so pump has to follow before the state is
            // read.
            boxes[i]->triggerClick();
            pump();

            EXPECT_EQ (boxes[i]->getToggleState(), expected) << "box " << i;
            for (size_t other = 0; other < boxes.size(); ++other)
            {
                if (other == i)
                    continue;
                EXPECT_FALSE (boxes[other]->getToggleState()) << "box " << other << " after clicking " << i;
            }
        }

        // Each click reaches a listener once; flipping the state sends nothing more.
        EXPECT_EQ (spy.clicks, 2) << "box " << i;
        // The listener dies at the end of this pass while the box lives on, so it has to be taken
        // off first; the box would otherwise keep a pointer to a dead object.
        boxes[i]->removeListener (&spy);
    }
}

TEST_F (AutoPopulateView, TickedBoxShowsTheCross)
{
    auto& box = *view.knobMinCheckBox;
    // Pixel (9, 8) is the middle of the 18 by 17 box. The snapshot keeps transparency, so an alpha
    // of 0 means that nothing was drawn there.
    const auto centre = [&box]
    { return box.createComponentSnapshot (box.getLocalBounds()).getPixelAt (9, 8); };

    // A triggered click flashes the button down for 100 ms; wait that out.
    const auto click = [&box]
    {
        box.triggerClick();
        pump (250);
    };

    EXPECT_EQ (centre().getAlpha(), 0);
    click();
    // Two conditions are needed for the cross: something nearly opaque was drawn, and it is dark.
    EXPECT_GT (centre().getAlpha(), 200);
    EXPECT_LT (centre().getBrightness(), 0.4f);
    click();
    EXPECT_EQ (centre().getAlpha(), 0);
}

TEST_F (AutoPopulateView, ButtonsCarryTheirImages)
{
    for (auto* button : applyButtons())
    {
        // All three images must have the button's exact size, 131 by 26, so none needs scaling.
        for (const auto& image : { button->getNormalImage(), button->getOverImage(), button->getDownImage() })
        {
            ASSERT_TRUE (image.isValid());
            EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 131, 26));
        }
        // Image equality here means the same pixel data object, so this shows that two separate
        // images were set.
        EXPECT_FALSE (button->getNormalImage() == button->getDownImage());
    }

    // The buttons differ here: this one shares a single image for hovering and pressing, while the
    // bank A button has one for each.
    EXPECT_TRUE (view.applyBothBanksButton->getOverImage() == view.applyBothBanksButton->getDownImage());
    EXPECT_FALSE (view.applyBankAButton->getOverImage() == view.applyBankAButton->getDownImage());

    for (auto* check : checkBoxes())
    {
        EXPECT_EQ (check->getNormalImage().getBounds(), juce::Rectangle<int> (0, 0, 18, 17));
        EXPECT_TRUE (check->getOverImage() == check->getNormalImage()); // none of its own
        EXPECT_FALSE (check->getDownImage() == check->getNormalImage());
    }
}

TEST_F (AutoPopulateView, ApplyButtonsChangeNothingInTheView)
{
    // Controls of each kind are first moved off their opening values. Otherwise a button that
    // reset the view would leave it looking unchanged.
    view.scaleCheckBox->setToggleState (true, juce::dontSendNotification);
    view.knobMaxCheckBox->setToggleState (true, juce::dontSendNotification);
    view.scaleCombo->setSelectedId (5);
    view.knobCcOrderCombo->setSelectedId (2);
    view.triggerTypeCombo->setSelectedId (2);
    view.pcStartBox->setValue (12);
    view.knobMaxBox->setValue (99);
    typeInto (*view.startNoteBox, "72");
    // The selections above are notified later, so they must settle before the state is recorded. A
    // late change would otherwise be blamed on the first button.
    pump();

    const auto before = state();

    // The same recorded state serves for each button, so changes cannot build up unnoticed from
    // one click to the next.
    for (auto* button : applyButtons())
    {
        button->triggerClick();
        pump();
        EXPECT_TRUE (state() == before);
    }
}

// Set TAVLO_SNAPSHOT_DIR to look at the view.
TEST_F (AutoPopulateView, Snapshot)
{
    // An unset variable reads as empty, and the test is then skipped, so ordinary runs write no
    // file.
    const auto dir = juce::SystemStats::getEnvironmentVariable ("TAVLO_SNAPSHOT_DIR", {});
    if (dir.isEmpty())
        GTEST_SKIP() << "TAVLO_SNAPSHOT_DIR not set";

    // Sets a few controls so that the picture shows ticked boxes and a chosen note.
    view.scaleCheckBox->setToggleState (true, juce::dontSendNotification);
    view.knobMinCheckBox->setToggleState (true, juce::dontSendNotification);
    view.startNoteBox->setValue (60);
    // Lets pending updates finish, so the picture shows the view at rest.
    pump();

    const auto image = view.createComponentSnapshot (view.getLocalBounds());
    const auto file = juce::File (dir).getChildFile ("auto_populate_view.png");
    // juce::FileOutputStream opens an existing file at its end. Without the deletion a second run
    // would add the new picture after the old one's bytes.
    file.deleteFile();
    juce::FileOutputStream out (file);
    // Stops before writing if the file could not be opened.
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}
