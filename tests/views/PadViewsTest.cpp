/*
 * Checks how a pad's note box and note name list follow each other, what their listeners hear and
 * when, and how a bank places and paints its eight pads. A box reports a change at once, while a
 * list reports through the message loop, so the tests call pump() to deliver it. A new pad has
 * start-up notifications pending, and most notification tests pump once and clear the recorders
 * before they act. The bank tests paint into software images and read the pixels back.
 */
#include "views/PadBankComponent.h"

#include "ViewTestSupport.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <functional>

using tavlo::test::BoxRecorder;
using tavlo::test::ComboRecorder;
using tavlo::test::pump;

namespace
{
// A pad as the controller meets it: built, then listened to before the loop runs again.
struct ListenedPad
{
    ListenedPad()
    {
        // There is no pump() in here, so the notifications posted while the pad was built are
        // still pending and reach these recorders at the first pump. Tests that want only their
        // own events must pump and clear first.
        pad.noteBox->addListener (&notes);
        pad.triggerCombo->addListener (&triggers);
        pad.noteNameCombo->addListener (&names);
    }

    PadComponent pad { "PAD 3" };
    BoxRecorder notes;
    ComboRecorder triggers, names;
};
} // namespace

TEST (PadComponent, NewPadShowsItsFirstValues)
{
    PadComponent pad ("PAD 3");
    pump();

    EXPECT_EQ (pad.getWidth(), 107);
    EXPECT_EQ (pad.getHeight(), 124);
    EXPECT_EQ (pad.padLabel->getText(), "PAD 3");
    EXPECT_EQ (pad.noteBox->getValue(), 0.0);
    EXPECT_EQ (pad.ccBox->getValue(), 0.0);
    EXPECT_EQ (pad.programChangeBox->getValue(), 0.0);
    // Id 1 stands for note 0, because a JUCE combo box keeps id 0 for "nothing selected".
    EXPECT_EQ (pad.noteNameCombo->getSelectedId(), 1);
    EXPECT_EQ (pad.noteNameCombo->getText(), "C-1");
    EXPECT_EQ (pad.triggerCombo->getSelectedId(), 1);
    EXPECT_EQ (pad.triggerCombo->getText(), "Momentary");
    EXPECT_EQ (pad.triggerCombo->getItemText (1), "Toggle");
    EXPECT_EQ (pad.triggerCombo->getNumItems(), 2);
}

TEST (PadComponent, ChildrenStandWhereTheyBelong)
{
    PadComponent pad ("PAD 1");

    // The order of this list counts as much as the bounds: expectChildren compares each child's
    // index with its place here, so triggerCombo must be child 0 and noteNameCombo child 5.
    // Nothing is pumped, so the layout has to be complete when the constructor returns.
    tavlo::test::expectChildren (pad, { { pad.triggerCombo.get(), { 11, 98, 84, 14 } },
                                        { pad.programChangeBox.get(), { 54, 78, 39, 15 } },
                                        { pad.ccBox.get(), { 54, 60, 39, 15 } },
                                        { pad.noteBox.get(), { 54, 42, 39, 14 } },
                                        { pad.padLabel.get(), { 0, 4, 104, 15 } },
                                        { pad.noteNameCombo.get(), { 53, 26, 39, 14 } } });
}

TEST (PadComponent, NoteNamesUseSharpsAndPutMiddleCInOctaveFour)
{
    PadComponent pad ("PAD 1");
    ASSERT_EQ (pad.noteNameCombo->getNumItems(), 128);

    // The octave is note / 12 - 1 and the name comes from note % 12. Note 61 gives 61 / 12 - 1 = 4
    // with remainder 1, so "C#4"; note 127 gives 10 - 1 = 9 with remainder 7, so "G9".
    const struct
    {
        int note;
        const char* name;
    } cases[] = {
        { 0, "C-1" }, { 1, "C#-1" }, { 11, "B-1" }, { 12, "C0" }, { 60, "C4" },
        { 61, "C#4" }, { 63, "D#4" }, { 69, "A4" }, { 70, "A#4" }, { 127, "G9" },
    };

    for (auto& c : cases)
        EXPECT_EQ (pad.noteNameCombo->getItemText (c.note), c.name) << c.note;

    // The item's index is the note and its id is the note plus one; the other tests depend on this
    // offset when they turn a selected id into a note.
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ (pad.noteNameCombo->getItemId (note), note + 1);
}

TEST (PadComponent, TypedNoteSelectsItsName)
{
    const struct
    {
        const char* typed;
        double value;
        int selectedId;
    } cases[] = {
        { "60", 60, 61 },
        { "127", 127, 128 },
        { "0", 0, 1 },
        { "128", 5, 6 },
        { "-1", 5, 6 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        PadComponent pad ("PAD 1");
        // Starts from 5, which no case types, so that a refused entry can be told from an accepted
        // one: "128" and "-1" must leave 5 and id 6, while "0" must give 0 and id 1.
        pad.noteBox->setValue (5);
        pump();

        // commitTyped pumps before the typing and again after the return key, so box and list have
        // both settled when it returns.
        tavlo::test::commitTyped (*pad.noteBox, c.typed);

        EXPECT_EQ (pad.noteBox->getValue(), c.value);
        EXPECT_EQ (pad.noteNameCombo->getSelectedId(), c.selectedId);
        // One more turn of the loop shows that no late answer from the list overwrites the value.
        pump();
        EXPECT_EQ (pad.noteBox->getValue(), c.value);
    }
}

TEST (PadComponent, FirstComboValuesReachListenersRegisteredAfterConstruction)
{
    ListenedPad f;
    pump();

    EXPECT_EQ (f.triggers.selections, std::vector<int> { 1 });
    EXPECT_EQ (f.names.selections, std::vector<int> { 1 });
    // The 0.0 comes from the list: its pending notification for id 1 writes note 0 into the box
    // during the pump, and the box reports that write.
    EXPECT_EQ (f.notes.valuesFrom (*f.pad.noteBox), std::vector<double> { 0.0 });
}

TEST (PadComponent, NoteWrittenByCodeIsHeardTwice)
{
    ListenedPad f;
    pump();
    f.notes.heard.clear();

    // The controller hears the note before the pad passes it on to the list.
    std::vector<int> listIdWhenHeard;
    // Runs inside the box's notification, so it captures the list's selection at the moment the
    // note is heard.
    f.notes.onChange = [&] (NumberBox*) { listIdWhenHeard.push_back (f.pad.noteNameCombo->getSelectedId()); };

    // setValue notifies before it returns. The recorder hears 61 while the list still has id 1,
    // and the list then moves to id 62, with its own notification left waiting in the loop.
    f.pad.noteBox->setValue (61);
    EXPECT_EQ (f.notes.valuesFrom (*f.pad.noteBox), std::vector<double> { 61.0 });
    EXPECT_EQ (f.pad.noteNameCombo->getSelectedId(), 62);

    // The pump delivers the list's notification, which writes 61 back into the box. That second
    // report arrives with id 62 already selected, which explains the pair 1, 62.
    pump();
    EXPECT_EQ (f.notes.valuesFrom (*f.pad.noteBox), (std::vector<double> { 61.0, 61.0 }));
    EXPECT_EQ (listIdWhenHeard, (std::vector<int> { 1, 62 }));

    // The write-back selects id 62 again, and a combo box doesn't notify for an unchanged id. If
    // it did, box and list would keep answering each other and this pump would add more entries.
    pump();
    EXPECT_EQ (f.notes.heard.size(), 2u) << "the echo ends at the list";
}

TEST (PadComponent, TypedNoteIsHeardTwice)
{
    ListenedPad f;
    pump();
    f.notes.heard.clear();

    tavlo::test::commitTyped (*f.pad.noteBox, "60");
    pump();

    // Typing takes the same route as setValue: one report from the box itself and one from the
    // list's write-back.
    EXPECT_EQ (f.notes.valuesFrom (*f.pad.noteBox), (std::vector<double> { 60.0, 60.0 }));
    EXPECT_EQ (f.pad.noteNameCombo->getText(), "C4");
}

TEST (PadComponent, UnchangedNoteCausesNoListNotification)
{
    ListenedPad f;
    pump();
    f.notes.heard.clear();
    f.names.selections.clear();

    // The box already holds 0 and still reports the write. The list already has id 1, so it posts
    // nothing, and the count stays at one where a changed note gives two.
    f.pad.noteBox->setValue (0);
    pump();

    EXPECT_EQ (f.notes.heard.size(), 1u);
    EXPECT_TRUE (f.names.selections.empty());
}

TEST (PadComponent, NamePickedFromTheListIsHeardOnce)
{
    ListenedPad f;
    pump();
    f.notes.heard.clear();

    // A pick from the pop-up list selects with an asynchronous notification.
    f.pad.noteNameCombo->setSelectedId (70, juce::sendNotificationAsync);
    // The box is written only when the list's posted notification is delivered, so before the pump
    // nothing has been heard.
    EXPECT_TRUE (f.notes.heard.empty());

    pump();
    // Id 70 is note 69. When the box reports 69, the list is asked for the id it already shows, so
    // no second notification follows and the note is heard once.
    EXPECT_EQ (f.pad.noteBox->getValue(), 69.0);
    EXPECT_EQ (f.notes.valuesFrom (*f.pad.noteBox), std::vector<double> { 69.0 });
}

TEST (PadComponent, NotesWrittenBeforeTheLoopRunsGiveOneEcho)
{
    ListenedPad f;
    pump();
    f.notes.heard.clear();
    f.names.selections.clear();

    // Each setValue is reported at once, giving 10, 20 and 30. The list's asynchronous
    // notifications merge into one, delivered when id 31 is selected, so only 30 is echoed.
    for (auto note : { 10, 20, 30 })
        f.pad.noteBox->setValue (note);
    pump();

    EXPECT_EQ (f.notes.valuesFrom (*f.pad.noteBox), (std::vector<double> { 10, 20, 30, 30 }));
    EXPECT_EQ (f.names.selections, std::vector<int> { 31 });
}

TEST (PadComponent, TriggerTypeIsLeftToTheController)
{
    ListenedPad f;
    pump();
    f.notes.heard.clear();

    f.pad.triggerCombo->setSelectedId (2, juce::sendNotificationAsync);
    pump();
    // The leading 1 is the start-up notification, since this test clears only the notes.
    EXPECT_EQ (f.triggers.selections, (std::vector<int> { 1, 2 }));
    EXPECT_TRUE (f.notes.heard.empty());
    EXPECT_EQ (f.pad.noteBox->getValue(), 0.0);

    // An id outside the items selects nothing and shows no text.
    f.pad.triggerCombo->setSelectedId (3, juce::sendNotificationAsync);
    // Needs no pump: the selection changes at once, and only its notification is asynchronous.
    EXPECT_EQ (f.pad.triggerCombo->getSelectedItemIndex(), -1);
    EXPECT_TRUE (f.pad.triggerCombo->getText().isEmpty());
}

TEST (PadComponent, BoxesRefuseValuesOutsideTheirRange)
{
    PadComponent pad ("PAD 1");

    // expectRange sets 0 and then 127, so the refused -1 and 128 must both leave 127 in the box.
    for (auto* box : { pad.noteBox.get(), pad.ccBox.get(), pad.programChangeBox.get() })
        tavlo::test::expectRange (*box, 0, 127);
}

//==============================================================================
TEST (PadBankComponent, LaysOutEightPadsUnderItsName)
{
    PadBankComponent bank ("BANK B", nullptr);

    EXPECT_EQ (bank.getWidth(), 503);
    EXPECT_EQ (bank.getHeight(), 264);
    // An assertion, because the loop below indexes all eight pads.
    ASSERT_EQ (bank.pads.size(), 8);

    auto* label = dynamic_cast<juce::Label*> (bank.getChildComponent (0));
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getText(), "BANK B");
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (190, -2, 66, 15));
    EXPECT_EQ (label->getFont().getHeight(), 16.0f);

    // Pads 1 to 4 form the lower row and pads 5 to 8 the upper one. The upper row ends at 6 + 124
    // = 130 and the lower starts at 128, so they overlap by two pixels and the child order decides
    // which pad shows there.
    const juce::Point<int> topLefts[] = { { 10, 128 }, { 135, 128 }, { 260, 128 }, { 385, 128 },
                                          { 10, 6 },   { 135, 6 },   { 260, 6 },   { 385, 6 } };

    for (int i = 0; i < 8; ++i)
    {
        auto* pad = bank.pads[i];
        EXPECT_EQ (pad->getBounds(), juce::Rectangle<int> (107, 124).withPosition (topLefts[i])) << i;
        EXPECT_EQ (pad->padLabel->getText(), "PAD " + juce::String (i + 1));
        // The label is child 0, which puts pad i at child i + 1.
        EXPECT_EQ (bank.getIndexOfChildComponent (pad), i + 1) << "later pads lie in front";
        EXPECT_TRUE (pad->isVisible());
    }
}

TEST (PadBankComponent, PaintsItsFrameStretchedOrNothing)
{
    auto frame = juce::ImageCache::getFromMemory (BinaryData::pad_bank_a_frame_png, BinaryData::pad_bank_a_frame_pngSize);

    auto paintBank = [] (juce::Image* frameImage)
    {
        PadBankComponent bank ("BANK A", frameImage);
        juce::Image image (juce::Image::ARGB, 503, 264, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        // Calls paint() directly so that only the bank's own drawing lands in the image. Pads and
        // label would otherwise cover the frame, and would leave pixels behind in the case without
        // one.
        bank.paint (g);
        return image;
    };

    const auto withFrame = paintBank (&frame);
    EXPECT_GT (withFrame.getPixelAt (1, 130).getAlpha(), 200) << "left edge of the frame";
    EXPECT_EQ (withFrame.getPixelAt (250, 130).getAlpha(), 0) << "open inside";
    // A frame stretched into (0, 2, 503, 260) ends with row 261, so row 263 must stay clear.
    EXPECT_EQ (withFrame.getPixelAt (2, 263).getAlpha(), 0) << "nothing below the stretched frame";

    const auto withoutFrame = paintBank (nullptr);
    for (int y = 0; y < 264; y += 3)
        for (int x = 0; x < 503; x += 3)
            ASSERT_EQ (withoutFrame.getPixelAt (x, y).getAlpha(), 0);
}

// The frame is stretched once and kept; what is painted must still be the frame
// drawn into (0, 2, 503, 260), on every paint and after the frame image changes.
TEST (PadBankComponent, PaintsTheFrameAsDrawnIntoItsRectangle)
{
    auto frameA = juce::ImageCache::getFromMemory (BinaryData::pad_bank_a_frame_png, BinaryData::pad_bank_a_frame_pngSize);
    const auto frameB = juce::ImageCache::getFromMemory (BinaryData::pad_bank_b_frame_png, BinaryData::pad_bank_b_frame_pngSize);

    const auto render = [] (const std::function<void (juce::Graphics&)>& paint)
    {
        juce::Image image (juce::Image::ARGB, 503, 264, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        paint (g);
        return image;
    };

    // Draws the frame straight from its source each time, as the reference for whatever the bank
    // keeps between paints.
    const auto expected = [&render] (const juce::Image& frame)
    {
        return render ([&frame] (juce::Graphics& g)
                       {
                           g.setColour (juce::Colours::black);
                           g.drawImage (frame, 0, 2, 503, 260, 0, 0, frame.getWidth(), frame.getHeight()); });
    };

    const auto expectSame = [] (const juce::Image& painted, const juce::Image& wanted)
    {
        // Counts the differences and checks once at the end; one expectation per pixel could print
        // 503 * 264 = 132792 failures.
        int differing = 0;

        for (int y = 0; y < 264; ++y)
            for (int x = 0; x < 503; ++x)
            {
                const auto a = painted.getPixelAt (x, y), b = wanted.getPixelAt (x, y);
                // One level of difference per channel is allowed, for rounding.
                const auto near = [] (juce::uint8 u, juce::uint8 v)
                { return std::abs ((int) u - (int) v) <= 1; };

                if (! (near (a.getAlpha(), b.getAlpha()) && near (a.getRed(), b.getRed())
                       && near (a.getGreen(), b.getGreen()) && near (a.getBlue(), b.getBlue())))
                    ++differing;
            }

        EXPECT_EQ (differing, 0);
    };

    // The bank is given the address of `lent`, so `lent` is declared first and outlives it.
    juce::Image lent = frameA;
    PadBankComponent bank ("BANK A", &lent);
    const auto paintBank = [&]
    { return render ([&bank] (juce::Graphics& g)
                     { bank.paint (g); }); };

    expectSame (paintBank(), expected (frameA));
    // The second paint covers the case where the stretched frame has already been made.
    expectSame (paintBank(), expected (frameA));

    // The image changes while its address stays the same, so a kept copy has to be matched to the
    // image and not to the pointer.
    lent = frameB;
    expectSame (paintBank(), expected (frameB));
}

TEST (PadBankComponent, PadCombosDrawWithTheBanksLook)
{
    PadBankComponent bank ("BANK A", nullptr);
    auto* pad = bank.pads[0];
    pump();

    const auto image = tavlo::test::render (bank);
    // The combo's bounds are relative to its pad; adding the pad's position gives the bank's
    // coordinates, here (11, 98) + (10, 128) = (21, 226).
    const auto combo = pad->triggerCombo->getBounds() + pad->getPosition();

    // The rounded ends leave the pad's face showing, where V3 would draw a square outlined box.
    auto showsFace = [&] (int x, int y, int besideX)
    {
        // Compares a corner pixel with its neighbour just outside the combo in the same row. Equal
        // colours mean that the combo drew nothing in that corner.
        return image.getPixelAt (x, y).getARGB() == image.getPixelAt (besideX, y).getARGB();
    };
    EXPECT_TRUE (showsFace (combo.getX(), combo.getY(), combo.getX() - 1));
    EXPECT_TRUE (showsFace (combo.getRight() - 1, combo.getBottom() - 1, combo.getRight()));
    EXPECT_EQ (image.getPixelAt (combo.getX() + 3, combo.getCentreY()).getARGB(), 0xff000000);
}

TEST (PadBankComponent, TriggerTextIsCentredInItsPill)
{
    PadBankComponent bank ("BANK A", nullptr);
    auto* pad = bank.pads[0];

    for (int id : { 1, 2 })
    {
        pad->triggerCombo->setSelectedId (id, juce::dontSendNotification);
        const auto image = tavlo::test::render (bank);
        const auto pill = pad->triggerCombo->getBounds() + pad->getPosition();

        // The white text's ink over the black pill.
        int left = pill.getRight(), right = pill.getX();

        for (int y = pill.getY(); y < pill.getBottom(); ++y)
            for (int x = pill.getX(); x < pill.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                {
                    left = std::min (left, x);
                    // `right` is one past the last inked column. Ink in columns 50 to 75 gives 50
                    // and 76, whose middle, 63, is the centre of a pill that starts at 21 and is
                    // 84 wide.
                    right = std::max (right, x + 1);
                }

        ASSERT_LT (left, right) << pad->triggerCombo->getText();
        EXPECT_NEAR ((left + right) / 2.0, pill.toFloat().getCentreX(), 1.0) << pad->triggerCombo->getText();
    }
}
