#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The artwork and layouts were made for Helvetica, which Linux does not have.
// Nimbus Sans has Helvetica's metrics, so captions keep fitting their rectangles.
namespace TavloFonts
{
// "Nimbus Sans" when it is installed, else the platform's default sans-serif.
const juce::String& helveticaName();

// The font the views ask for as "Helvetica".
juce::Font helvetica (float height, int styleFlags = juce::Font::plain);

// Makes a look-and-feel resolve the default sans-serif to the same family,
// so that text drawn in the default typeface matches the "Helvetica" captions.
void useHelveticaAsDefaultSans (juce::LookAndFeel& lookAndFeel);
} // namespace TavloFonts
