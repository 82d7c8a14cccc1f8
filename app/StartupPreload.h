#pragma once

#include <juce_graphics/juce_graphics.h>

#include <thread>
#include <vector>

// Start-up work that needs neither the desktop nor a window, done on two worker
// threads while JUCE sets up the desktop, which waits on two child processes of its
// own: the first scan of the fonts, and decoding the first window's artwork, which is
// then handed to the image cache, where the views' juce::ImageCache::getFromMemory
// finds it. Together they were half of the start-up.
// Until finish() returns, the caller measures and draws no text.
class StartupPreload
{
public:
    struct Source
    {
        const void* data;
        int size;
    };

    // Starts the font scan, and decoding those sources the cache does not hold yet.
    explicit StartupPreload (std::vector<Source> artwork);

    // Waits for the workers.
    ~StartupPreload();

    // Waits for the workers, then caches the images. Message thread.
    void finish();

    // The images of an editor window's own panel.
    static std::vector<Source> editorWindowArtwork();

    // The key juce::ImageCache::getFromMemory files an image of this data under.
    static juce::int64 cacheKey (const void* data);

private:
    void decode();
    void join();

    std::vector<Source> pending;
    std::vector<juce::Image> decoded;
    std::thread fontScan, decoder;

    JUCE_DECLARE_NON_COPYABLE (StartupPreload)
};
