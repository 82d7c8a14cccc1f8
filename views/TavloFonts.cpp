#include "views/TavloFonts.h"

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

void useHelveticaAsDefaultSans (juce::LookAndFeel& lookAndFeel)
{
    if (helveticaName() != juce::Font::getDefaultSansSerifFontName())
        lookAndFeel.setDefaultSansSerifTypefaceName (helveticaName());
}
} // namespace TavloFonts
