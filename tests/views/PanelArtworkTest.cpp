/*
 * Checks the embedded panel images pixel by pixel, so a redrawn picture that changes size, loses a
 * see-through area or shifts colour is caught. The first test hands a table of expected sizes and
 * alpha probes to the shared expectArtwork, one row per image. The second decodes the images
 * itself and samples single points whose colours stand for a whole part, such as a rim or a key.
 */
#include "ArtworkChecks.h"

TEST (PanelArtwork, SizesAndTransparency)
{
    // Each probe reads x, y, lowest alpha, highest alpha. Coordinates count from zero, so { 106,
    // 106, 0, 0 } asks for a fully transparent last pixel in the 107 by 107 tile, while { 1, 128,
    // 250, 255 } lets a frame line be slightly short of opaque.
    const tavlo::test::ArtworkCase cases[] = {
        { "pad tile", BinaryData::pad_tile_png, BinaryData::pad_tile_pngSize, 107, 107, false,
          { { 0, 0, 0, 0 }, { 106, 106, 0, 0 }, { 53, 53, 255, 255 }, { 53, 2, 255, 255 }, { 0, 53, 0, 0 } } },
        { "note bracket", BinaryData::note_bracket_png, BinaryData::note_bracket_pngSize, 4, 19, false,
          { { 1, 9, 255, 255 }, { 3, 1, 255, 255 }, { 3, 17, 255, 255 }, { 3, 9, 0, 0 }, { 0, 0, 0, 0 } } },
        { "bank A frame", BinaryData::pad_bank_a_frame_png, BinaryData::pad_bank_a_frame_pngSize, 503, 257, false,
          { { 251, 128, 0, 0 }, { 0, 0, 0, 0 }, { 1, 128, 250, 255 }, { 100, 1, 250, 255 }, { 219, 1, 0, 0 }, { 251, 255, 250, 255 } } },
        { "bank B frame", BinaryData::pad_bank_b_frame_png, BinaryData::pad_bank_b_frame_pngSize, 503, 257, false,
          { { 251, 128, 0, 0 }, { 501, 128, 250, 255 }, { 300, 1, 250, 255 }, { 194, 1, 0, 0 }, { 244, 1, 0, 0 } } },
        { "knob", BinaryData::knob_png, BinaryData::knob_pngSize, 92, 150, false,
          { { 0, 0, 0, 0 }, { 46, 33, 255, 255 }, { 46, 110, 0, 0 }, { 1, 110, 128, 255 }, { 45, 78, 0, 0 }, { 20, 78, 128, 255 } } },
        { "keybed", BinaryData::keybed_png, BinaryData::keybed_pngSize, 419, 80, false,
          { { 14, 60, 255, 255 }, { 27, 20, 255, 255 }, { 200, 78, 1, 254 } } },
    };

    for (const auto& c : cases)
        tavlo::test::expectArtwork (c);
}

TEST (PanelArtwork, ColoursOfTheDescribedParts)
{
    // A failed decode gives a null image, whose pixels read as transparent black and so fail the
    // checks for bright colours.
    auto load = [] (const char* data, int size) { return juce::ImageFileFormat::loadFrom (data, (size_t) size); };
    const auto tile = load (BinaryData::pad_tile_png, BinaryData::pad_tile_pngSize);
    const auto bracket = load (BinaryData::note_bracket_png, BinaryData::note_bracket_pngSize);
    const auto frameA = load (BinaryData::pad_bank_a_frame_png, BinaryData::pad_bank_a_frame_pngSize);
    const auto frameB = load (BinaryData::pad_bank_b_frame_png, BinaryData::pad_bank_b_frame_pngSize);
    const auto keybed = load (BinaryData::keybed_png, BinaryData::keybed_pngSize);

    // The tolerance is inclusive and applies to each channel separately; alpha is not compared.
    auto near = [] (juce::Colour c, int r, int g, int b, int tolerance)
    {
        return std::abs (c.getRed() - r) <= tolerance && std::abs (c.getGreen() - g) <= tolerance
               && std::abs (c.getBlue() - b) <= tolerance;
    };

    EXPECT_TRUE (near (tile.getPixelAt (53, 12), 44, 44, 44, 3)) << "face at the top";
    EXPECT_TRUE (near (tile.getPixelAt (53, 94), 39, 39, 39, 3)) << "face at the bottom";
    EXPECT_TRUE (near (tile.getPixelAt (53, 3), 255, 126, 126, 20)) << "light rim at the top";
    EXPECT_TRUE (near (tile.getPixelAt (53, 103), 236, 46, 59, 20)) << "deep rim at the bottom";
    // Brightness is the largest channel divided by 255, so below 0.15 means no channel above 38.
    EXPECT_LT (tile.getPixelAt (1, 53).getBrightness(), 0.15f) << "near-black outline";

    EXPECT_TRUE (near (bracket.getPixelAt (1, 9), 220, 220, 220, 0));

    const auto green = frameA.getPixelAt (1, 128);
    const auto red = frameB.getPixelAt (1, 128);
    EXPECT_GT (green.getGreen(), green.getRed() + 60);
    EXPECT_GT (red.getRed(), red.getGreen() + 60);

    EXPECT_GT (keybed.getPixelAt (14, 60).getBrightness(), 0.85f) << "white key";
    EXPECT_LT (keybed.getPixelAt (27, 20).getBrightness(), 0.25f) << "black key";
}
