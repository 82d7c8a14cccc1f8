#include "views/TavloFonts.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace
{
const char* const nimbusSans = "Nimbus Sans";

// Those of fontconfig's stand-ins for Helvetica whose widths are Helvetica's (its
// metric aliases), in fontconfig's order: Helvetica's own clone, then Arial and Arial's.
const char* const standIns[] = { "TeX Gyre Heros", "Arial", "Arimo", "Liberation Sans" };

// Nimbus Sans Regular in the Type 1 file JUCE draws it from: JUCE's font height spans
// its bounding box, 1075 units above the baseline and 299 below, and a digit is 556
// units wide, as in every family with Helvetica's widths.
constexpr float nimbusHeightInUnits = 1075.0f + 299.0f;
constexpr float nimbusAscent = 1075.0f / nimbusHeightInUnits;
constexpr float nimbusDigitWidth = 556.0f / nimbusHeightInUnits;

// Another typeface scaled to Nimbus Sans's em, on Nimbus Sans's baseline.
class SizedTypeface : public juce::Typeface
{
public:
    explicit SizedTypeface (juce::Typeface::Ptr source)
        : Typeface (source->getName(), source->getStyle()),
          inner (std::move (source)),
          scale (nimbusDigitWidth / inner->getStringWidth ("0"))
    {
    }

    float getAscent() const override { return nimbusAscent; }
    float getDescent() const override { return 1.0f - nimbusAscent; }

    // As JUCE's FreeType typefaces answer.
    float getHeightToPointsFactor() const override { return nimbusAscent; }

    float getStringWidth (const juce::String& text) override { return inner->getStringWidth (text) * scale; }

    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override
    {
        inner->getGlyphPositions (text, glyphs, xOffsets);

        for (auto& x : xOffsets)
            x *= scale;
    }

    bool getOutlineForGlyph (int glyphNumber, juce::Path& path) override
    {
        if (! inner->getOutlineForGlyph (glyphNumber, path))
            return false;

        path.applyTransform (juce::AffineTransform::scale (scale));
        return true;
    }

    juce::EdgeTable* getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform, float fontHeight) override
    {
        return inner->getEdgeTableForGlyph (glyphNumber, juce::AffineTransform::scale (scale).followedBy (transform), fontHeight);
    }

    bool isHinted() const override { return inner->isHinted(); }

private:
    const juce::Typeface::Ptr inner;
    const float scale;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SizedTypeface)
};
} // namespace

namespace TavloFonts
{
juce::String chooseHelveticaFamily (const juce::StringArray& installedFamilies)
{
    if (installedFamilies.contains (nimbusSans))
        return nimbusSans;

    for (auto* family : standIns)
        if (installedFamilies.contains (family))
            return family;

    return juce::Font::getDefaultSansSerifFontName();
}

bool standsInForNimbusSans (const juce::String& family)
{
    return std::any_of (std::begin (standIns), std::end (standIns), [&family] (const char* standIn)
                        { return family == standIn; });
}

juce::String missingFontMessage (const juce::String& family)
{
    if (family == nimbusSans)
        return {};

    const juce::String missing ("the font Nimbus Sans is not installed (Debian package fonts-urw-base35); ");

    if (standsInForNimbusSans (family))
        return missing + "drawing the captions in " + family + ", which has its widths, instead.";

    return missing + "some captions will not fit in the default sans-serif font.";
}

const juce::String& helveticaName()
{
    static const juce::String name = chooseHelveticaFamily (juce::Font::findAllTypefaceNames());
    return name;
}

juce::Font helvetica (float height, int styleFlags)
{
    return juce::Font (helveticaName(), height, styleFlags);
}

juce::Typeface::Ptr sizedAsNimbusSans (juce::Typeface::Ptr typeface)
{
    return new SizedTypeface (std::move (typeface));
}

void scanOnlyTheFontsInUse()
{
    if (std::getenv ("JUCE_FONT_PATH") != nullptr)
        return;

    // Nimbus Sans for the captions, in the Type 1 files the full scan picks (the
    // OpenType ones have other vertical metrics and draw larger at the same height),
    // and DejaVu Sans, JUCE's default sans-serif here. Without either, the full scan
    // picks as before, and finds the families that stand in for Nimbus Sans wherever
    // they are.
    const juce::File nimbus ("/usr/share/fonts/X11/Type1/NimbusSans-Regular.pfb");
    const juce::File dejaVu ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

    if (! nimbus.existsAsFile() || ! dejaVu.existsAsFile())
        return;

    const auto path = nimbus.getParentDirectory().getFullPathName() + ";" + dejaVu.getParentDirectory().getFullPathName();
    setenv ("JUCE_FONT_PATH", path.toRawUTF8(), 0);
}
} // namespace TavloFonts
