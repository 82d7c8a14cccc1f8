/*
 * Checks that StartupPreload puts decoded artwork into JUCE's image cache under the key the views
 * look up. Each test encodes a small picture as PNG in memory, runs a preload over that buffer in
 * an inner scope, and then asks the cache what it holds. Because the key comes from the buffer's
 * address, the buffer must outlive the lookups.
 */
#include "app/StartupPreload.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock pngOf (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

// Full alpha keeps the colours exact through premultiplied storage, so pixels can be compared for
// equality. In the 7 by 5 image the pixel (6, 4) gets red 180 and green 160; larger sizes wrap at
// 256.
juce::Image gradient (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 30), (juce::uint8) (y * 40), 200, (juce::uint8) 255));
    return image;
}

// The cache files images under the address of their data: nothing of a test's own
// buffers may stay in it for a later buffer at the same address to find.
struct ForgetCachedImages
{
    ~ForgetCachedImages() { juce::ImageCache::releaseUnusedImages(); }
};
} // namespace

TEST (StartupPreloadThreadTest, TheViewsFindTheDecodedArtworkInTheImageCache)
{
    // Declared first so that it is destroyed last: releaseUnusedImages() keeps images that a local
    // handle still refers to.
    ForgetCachedImages forget;
    const auto original = gradient (7, 5);
    const auto png = pngOf (original);

    {
        StartupPreload preload ({ { png.getData(), (int) png.getSize() } });
        preload.finish();
    }

    // Must come before getFromMemory(), which would decode and cache the image itself on a miss.
    const auto cached = juce::ImageCache::getFromHashCode (StartupPreload::cacheKey (png.getData()));
    ASSERT_TRUE (cached.isValid());
    EXPECT_EQ (juce::ImageCache::getFromMemory (png.getData(), (int) png.getSize()).getPixelData(), cached.getPixelData());

    ASSERT_EQ (cached.getBounds(), original.getBounds());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ (cached.getPixelAt (x, y), original.getPixelAt (x, y)) << x << ", " << y;
}

TEST (StartupPreloadThreadTest, LeavesCachedImagesAndUndecodableDataAlone)
{
    ForgetCachedImages forget;
    const auto png = pngOf (gradient (3, 3));
    const auto alreadyCached = juce::ImageCache::getFromMemory (png.getData(), (int) png.getSize());
    const char garbage[] = "not an image at all";

    {
        StartupPreload preload ({ { png.getData(), (int) png.getSize() }, { garbage, (int) sizeof (garbage) } });
        preload.finish();
    }

    // The same pixel data means that the entry cached earlier was not replaced by a second
    // decoding.
    EXPECT_EQ (juce::ImageCache::getFromHashCode (StartupPreload::cacheKey (png.getData())).getPixelData(), alreadyCached.getPixelData());
    EXPECT_TRUE (juce::ImageCache::getFromHashCode (StartupPreload::cacheKey (garbage)).isNull());
}

TEST (StartupPreloadThreadTest, OneDestroyedUnfinishedWaitsForItsWorkersAndCachesNothing)
{
    ForgetCachedImages forget;
    const auto png = pngOf (gradient (40, 40));

    {
        StartupPreload preload ({ { png.getData(), (int) png.getSize() } });
    }

    EXPECT_TRUE (juce::ImageCache::getFromHashCode (StartupPreload::cacheKey (png.getData())).isNull());
}
