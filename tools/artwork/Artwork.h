#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Each artwork source file registers the images it draws; the generator writes
// them all as PNGs into resources/. Drawing must be deterministic (fixed seeds).
namespace Artwork
{
using Painter = std::function<juce::Image()>;

struct Registrar
{
    Registrar (const char* fileName, Painter painter);
};

struct Entry
{
    juce::String fileName;
    Painter painter;
};

juce::Array<Entry>& entries();

// A blank ARGB image (fully transparent) or an opaque RGB one.
juce::Image makeImage (int width, int height, bool withAlpha = true);

// Adds a faint, seeded speckle of +-amplitude grey levels to the opaque pixels of
// an area. Low amplitudes keep the PNGs small.
void addSpeckle (juce::Image& image, juce::Rectangle<int> area, int amplitude, juce::int64 seed);

// The same family the program uses for "Helvetica".
juce::Font font (float height, int styleFlags = juce::Font::plain);

// Outlines of a line of text, scaled so that its ink spans `band` vertically and
// centred in it horizontally. Capitals without descenders fill the band exactly.
juce::Path textPathInBand (const juce::String& text, const juce::Font& font, juce::Rectangle<float> band);

// The maker's lockup, the same wherever it stands: the red badge with its white Z,
// and the maker's name in red beside it, all in proportion to the badge's height.
float makerLockupWidth (float markHeight);
void drawMakerLockup (juce::Graphics& g, juce::Point<float> topLeft, float markHeight);
} // namespace Artwork
