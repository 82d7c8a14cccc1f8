// The maker's mark, shared by the About picture and the controller's backdrop so
// that the two always match.

#include "Artwork.h"

namespace
{
using juce::Colour;
using juce::Rectangle;

const Colour makerRed (0xffd0202a);

// Proportions of the lockup, for a badge 40 pixels tall.
constexpr float designHeight = 40.0f;
constexpr float capHeight = 30.0f;
constexpr float space = 14.0f;

// The red rounded badge with a slanted white Z cut out of it.
void drawBadge (juce::Graphics& g, Rectangle<float> badge)
{
    g.setGradientFill ({ makerRed.brighter (0.15f), 0.0f, badge.getY(), makerRed.darker (0.25f), 0.0f, badge.getBottom(), false });
    g.fillRoundedRectangle (badge, badge.getWidth() * 0.22f);

    // The Z in a unit square: two bars and the diagonal joining them.
    juce::Path z;
    z.startNewSubPath (0.0f, 0.0f);
    z.lineTo (1.0f, 0.0f);
    z.lineTo (1.0f, 0.2f);
    z.lineTo (0.34f, 0.8f);
    z.lineTo (1.0f, 0.8f);
    z.lineTo (1.0f, 1.0f);
    z.lineTo (0.0f, 1.0f);
    z.lineTo (0.0f, 0.8f);
    z.lineTo (0.66f, 0.2f);
    z.lineTo (0.0f, 0.2f);
    z.closeSubPath();

    const auto letter = badge.reduced (badge.getWidth() * 0.23f, badge.getHeight() * 0.245f);
    z.applyTransform (juce::AffineTransform::shear (-0.18f, 0.0f)
                          .translated (0.09f, 0.0f)
                          .scaled (letter.getWidth(), letter.getHeight())
                          .translated (letter.getX(), letter.getY()));

    g.setColour (juce::Colours::white);
    g.fillPath (z);
}

// The name's outlines with its capitals from y 0, centred on x 0.
juce::Path makerName (float scale)
{
    return Artwork::textPathInBand ("ZELKOR",
                                    Artwork::font (40.0f, juce::Font::bold).withExtraKerningFactor (0.16f),
                                    { 0.0f, 0.0f, 0.0f, capHeight * scale });
}
} // namespace

namespace Artwork
{
float makerLockupWidth (float markHeight)
{
    const auto scale = markHeight / designHeight;
    return markHeight + space * scale + makerName (scale).getBounds().getWidth();
}

void drawMakerLockup (juce::Graphics& g, juce::Point<float> topLeft, float markHeight)
{
    const auto scale = markHeight / designHeight;
    auto word = makerName (scale);
    const auto wordBounds = word.getBounds();

    word.applyTransform (juce::AffineTransform::translation (topLeft.x + markHeight + space * scale - wordBounds.getX(),
                                                             topLeft.y + (markHeight - capHeight * scale) * 0.5f));

    drawBadge (g, { topLeft.x, topLeft.y, markHeight, markHeight });
    g.setGradientFill ({ makerRed.brighter (0.1f), 0.0f, topLeft.y, makerRed.darker (0.15f), 0.0f, topLeft.y + markHeight, false });
    g.fillPath (word);
}
} // namespace Artwork
