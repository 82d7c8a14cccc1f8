#include "views/DefaultLook.h"

#include "views/TavloFonts.h"

DefaultLook::DefaultLook() = default;

DefaultLook::DefaultLook (const juce::String& helveticaFamily)
    : givenFamily (helveticaFamily)
{
}

juce::Typeface::Ptr DefaultLook::getTypefaceForFont (const juce::Font& font)
{
    const auto& placeholder = juce::Font::getDefaultSansSerifFontName();
    const auto& family = givenFamily.isNotEmpty() ? givenFamily : TavloFonts::helveticaName();
    const auto& name = font.getTypefaceName();
    const auto sized = TavloFonts::standsInForNimbusSans (family);

    // The default sans-serif, and a stand-in asked for by name; JUCE's own choice when
    // there is nothing better.
    if (family == placeholder || ! (name == placeholder || (sized && name == family)))
        return LookAndFeel_V3::getTypefaceForFont (font);

    // The family in the font's own style: one typeface for all would draw bold as plain.
    juce::Font inFamily (font);
    inFamily.setTypefaceName (family);
    auto typeface = juce::Typeface::createSystemTypefaceFor (inFamily);
    return sized ? TavloFonts::sizedAsNimbusSans (typeface) : typeface;
}
