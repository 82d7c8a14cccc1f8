/*
 * Runs two start-up jobs beside the caller's own thread: the constructor skips artwork already in
 * juce::ImageCache and starts the workers, finish() joins them and files the images, and the
 * destructor joins as well. The pending and decoded vectors run in parallel by index and have no
 * lock, so between the constructor and join() they belong to the decoder.
 */
#include "app/StartupPreload.h"

#include <BinaryData.h>

namespace
{
// JUCE scans the fonts once, on the first call that needs them.
void scanFonts()
{
    juce::Font::findAllTypefaceNames();
}
} // namespace

StartupPreload::StartupPreload (std::vector<Source> artwork)
{
    fontScan = std::thread (scanFonts);

    for (const auto& source : artwork)
        if (juce::ImageCache::getFromHashCode (cacheKey (source.data)).isNull())
            pending.push_back (source);

    // Sized before the thread starts, so decode() assigns to existing slots and never reallocates.
    decoded.resize (pending.size());

    if (! pending.empty())
        decoder = std::thread (&StartupPreload::decode, this);
}

void StartupPreload::decode()
{
    for (size_t i = 0; i < pending.size(); ++i)
        decoded[i] = juce::ImageFileFormat::loadFrom (pending[i].data, (size_t) pending[i].size);
}

StartupPreload::~StartupPreload()
{
    join();
}

void StartupPreload::join()
{
    // joinable() is false once joined, so the destructor may follow finish(); it is also false for
    // a decoder never started.
    if (fontScan.joinable())
        fontScan.join();

    if (decoder.joinable())
        decoder.join();
}

void StartupPreload::finish()
{
    join();

    for (size_t i = 0; i < pending.size(); ++i)
        if (decoded[i].isValid())
            juce::ImageCache::addImageToCache (decoded[i], cacheKey (pending[i].data));

    pending.clear();
    decoded.clear();
}

std::vector<StartupPreload::Source> StartupPreload::editorWindowArtwork()
{
    return { { BinaryData::editor_body_png, BinaryData::editor_body_pngSize },
             { BinaryData::pad_bank_b_frame_png, BinaryData::pad_bank_b_frame_pngSize },
             { BinaryData::pad_bank_a_frame_png, BinaryData::pad_bank_a_frame_pngSize } };
}

juce::int64 StartupPreload::cacheKey (const void* data)
{
    // As JUCE's getFromMemory does; were that ever to change, an image would only be
    // decoded twice.
    return (juce::int64) (juce::pointer_sized_int) data;
}
