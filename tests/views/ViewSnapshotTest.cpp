// Renders each view over a charcoal slab like the editor body, for looking at.
// Writes PNGs only when TAVLO_SNAPSHOT_DIR names a directory.

#include "views/AboutComponent.h"
#include "views/ChanSelectionComponent.h"
#include "views/KeybedComponent.h"
#include "views/KnobBankComponent.h"
#include "views/PadBankComponent.h"

#include "TestSupport.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
struct Slab : juce::Component
{
    // An opaque fill, so the transparent parts of a view show the slab colour in the PNG.
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff2d2d2f)); }
};

// Borrows the view for one picture: puts it on a temporary slab, lets pending messages run,
// captures the slab and detaches the view again. The skip and the assertions return from this
// helper only, so a test with two calls still reaches the second.
void writeSnapshot (juce::Component& view, const juce::String& fileName, int margin = 12)
{
    const auto dir = juce::SystemStats::getEnvironmentVariable ("TAVLO_SNAPSHOT_DIR", {});

    if (dir.isEmpty())
        GTEST_SKIP() << "set TAVLO_SNAPSHOT_DIR to write snapshots";

    Slab slab;
    // The margin is added on both sides: a 940 by 570 view gives a 964 by 594 picture with the
    // default 12.
    slab.setSize (view.getWidth() + 2 * margin, view.getHeight() + 2 * margin);
    slab.addAndMakeVisible (view);
    view.setTopLeftPosition (margin, margin);
    // Delivers asynchronous updates, such as the trigger selection made in the pad bank test,
    // before the picture is taken.
    tavlo::test::pump (50);

    const auto image = slab.createComponentSnapshot (slab.getLocalBounds());
    // The view belongs to the caller and the slab ends with this call. Detaching comes before the
    // assertions, so an early return cannot skip it.
    slab.removeChildComponent (&view);

    auto file = juce::File (dir).getChildFile (fileName);
    // FileOutputStream appends to an existing file, so an old snapshot has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}
} // namespace

TEST (ViewSnapshot, PadBanks)
{
    // The banks receive pointers to these images, so the images are declared first and outlive
    // them.
    auto frameA = juce::ImageCache::getFromMemory (BinaryData::pad_bank_a_frame_png, BinaryData::pad_bank_a_frame_pngSize);
    auto frameB = juce::ImageCache::getFromMemory (BinaryData::pad_bank_b_frame_png, BinaryData::pad_bank_b_frame_pngSize);
    PadBankComponent bankA ("BANK A", &frameA);
    PadBankComponent bankB ("BANK B", &frameB);
    bankA.pads[0]->noteBox->setValue (61);
    bankA.pads[5]->triggerCombo->setSelectedId (2, juce::sendNotificationAsync);
    writeSnapshot (bankA, "pad_bank_a.png");
    writeSnapshot (bankB, "pad_bank_b.png");
}

TEST (ViewSnapshot, KnobBank)
{
    KnobBankComponent bank;
    writeSnapshot (bank, "knob_bank.png");
}

TEST (ViewSnapshot, KeybedAndChannels)
{
    KeybedComponent keybed;
    writeSnapshot (keybed, "keybed.png");
    ChanSelectionComponent channels;
    writeSnapshot (channels, "channels.png");
}

TEST (ViewSnapshot, TogetherOnTheBody)
{
    auto frameA = juce::ImageCache::getFromMemory (BinaryData::pad_bank_a_frame_png, BinaryData::pad_bank_a_frame_pngSize);
    auto frameB = juce::ImageCache::getFromMemory (BinaryData::pad_bank_b_frame_png, BinaryData::pad_bank_b_frame_pngSize);

    // Paints nothing itself, so the slab shows between the views. Declared before them, it is
    // still alive when they are destroyed and leave it.
    juce::Component body;
    body.setSize (940, 570);
    PadBankComponent bankA ("BANK A", &frameA), bankB ("BANK B", &frameB);
    KnobBankComponent knobs;
    KeybedComponent keybed;
    ChanSelectionComponent channels;

    // Where the editor panel puts them, less its left margin and the space above the body.
    const juce::Point<int> origin (210, 100);
    const std::pair<juce::Component*, juce::Point<int>> placed[] = {
        { &bankA, { 220, 110 } }, { &bankB, { 220, 385 } }, { &knobs, { 730, 110 } },
        { &keybed, { 730, 440 } }, { &channels, { 220, 650 } },
    };

    for (auto& [view, at] : placed)
    {
        body.addAndMakeVisible (view);
        // Subtracting the origin turns panel coordinates into body coordinates: the knobs at (730,
        // 110) land at (520, 10), and the channels at (220, 650) at (10, 550).
        view->setTopLeftPosition (at - origin);
    }

    writeSnapshot (body, "together.png");
}

TEST (ViewSnapshot, About)
{
    AboutComponent about;
    writeSnapshot (about, "about.png");
}
