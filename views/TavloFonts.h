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

// Before any text is measured: unless JUCE_FONT_PATH is set, limits the fonts JUCE
// scans to the folders of the two families this program draws with, when both are
// installed where Debian puts them. JUCE otherwise opens every font file fontconfig
// knows of the first time any text is measured.
void scanOnlyTheFontsInUse();

// Makes a look-and-feel resolve the default sans-serif to the same family,
// so that text drawn in the default typeface matches the "Helvetica" captions.
void useHelveticaAsDefaultSans (juce::LookAndFeel& lookAndFeel);
} // namespace TavloFonts
