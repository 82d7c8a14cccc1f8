#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The artwork and layouts were made for Helvetica, which Linux does not have.
// Nimbus Sans has Helvetica's metrics, so captions keep fitting their rectangles.
namespace TavloFonts
{
// The family to draw Helvetica with, of those installed: Nimbus Sans, else the first
// family with Helvetica's widths that fontconfig also takes for Helvetica, else the
// platform's default sans-serif.
juce::String chooseHelveticaFamily (const juce::StringArray& installedFamilies);

// True for a family chooseHelveticaFamily takes in place of Nimbus Sans.
bool standsInForNimbusSans (const juce::String& family);

// The one line start-up writes to standard error when the family is not Nimbus Sans;
// empty when it is.
juce::String missingFontMessage (const juce::String& family);

// chooseHelveticaFamily of the families JUCE found.
const juce::String& helveticaName();

// The font the views ask for as "Helvetica".
juce::Font helvetica (float height, int styleFlags = juce::Font::plain);

// A typeface of a family with Helvetica's widths, drawn as large as Nimbus Sans at the
// same font height. JUCE's font height spans the vertical extent a font file declares,
// which differs between these families: Liberation Sans at Nimbus Sans's height draws
// almost a quarter wider.
juce::Typeface::Ptr sizedAsNimbusSans (juce::Typeface::Ptr typeface);

// Before any text is measured: unless JUCE_FONT_PATH is set, limits the fonts JUCE
// scans to the folders of the two families this program draws with, when both are
// installed where Debian puts them. JUCE otherwise opens every font file fontconfig
// knows of the first time any text is measured.
void scanOnlyTheFontsInUse();
} // namespace TavloFonts
