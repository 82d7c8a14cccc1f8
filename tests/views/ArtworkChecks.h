#pragma once

#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The data and size of a built-in image.
#define ART(name) BinaryData::name##_png, BinaryData::name##_pngSize

namespace tavlo::test
{
struct AlphaProbe
{
    int x, y;
    // Both limits are inclusive on a scale of 0 to 255, so equal limits demand one exact alpha.
    int minAlpha, maxAlpha;
};

// One built-in image: its size, whether every pixel must be opaque, and alpha probes.
struct ArtworkCase
{
    const char* name;
    const char* data;
    int size;
    int width, height;
    bool opaque;
    std::vector<AlphaProbe> probes;
};

// Stops at the first pixel that is not fully opaque. An image without an alpha channel passes, as
// its pixels read as 255.
inline bool everyPixelOpaque (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 255)
                return false;
    return true;
}

// How many pixels of `area` match `predicate`.
template <typename Predicate>
int countPixels (const juce::Image& image, juce::Rectangle<int> area, Predicate predicate)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += predicate (image.getPixelAt (x, y)) ? 1 : 0;
    return n;
}

// The maker's red, far from the greys and charcoals of the artwork round it.
inline bool isStrongRed (juce::Colour c)
{
    return c.getRed() > 150 && c.getGreen() < 80 && c.getBlue() < 80;
}

inline void expectArtwork (const ArtworkCase& c)
{
    SCOPED_TRACE (c.name);
    const auto image = juce::ImageFileFormat::loadFrom (c.data, (size_t) c.size);
    // On undecodable data this leaves only this function; the calling test carries on with its
    // next case.
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), c.width);
    EXPECT_EQ (image.getHeight(), c.height);

    if (c.opaque)
        EXPECT_TRUE (everyPixelOpaque (image));
    else
        EXPECT_TRUE (image.hasAlphaChannel());

    for (const auto& p : c.probes)
    {
        const int alpha = image.getPixelAt (p.x, p.y).getAlpha();
        EXPECT_GE (alpha, p.minAlpha) << "at " << p.x << "," << p.y;
        EXPECT_LE (alpha, p.maxAlpha) << "at " << p.x << "," << p.y;
    }
}
} // namespace tavlo::test
