// The pad, knob and keybed artwork, and the two pad bank frames.

#include "Artwork.h"

namespace
{
using juce::Colour;
using juce::ColourGradient;
namespace Colours = juce::Colours;

ColourGradient vertical (Colour top, float topY, Colour bottom, float bottomY)
{
    return ColourGradient (top, 0.0f, topY, bottom, 0.0f, bottomY, false);
}

//==============================================================================
// Pad tile: black outline, red rim lit from above, dark grey face.
juce::Image drawPadTile()
{
    auto image = Artwork::makeImage (107, 107);
    juce::Graphics g (image);

    const juce::Rectangle<float> outer (1.0f, 1.0f, 105.0f, 105.0f);
    g.setColour (Colour (0xff141414));
    g.fillRoundedRectangle (outer, 10.0f);

    const auto rim = outer.reduced (1.0f);
    g.setGradientFill (vertical (Colour (255, 126, 126), rim.getY(), Colour (236, 46, 59), rim.getBottom()));
    g.fillRoundedRectangle (rim, 9.0f);

    // A soft gloss along the upper rim.
    g.setGradientFill (vertical (Colours::white.withAlpha (0.28f), rim.getY(), Colours::white.withAlpha (0.0f), rim.getY() + 6.0f));
    g.drawRoundedRectangle (rim.reduced (0.5f), 8.5f, 1.0f);

    // The face sits a little into the rim: a dark seam, then the face itself.
    const auto seam = rim.reduced (4.0f);
    g.setColour (Colour (0xff5a1016).withAlpha (0.9f));
    g.fillRoundedRectangle (seam, 5.5f);

    const auto face = seam.reduced (1.0f);
    g.setGradientFill (vertical (Colour (44, 44, 44), face.getY(), Colour (39, 39, 39), face.getBottom()));
    g.fillRoundedRectangle (face, 4.5f);

    // Faint inner light on the face's top edge.
    g.setColour (Colours::white.withAlpha (0.06f));
    g.fillRect (face.getX() + 4.0f, face.getY(), face.getWidth() - 8.0f, 1.0f);

    return image;
}

// The bracket that joins the note name and the note number to their caption.
juce::Image drawNoteBracket()
{
    auto image = Artwork::makeImage (4, 19);
    const Colour grey (220, 220, 220);

    for (int y = 1; y <= 17; ++y)
        image.setPixelAt (1, y, grey);

    for (int x = 2; x <= 3; ++x)
    {
        image.setPixelAt (x, 1, grey);
        image.setPixelAt (x, 17, grey);
    }

    return image;
}

//==============================================================================
// A thin rounded outline, broken in the middle of its top edge for the bank caption.
juce::Image drawBankFrame (Colour colour)
{
    auto image = Artwork::makeImage (503, 257);
    juce::Graphics g (image);

    g.excludeClipRegion ({ 193, 0, 245 - 193, 8 });

    // On pixel centres, so the vertical sides (which are never stretched) stay crisp.
    const juce::Rectangle<float> outline (1.5f, 1.5f, 503.0f - 3.0f, 257.0f - 3.0f);

    // A faint halo first, so the line reads as lit rather than printed.
    g.setColour (colour.withAlpha (0.18f));
    g.drawRoundedRectangle (outline, 10.0f, 3.5f);

    g.setColour (colour);
    g.drawRoundedRectangle (outline, 10.0f, 1.25f);

    return image;
}

//==============================================================================
// Knob: dark round knob with a pointer and an eleven-dot scale, and a grey outline
// round the number boxes, open at the top for the knob's name.
juce::Image drawKnob()
{
    auto image = Artwork::makeImage (92, 150);
    juce::Graphics g (image);

    const juce::Point<float> centre (46.0f, 33.0f);
    const float bodyRadius = 22.0f;
    const float scaleRadius = 29.0f;

    g.setColour (Colours::white);
    for (int i = 0; i < 11; ++i)
    {
        const auto angle = juce::degreesToRadians (-150.0f + 30.0f * (float) i);
        const auto dot = centre.getPointOnCircumference (scaleRadius, angle);
        g.fillEllipse (juce::Rectangle<float> (2.8f, 2.8f).withCentre (dot));
    }

    juce::Path body;
    body.addEllipse (juce::Rectangle<float> (bodyRadius * 2.0f, bodyRadius * 2.0f).withCentre (centre));
    juce::DropShadow (Colours::black.withAlpha (0.6f), 5, { 0, 2 }).drawForPath (g, body);

    g.setGradientFill (vertical (Colour (0xff5c5c60), centre.y - bodyRadius, Colour (0xff1c1c1e), centre.y + bodyRadius));
    g.fillPath (body);
    g.setColour (Colour (0xff0c0c0c));
    g.strokePath (body, juce::PathStrokeType (1.0f));

    // Dished cap, lit from above so it reads as concave against the body.
    const float capRadius = 16.5f;
    const auto cap = juce::Rectangle<float> (capRadius * 2.0f, capRadius * 2.0f).withCentre (centre);
    g.setGradientFill (vertical (Colour (0xff202022), cap.getY(), Colour (0xff3c3c40), cap.getBottom()));
    g.fillEllipse (cap);
    g.setGradientFill (vertical (Colours::black.withAlpha (0.5f), cap.getY(), Colours::white.withAlpha (0.12f), cap.getBottom()));
    g.drawEllipse (cap, 1.0f);

    // Highlight on the body's upper edge.
    juce::Path rimLight;
    rimLight.addCentredArc (centre.x, centre.y, bodyRadius - 1.2f, bodyRadius - 1.2f, 0.0f,
                            juce::degreesToRadians (-55.0f), juce::degreesToRadians (55.0f), true);
    g.setColour (Colours::white.withAlpha (0.22f));
    g.strokePath (rimLight, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setColour (Colours::white);
    g.drawLine ({ centre.translated (0.0f, -6.0f), centre.translated (0.0f, -bodyRadius + 3.5f) }, 3.0f);
    g.fillEllipse (juce::Rectangle<float> (3.0f, 3.0f).withCentre (centre.translated (0.0f, -6.0f)));
    g.fillEllipse (juce::Rectangle<float> (3.0f, 3.0f).withCentre (centre.translated (0.0f, -bodyRadius + 3.5f)));

    // The outline round the boxes; its gap leaves room for the name label.
    {
        juce::Graphics::ScopedSaveState state (g);
        g.excludeClipRegion ({ 33, 74, 57 - 33, 10 });
        g.setColour (Colour (200, 200, 200));
        g.drawRoundedRectangle ({ 1.5f, 78.5f, 89.0f, 70.0f }, 8.0f, 1.0f);
    }

    return image;
}

//==============================================================================
// Two octaves of keyboard, C to C.
juce::Image drawKeybed()
{
    constexpr int width = 419, height = 80;
    constexpr int whiteKeys = 15;
    constexpr float whiteHeight = 74.0f, blackHeight = 41.0f, blackWidth = 17.0f;

    auto image = Artwork::makeImage (width, height);
    juce::Graphics g (image);

    auto whiteEdge = [] (int i) { return (float) juce::roundToInt ((float) i * (float) width / (float) whiteKeys); };

    // The shadow the keys cast on the body below them.
    g.setGradientFill (vertical (Colours::black.withAlpha (0.75f), whiteHeight - 2.0f, Colours::black.withAlpha (0.0f), (float) height));
    g.fillRoundedRectangle (1.0f, whiteHeight - 4.0f, (float) width - 2.0f, (float) height - whiteHeight + 4.0f, 3.0f);

    for (int i = 0; i < whiteKeys; ++i)
    {
        const juce::Rectangle<float> key (whiteEdge (i), 0.0f, whiteEdge (i + 1) - whiteEdge (i), whiteHeight);

        juce::Path shape;
        shape.addRoundedRectangle (key.getX(), key.getY(), key.getWidth(), key.getHeight(), 2.5f, 2.5f, false, false, true, true);

        g.setGradientFill (vertical (Colour (0xfff4f4f2), 0.0f, Colour (0xffe2e2df), whiteHeight));
        g.fillPath (shape);

        // Front lip of the key.
        g.setColour (Colour (0xffcfcfcb));
        g.fillRect (key.getX() + 1.0f, whiteHeight - 3.0f, key.getWidth() - 2.0f, 1.0f);
        g.setColour (Colour (0xfffafaf8));
        g.fillRect (key.getX() + 1.0f, whiteHeight - 2.0f, key.getWidth() - 2.0f, 1.0f);
    }

    g.setColour (Colour (0xff8e8e8c));
    for (int i = 1; i < whiteKeys; ++i)
        g.fillRect (whiteEdge (i) - 1.0f, 0.0f, 1.0f, whiteHeight - 1.0f);

    // Shade at the back, where the keys run under the panel.
    g.setGradientFill (vertical (Colours::black.withAlpha (0.35f), 0.0f, Colours::black.withAlpha (0.0f), 5.0f));
    g.fillRect (0.0f, 0.0f, (float) width, 5.0f);

    // Black keys sit on the boundary after C, D, F, G and A, nudged as on a real keyboard.
    const int after[] = { 1, 2, 4, 5, 6 };
    const float nudge[] = { -2.0f, 2.0f, -3.0f, 0.0f, 3.0f };

    for (int octave = 0; octave < 2; ++octave)
    {
        for (int k = 0; k < 5; ++k)
        {
            const auto centreX = whiteEdge (octave * 7 + after[k]) + nudge[k];
            const juce::Rectangle<float> key (centreX - blackWidth * 0.5f, 0.0f, blackWidth, blackHeight);

            juce::Path shape;
            shape.addRoundedRectangle (key.getX(), key.getY(), key.getWidth(), key.getHeight(), 2.0f, 2.0f, false, false, true, true);

            juce::DropShadow (Colours::black.withAlpha (0.35f), 3, { 1, 1 }).drawForPath (g, shape);

            g.setColour (Colour (0xff0e0e10));
            g.fillPath (shape);

            // Top face, lighter towards the front, with a bevelled front edge.
            const auto top = key.reduced (2.0f, 0.0f).withTrimmedBottom (6.0f);
            g.setGradientFill (vertical (Colour (0xff1a1a1c), top.getY(), Colour (0xff34343a), top.getBottom()));
            g.fillRoundedRectangle (top, 1.0f);

            g.setGradientFill (vertical (Colour (0xff4a4a50), key.getBottom() - 6.0f, Colour (0xff202024), key.getBottom()));
            g.fillRoundedRectangle (key.reduced (1.0f, 0.0f).withTop (key.getBottom() - 6.0f).withTrimmedBottom (1.0f), 1.5f);
        }
    }

    return image;
}

const Artwork::Registrar padTile ("pad_tile.png", drawPadTile);
const Artwork::Registrar noteBracket ("note_bracket.png", drawNoteBracket);
const Artwork::Registrar bankFrameA ("pad_bank_a_frame.png", [] { return drawBankFrame (Colour (0xff3fcf6e)); });
const Artwork::Registrar bankFrameB ("pad_bank_b_frame.png", [] { return drawBankFrame (Colour (0xffec2e3b)); });
const Artwork::Registrar knob ("knob.png", drawKnob);
const Artwork::Registrar keybed ("keybed.png", drawKeybed);
} // namespace
