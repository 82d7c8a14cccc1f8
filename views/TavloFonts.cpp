#include "views/TavloFonts.h"

#include <cstdlib>

namespace TavloFonts
{
const juce::String& helveticaName()
{
    static const juce::String name = []
    {
        const juce::String preferred ("Nimbus Sans");

        if (juce::Font::findAllTypefaceNames().contains (preferred, true))
            return preferred;

        return juce::Font::getDefaultSansSerifFontName();
    }();

    return name;
}

juce::Font helvetica (float height, int styleFlags)
{
    return juce::Font (helveticaName(), height, styleFlags);
}

void scanOnlyTheFontsInUse()
{
    if (std::getenv ("JUCE_FONT_PATH") != nullptr)
        return;

    // Nimbus Sans for the captions, in the Type 1 files the full scan picks (the
    // OpenType ones have other vertical metrics and draw larger at the same height),
    // and DejaVu Sans, JUCE's default sans-serif here. Without either, the full scan
    // picks as before.
    const juce::File nimbus ("/usr/share/fonts/X11/Type1/NimbusSans-Regular.pfb");
    const juce::File dejaVu ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

    if (! nimbus.existsAsFile() || ! dejaVu.existsAsFile())
        return;

    const auto path = nimbus.getParentDirectory().getFullPathName() + ";" + dejaVu.getParentDirectory().getFullPathName();
    setenv ("JUCE_FONT_PATH", path.toRawUTF8(), 0);
}

void useHelveticaAsDefaultSans (juce::LookAndFeel& lookAndFeel)
{
    if (helveticaName() != juce::Font::getDefaultSansSerifFontName())
        lookAndFeel.setDefaultSansSerifTypefaceName (helveticaName());
}
} // namespace TavloFonts
