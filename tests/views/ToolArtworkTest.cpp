#include <BinaryData.h>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
juce::Image load (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

struct Probe
{
    int x, y;
    int minAlpha, maxAlpha;
};

// Rows of `area` that hold a pixel darker than `level`.
juce::Range<int> inkRows (const juce::Image& image, juce::Rectangle<int> area, float level)
{
    int first = -1, last = -1;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getBrightness() < level)
            {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }

    return { first, last + 1 };
}

bool everyPixelOpaque (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 255)
                return false;
    return true;
}
} // namespace

TEST (ToolArtwork, SizesAndTransparency)
{
    const auto opaque = std::vector<Probe>();
    const std::vector<Probe> roundedButton { { 0, 0, 0, 0 }, { 130, 25, 0, 0 }, { 65, 13, 255, 255 }, { 3, 13, 255, 255 } };
    const std::vector<Probe> checkBox { { 9, 8, 0, 0 }, { 0, 8, 40, 220 }, { 1, 8, 255, 255 }, { 9, 0, 40, 220 } };

    const struct
    {
        const char* name;
        const char* data;
        int size;
        int width, height;
        bool opaque;
        std::vector<Probe> probes;
    } cases[] = {
        { "auto populate background", BinaryData::autopop_background_png, BinaryData::autopop_background_pngSize, 633, 268, true, opaque },
        { "bank A normal", BinaryData::autopop_apply_bank_a_normal_png, BinaryData::autopop_apply_bank_a_normal_pngSize, 131, 26, false, roundedButton },
        { "bank A over", BinaryData::autopop_apply_bank_a_over_png, BinaryData::autopop_apply_bank_a_over_pngSize, 131, 26, false, roundedButton },
        { "bank A down", BinaryData::autopop_apply_bank_a_down_png, BinaryData::autopop_apply_bank_a_down_pngSize, 131, 26, false, roundedButton },
        { "bank B normal", BinaryData::autopop_apply_bank_b_normal_png, BinaryData::autopop_apply_bank_b_normal_pngSize, 131, 26, false, roundedButton },
        { "bank B over", BinaryData::autopop_apply_bank_b_over_png, BinaryData::autopop_apply_bank_b_over_pngSize, 131, 26, false, roundedButton },
        { "bank B down", BinaryData::autopop_apply_bank_b_down_png, BinaryData::autopop_apply_bank_b_down_pngSize, 131, 26, false, roundedButton },
        { "A and B normal", BinaryData::autopop_apply_a_and_b_normal_png, BinaryData::autopop_apply_a_and_b_normal_pngSize, 131, 26, false, roundedButton },
        { "A and B over/down", BinaryData::autopop_apply_a_and_b_over_down_png, BinaryData::autopop_apply_a_and_b_over_down_pngSize, 131, 26, false, roundedButton },
        { "knobs normal", BinaryData::autopop_apply_knobs_normal_png, BinaryData::autopop_apply_knobs_normal_pngSize, 131, 26, false, roundedButton },
        { "knobs over", BinaryData::autopop_apply_knobs_over_png, BinaryData::autopop_apply_knobs_over_pngSize, 131, 26, false, roundedButton },
        { "knobs down", BinaryData::autopop_apply_knobs_down_png, BinaryData::autopop_apply_knobs_down_pngSize, 131, 26, false, roundedButton },
        { "empty box", BinaryData::autopop_check_empty_png, BinaryData::autopop_check_empty_pngSize, 18, 17, false, checkBox },
        { "crossed box", BinaryData::autopop_check_crossed_png, BinaryData::autopop_check_crossed_pngSize, 18, 17, false,
          { { 0, 8, 40, 220 }, { 9, 8, 255, 255 }, { 3, 8, 0, 0 } } },
        { "device setup background", BinaryData::device_setup_background_png, BinaryData::device_setup_background_pngSize, 360, 425, true, opaque },
        { "device list panel", BinaryData::device_setup_list_panel_png, BinaryData::device_setup_list_panel_pngSize, 321, 135, false,
          { { 0, 0, 0, 0 }, { 320, 0, 0, 0 }, { 0, 134, 0, 0 }, { 320, 134, 0, 0 }, { 160, 0, 255, 255 }, { 0, 67, 255, 255 }, { 160, 134, 255, 255 } } },
        { "about picture", BinaryData::about_picture_png, BinaryData::about_picture_pngSize, 484, 267, true, opaque },
    };

    for (const auto& c : cases)
    {
        const auto image = load (c.data, c.size);
        ASSERT_TRUE (image.isValid()) << c.name;
        EXPECT_EQ (image.getWidth(), c.width) << c.name;
        EXPECT_EQ (image.getHeight(), c.height) << c.name;

        if (c.opaque)
        {
            EXPECT_TRUE (everyPixelOpaque (image)) << c.name;
        }

        for (const auto& p : c.probes)
        {
            const int alpha = image.getPixelAt (p.x, p.y).getAlpha();
            EXPECT_GE (alpha, p.minAlpha) << c.name << " at " << p.x << "," << p.y;
            EXPECT_LE (alpha, p.maxAlpha) << c.name << " at " << p.x << "," << p.y;
        }
    }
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
        { "auto populate", load (BinaryData::autopop_background_png, BinaryData::autopop_background_pngSize), { 0, 0, 633, 56 }, { 22, 40 } },
        { "device setup", load (BinaryData::device_setup_background_png, BinaryData::device_setup_background_pngSize), { 0, 0, 360, 80 }, { 19, 37 } },
    };

    for (const auto& c : cases)
    {
        const auto rows = inkRows (c.image, c.above, 0.5f);
        EXPECT_NEAR (rows.getStart(), c.rows.getStart(), 1) << c.name;
        EXPECT_NEAR (rows.getEnd(), c.rows.getEnd(), 1) << c.name;
    }
}

TEST (ToolArtwork, DeviceListPanelShadesFromTopToBottom)
{
    const auto panel = load (BinaryData::device_setup_list_panel_png, BinaryData::device_setup_list_panel_pngSize);
    EXPECT_NEAR (panel.getPixelAt (160, 4).getRed(), 49, 4);
    EXPECT_NEAR (panel.getPixelAt (160, 130).getRed(), 61, 4);
}

TEST (ToolArtwork, AboutPictureKeepsTheVersionCornerCalm)
{
    const auto picture = load (BinaryData::about_picture_png, BinaryData::about_picture_pngSize);

    for (int y = 249; y < 266; ++y)
        for (int x = 2; x < 193; ++x)
            ASSERT_GT (picture.getPixelAt (x, y).getBrightness(), 0.9f) << x << "," << y;

    // Red in the upper middle (the maker's logo), black below it (the controller's name).
    auto countPixels = [&picture] (juce::Rectangle<int> area, auto predicate)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += predicate (picture.getPixelAt (x, y)) ? 1 : 0;
        return n;
    };

    const auto red = [] (juce::Colour c) { return c.getRed() > 150 && c.getGreen() < 80 && c.getBlue() < 80; };
    const auto black = [] (juce::Colour c) { return c.getBrightness() < 0.15f; };

    EXPECT_GT (countPixels ({ 100, 20, 284, 90 }, red), 500);
    EXPECT_EQ (countPixels ({ 0, 120, 484, 147 }, red), 0);
    EXPECT_GT (countPixels ({ 100, 120, 284, 100 }, black), 1000);
    EXPECT_EQ (countPixels ({ 0, 0, 484, 110 }, black), 0);
}
