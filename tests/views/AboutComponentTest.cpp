/*
 * Builds the about view in each test and checks its labels, its picture and its text colour. The
 * first test reads the labels' properties, while the other two render the view and look at single
 * pixels. The last one also swaps the process-wide default look, so it has to put the old one back
 * before it ends.
 */
#include "views/AboutComponent.h"

#include "ViewTestSupport.h"

#include <BinaryData.h>

using namespace tavlo::test;

namespace
{
TEST (AboutComponent, ShowsTheVersionAtTheBottomLeftOfThePicture)
{
    AboutComponent view;

    EXPECT_EQ (view.getWidth(), 484);
    EXPECT_EQ (view.getHeight(), 267);
    EXPECT_EQ (view.versionLabel->getText(), "Software Version: 1.0.5");
    EXPECT_EQ (view.emptyLabel->getText(), "");
    expectChildren (view, { { view.versionLabel.get(), { 2, 249, 190, 16 } }, { view.emptyLabel.get(), { 312, 248, 168, 16 } } });

    for (auto* label : { view.versionLabel.get(), view.emptyLabel.get() })
    {
        EXPECT_FALSE (label->isEditableOnSingleClick());
        EXPECT_FALSE (label->isEditableOnDoubleClick());
        EXPECT_EQ (label->getJustificationType(), juce::Justification (juce::Justification::centredLeft));
        EXPECT_FLOAT_EQ (label->getFont().getHeight(), 15.0f);
    }
}

TEST (AboutComponent, DrawsThePictureWhole)
{
    AboutComponent view;
    const auto picture = juce::ImageCache::getFromMemory (BinaryData::about_picture_png, BinaryData::about_picture_pngSize);
    ASSERT_EQ (picture.getWidth(), 484);
    ASSERT_EQ (picture.getHeight(), 267);

    const auto shot = render (view);
    // The far corners are one less than the size, 483 and 266 for 484 by 267, so a shifted picture
    // tends to show up at an edge.
    for (auto corner : { juce::Point<int> (0, 0), { 483, 0 }, { 0, 266 }, { 483, 266 }, { 242, 60 } })
    {
        // Laying the pixel over white gives the right expectation for see-through pixels too.
        const auto expected = juce::Colours::white.overlaidWith (picture.getPixelAt (corner.x, corner.y));
        EXPECT_EQ (shot.getPixelAt (corner.x, corner.y).getARGB(), expected.getARGB()) << corner.toString();
    }
}

// A default look whose labels are white would hide the version on the white picture.
TEST (AboutComponent, VersionStaysBlackWhateverTheDefaultLook)
{
    juce::LookAndFeel_V4 whiteLabels;
    auto& previous = juce::LookAndFeel::getDefaultLookAndFeel();
    // Set before the view is built, so the labels meet this look from the start.
    juce::LookAndFeel::setDefaultLookAndFeel (&whiteLabels);

    {
        AboutComponent view;
        EXPECT_EQ (view.versionLabel->findColour (juce::Label::textColourId), juce::Colours::black);

        // The darkest pixel of the label's area is the text's.
        const auto shot = render (view);
        float darkest = 1.0f;
        // Covers the label's bounds: rows 249 to 264 and columns 2 to 191.
        for (int y = 249; y < 265; ++y)
            for (int x = 2; x < 192; ++x)
                darkest = juce::jmin (darkest, shot.getPixelAt (x, y).getBrightness());
        EXPECT_LT (darkest, 0.2f);
    }

    juce::LookAndFeel::setDefaultLookAndFeel (&previous);
}
} // namespace
