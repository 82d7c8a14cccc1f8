/*
 * Checks the editor's built-in images pixel by pixel, without opening a window. One test runs a
 * table of images through the shared artwork check for size and transparency, another counts red
 * and white pixels in regions of the body picture, and the last compares the brightness of the
 * send button's three pictures at one point. The tests share no state and can run in any order.
 */
#include "ArtworkChecks.h"

namespace
{
// Both serve as inclusive bounds of an alpha probe: the pair clear, clear demands exactly 0 and
// solid, solid exactly 255, while 100, solid accepts anything from 100 to 255.
constexpr int clear = 0;
constexpr int solid = 255;
} // namespace

TEST (EditorArtwork, SizesAndTransparency)
{
    // Each row gives name, data, byte count, width, height, opaque flag and probes, a probe being
    // x, y, lowest and highest alpha. In the arp frame, 208, 7 must be fully clear, while 100, 7
    // on the same row must lie between 60 and 200. The body needs no probes, because its opaque
    // flag has every pixel checked.
    const tavlo::test::ArtworkCase art[] = {
        { "body", BinaryData::editor_body_png, BinaryData::editor_body_pngSize, 1200, 750, true, {} },
        // Frame transparent inside and in the caption gap.
        { "arp frame", BinaryData::arp_frame_png, BinaryData::arp_frame_pngSize, 416, 101, false, { { 208, 50, clear, clear }, { 208, 7, clear, clear }, { 100, 7, 60, 200 }, { 2, 50, 60, 200 } } },
        { "on/off dark", BinaryData::arp_on_off_dark_png, BinaryData::arp_on_off_dark_pngSize, 81, 27, false, { { 40, 13, solid, solid }, { 0, 0, clear, 100 } } },
        { "on/off lit", BinaryData::arp_on_off_lit_png, BinaryData::arp_on_off_lit_pngSize, 81, 27, false, { { 40, 13, solid, solid }, { 0, 0, clear, 100 } } },
        // Knob opaque, transparent round it and inside the frame; frame open at its caption.
        { "joystick", BinaryData::joystick_background_png, BinaryData::joystick_background_pngSize, 151, 270, false, { { 76, 46, solid, solid }, { 5, 40, clear, clear }, { 75, 180, clear, clear }, { 75, 105, clear, clear }, { 20, 105, 100, solid }, { 2, 180, 100, solid }, { 148, 180, 100, solid }, { 75, 267, 100, solid } } },
        { "x single", BinaryData::joystick_x_single_cc_png, BinaryData::joystick_x_single_cc_pngSize, 34, 24, false, { { 8, 12, solid, solid }, { 2, 2, clear, clear } } },
        { "x dual", BinaryData::joystick_x_dual_cc_png, BinaryData::joystick_x_dual_cc_pngSize, 34, 49, false, { { 10, 12, solid, solid }, { 24, 37, solid, solid }, { 2, 24, clear, clear } } },
        { "y single", BinaryData::joystick_y_single_cc_png, BinaryData::joystick_y_single_cc_pngSize, 24, 33, false, { { 12, 8, solid, solid }, { 2, 2, clear, clear } } },
        { "y dual", BinaryData::joystick_y_dual_cc_png, BinaryData::joystick_y_dual_cc_pngSize, 24, 59, false, { { 12, 10, solid, solid }, { 12, 50, solid, solid }, { 2, 2, clear, clear } } },
        // Open top between the captions' stubs, stub rows open in the middle, bottom band line.
        { "transfer frame", BinaryData::transfer_frame_png, BinaryData::transfer_frame_pngSize, 151, 257, false, { { 75, 3, clear, clear }, { 20, 3, 100, solid }, { 75, 57, clear, clear }, { 20, 57, 100, solid }, { 130, 111, 100, solid }, { 75, 217, 100, solid }, { 75, 253, 100, solid }, { 75, 120, clear, clear } } },
        { "send", BinaryData::send_normal_png, BinaryData::send_normal_pngSize, 61, 26, false, { { 4, 13, solid, solid }, { 0, 0, clear, 100 } } },
        { "send over", BinaryData::send_over_png, BinaryData::send_over_pngSize, 61, 26, false, { { 4, 13, solid, solid } } },
        { "send down", BinaryData::send_down_png, BinaryData::send_down_pngSize, 61, 26, false, { { 4, 13, solid, solid } } },
        { "ram", BinaryData::send_to_ram_normal_png, BinaryData::send_to_ram_normal_pngSize, 131, 26, false, { { 4, 13, solid, solid } } },
        { "ram over", BinaryData::send_to_ram_over_png, BinaryData::send_to_ram_over_pngSize, 131, 26, false, { { 4, 13, solid, solid } } },
        { "ram down", BinaryData::send_to_ram_down_png, BinaryData::send_to_ram_down_pngSize, 131, 26, false, { { 4, 13, solid, solid } } },
        { "get", BinaryData::get_normal_png, BinaryData::get_normal_pngSize, 61, 26, false, { { 4, 13, solid, solid } } },
        { "get over", BinaryData::get_over_png, BinaryData::get_over_pngSize, 61, 26, false, { { 4, 13, solid, solid } } },
        { "get down", BinaryData::get_down_png, BinaryData::get_down_pngSize, 61, 26, false, { { 4, 13, solid, solid } } },
    };

    // A failed ASSERT leaves only expectArtwork, so an image that cannot be decoded does not keep
    // the later rows from being checked.
    for (const auto& a : art)
        tavlo::test::expectArtwork (a);
}

// The maker's mark at the top left: its red badge and lettering with the white Z,
// all within the space above the slab.
TEST (EditorArtwork, BodyCarriesTheMakersMarkAboveTheSlab)
{
    using tavlo::test::countPixels;
    using tavlo::test::isStrongRed;
    const auto body = juce::ImageCache::getFromMemory (ART (editor_body));
    const auto white = [] (juce::Colour c)
    { return c.getRed() > 242 && c.getGreen() > 242 && c.getBlue() > 242; };

    // The left half of the 1200 pixel wide body, rows 0 to 59. The bottom edge is exclusive, so
    // the strip checked last starts at row 60 without overlap.
    const juce::Rectangle<int> aboveSlab (0, 0, 600, 60);
    EXPECT_GT (countPixels (body, aboveSlab, isStrongRed), 1000);
    EXPECT_GT (countPixels (body, aboveSlab, white), 40);
    // Rows 60 to 74 must hold no red at all, so a mark that is moved or enlarged downwards fails
    // here even if the counts above still pass.
    EXPECT_EQ (countPixels (body, { 0, 60, 600, 15 }, isStrongRed), 0);
}

TEST (EditorArtwork, TransferButtonStatesDifferInShade)
{
    auto bodyBrightness = [] (const char* data, int size)
    {
        // The table above requires this point to be opaque in all three send pictures.
        return juce::ImageCache::getFromMemory (data, size).getPixelAt (4, 13).getBrightness();
    };

    const auto normal = bodyBrightness (BinaryData::send_normal_png, BinaryData::send_normal_pngSize);
    const auto over = bodyBrightness (BinaryData::send_over_png, BinaryData::send_over_pngSize);
    const auto down = bodyBrightness (BinaryData::send_down_png, BinaryData::send_down_pngSize);
    // Only the order is fixed, down darker than normal and normal darker than over, so the shades
    // may change as long as they stay distinct.
    EXPECT_GT (over, normal);
    EXPECT_LT (down, normal);
}
