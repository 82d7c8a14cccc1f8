/*
 * Checks the finished images built into the program by reading their pixels: size, transparency,
 * the rows a title occupies, shading and areas of colour. The images are fetched from memory by
 * load() or handed to expectArtwork() as table rows, so a redrawn picture that moves away from the
 * layout expected here fails without any window being opened.
 */
#include "ArtworkChecks.h"

using tavlo::test::AlphaProbe;

namespace
{
// ART supplies both arguments, the data and its size.
juce::Image load (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// Rows of `area` that hold a pixel darker than `level`.
juce::Range<int> inkRows (const juce::Image& image, juce::Rectangle<int> area, float level)
{
    // -1 marks that no dark row has been found. An area without ink therefore returns { -1, 0 },
    // which is far from the rows expected below.
    int first = -1, last = -1;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getBrightness() < level)
            {
                if (first < 0)
                    first = y;
                last = y;
                // One dark pixel is enough for a row, so the scan goes on with the next row.
                break;
            }

    // The end is exclusive: ink in rows 22 to 39 gives { 22, 40 }.
    return { first, last + 1 };
}

} // namespace

TEST (ToolArtwork, SizesAndTransparency)
{
    const auto opaque = std::vector<AlphaProbe>();
    // Each probe is a pixel followed by the lowest and highest alpha accepted there. For the 131 x
    // 26 buttons, the corners (0, 0) and (130, 25) must be clear while the middle and a point near
    // the left edge are solid.
    const std::vector<AlphaProbe> roundedButton { { 0, 0, 0, 0 }, { 130, 25, 0, 0 }, { 65, 13, 255, 255 }, { 3, 13, 255, 255 } };
    // The middle of the empty box is a hole and its outermost pixels are partly transparent. The
    // crossed box has its own probes, since there the cross makes the middle solid.
    const std::vector<AlphaProbe> checkBox { { 9, 8, 0, 0 }, { 0, 8, 40, 220 }, { 1, 8, 255, 255 }, { 9, 0, 40, 220 } };

    const tavlo::test::ArtworkCase cases[] = {
        { "auto populate background", ART (autopop_background), 633, 268, true, opaque },
        { "bank A normal", ART (autopop_apply_bank_a_normal), 131, 26, false, roundedButton },
        { "bank A over", ART (autopop_apply_bank_a_over), 131, 26, false, roundedButton },
        { "bank A down", ART (autopop_apply_bank_a_down), 131, 26, false, roundedButton },
        { "bank B normal", ART (autopop_apply_bank_b_normal), 131, 26, false, roundedButton },
        { "bank B over", ART (autopop_apply_bank_b_over), 131, 26, false, roundedButton },
        { "bank B down", ART (autopop_apply_bank_b_down), 131, 26, false, roundedButton },
        { "A and B normal", ART (autopop_apply_a_and_b_normal), 131, 26, false, roundedButton },
        { "A and B over/down", ART (autopop_apply_a_and_b_over_down), 131, 26, false, roundedButton },
        { "knobs normal", ART (autopop_apply_knobs_normal), 131, 26, false, roundedButton },
        { "knobs over", ART (autopop_apply_knobs_over), 131, 26, false, roundedButton },
        { "knobs down", ART (autopop_apply_knobs_down), 131, 26, false, roundedButton },
        { "empty box", ART (autopop_check_empty), 18, 17, false, checkBox },
        { "crossed box", ART (autopop_check_crossed), 18, 17, false, { { 0, 8, 40, 220 }, { 9, 8, 255, 255 }, { 3, 8, 0, 0 } } },
        { "device setup background", ART (device_setup_background), 360, 425, true, opaque },
        { "device list panel", ART (device_setup_list_panel), 321, 135, false, { { 0, 0, 0, 0 }, { 320, 0, 0, 0 }, { 0, 134, 0, 0 }, { 320, 134, 0, 0 }, { 160, 0, 255, 255 }, { 0, 67, 255, 255 }, { 160, 134, 255, 255 } } },
        { "about picture", ART (about_picture), 484, 267, true, opaque },
    };

    for (const auto& c : cases)
        tavlo::test::expectArtwork (c);
}

TEST (ToolArtwork, TitlesStandInTheirBands)
{
    const struct
    {
        const char* name;
        juce::Image image;
        juce::Rectangle<int> above; // the area above the first control
        juce::Range<int> rows;
    } cases[] = {
        { "auto populate", load (ART (autopop_background)), { 0, 0, 633, 56 }, { 22, 40 } },
        { "device setup", load (ART (device_setup_background)), { 0, 0, 360, 80 }, { 19, 37 } },
    };

    for (const auto& c : cases)
    {
        const auto rows = inkRows (c.image, c.above, 0.5f);
        // Start and end may each be one row off, but a title that is missing or has moved further
        // fails.
        EXPECT_NEAR (rows.getStart(), c.rows.getStart(), 1) << c.name;
        EXPECT_NEAR (rows.getEnd(), c.rows.getEnd(), 1) << c.name;
    }
}

TEST (ToolArtwork, DeviceListPanelShadesFromTopToBottom)
{
    const auto panel = load (ART (device_setup_list_panel));
    // The accepted ranges, 45 to 53 near the top and 57 to 65 near the bottom, don't overlap, so a
    // flat or reversed shading fails one of the two checks.
    EXPECT_NEAR (panel.getPixelAt (160, 4).getRed(), 49, 4);
    EXPECT_NEAR (panel.getPixelAt (160, 130).getRed(), 61, 4);
}

TEST (ToolArtwork, AboutPictureKeepsTheVersionCornerCalm)
{
    const auto picture = load (ART (about_picture));

    // The assertion stops at the first pixel that is too dark and reports its position.
    for (int y = 249; y < 266; ++y)
        for (int x = 2; x < 193; ++x)
            ASSERT_GT (picture.getPixelAt (x, y).getBrightness(), 0.9f) << x << "," << y;

    // Red in the upper middle (the maker's logo), black below it (the controller's name).
    using tavlo::test::countPixels;
    using tavlo::test::isStrongRed;
    const auto black = [] (juce::Colour c)
    { return c.getBrightness() < 0.15f; };

    // Rectangles are x, y, width and height, so the upper areas end at row 110 and the lower ones
    // start at row 120; the rows between are left unchecked.
    EXPECT_GT (countPixels (picture, { 100, 20, 284, 90 }, isStrongRed), 500);
    EXPECT_EQ (countPixels (picture, { 0, 120, 484, 147 }, isStrongRed), 0);
    EXPECT_GT (countPixels (picture, { 100, 120, 284, 100 }, black), 1000);
    EXPECT_EQ (countPixels (picture, { 0, 0, 484, 110 }, black), 0);
}
