// The controller's body and the artwork of the arpeggiator, joystick and transfer panels.

#include "Artwork.h"

namespace
{
using juce::Colour;
using juce::Rectangle;

// Kept opaque, because strokeFrame sets the opacity per frame through coreAlpha.
const Colour frameGrey (0xffdcdcdc);

// A thin frame line: a soft dark halo under a light core, so it reads on the
// charcoal body without looking drawn on.
void strokeFrame (juce::Graphics& g, const juce::Path& path, float coreWidth, float coreAlpha, float haloWidth)
{
    // A haloWidth of 0 leaves out both dark passes and draws the core alone, as the arpeggiator
    // and joystick frames do. The transfer frame passes 5.
    if (haloWidth > 0.0f)
    {
        g.setColour (juce::Colours::black.withAlpha (0.18f));
        g.strokePath (path, juce::PathStrokeType (haloWidth));
        g.setColour (juce::Colours::black.withAlpha (0.22f));
        // The second pass is halfway between halo and core, so the shadow deepens towards the
        // line. With a halo of 5 and a core of 2 it is (5 + 2) * 0.5 = 3.5 pixels wide, lying over
        // the 5 pixel pass.
        g.strokePath (path, juce::PathStrokeType ((haloWidth + coreWidth) * 0.5f));
    }

    // The core goes last, since the halo passes run along the same path and would otherwise darken
    // it.
    g.setColour (frameGrey.withAlpha (coreAlpha));
    g.strokePath (path, juce::PathStrokeType (coreWidth));
}

// The edges of the area become the middle of the stroked line, so half the line width falls
// outside the area. Callers have to inset the area by at least that much to keep the line inside
// the image.
juce::Path roundedFrame (Rectangle<float> area, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (area, corner);
    return p;
}

//==============================================================================
// The controller's body on its backdrop.

void drawName (juce::Graphics& g, Rectangle<float> area)
{
    // The name is laid out at the origin, turned into outlines and only then moved into place.
    // Positioning by the outlines instead of the font's metrics puts the visible ink exactly on
    // the right edge of the area.
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (Artwork::font (50.0f, juce::Font::bold).withExtraKerningFactor (0.04f), "Tavlo", 0.0f, 0.0f);

    juce::Path text;
    glyphs.createPath (text);
    const auto bounds = text.getBounds();
    // For the area used by drawBody, x 900 to 1150 and y 12 to 60, the last letter ends at x 1150
    // and the ink is centred on y 36.
    text.applyTransform (juce::AffineTransform::translation (area.getRight() - bounds.getRight(),
                                                             area.getCentreY() - bounds.getCentreY()));

    // A faint embossed lower edge, then the letters.
    g.setColour (juce::Colours::white.withAlpha (0.55f));
    // The white copy lies one pixel lower and is painted first, so the dark letters cover all but
    // its lower edge.
    g.fillPath (text, juce::AffineTransform::translation (0.0f, 1.0f));
    g.setGradientFill ({ Colour (0xff48484e), 0.0f, area.getY(), Colour (0xff2a2a2e), 0.0f, area.getBottom(), false });
    g.fillPath (text);

    // A short red rule under the name.
    const auto textBounds = text.getBounds();
    // The bounds were read after the move, so they are in image coordinates. The rule ends flush
    // with the last letter: with the name ending at x 1150 it runs from 1112 to 1150, starting 6
    // pixels below the ink.
    g.setColour (Colour (0xffc4261f));
    g.fillRoundedRectangle ({ textBounds.getRight() - 38.0f, textBounds.getBottom() + 6.0f, 38.0f, 3.0f }, 1.5f);
}

// Paints from back to front: backdrop, speckle, shadow, slab, cheeks, edge light, outline and
// finally the two names above the slab. Later steps cover earlier ones, so the order matters.
juce::Image drawBody()
{
    constexpr int width = 1200, height = 750;
    auto image = Artwork::makeImage (width, height, false);
    // The slab covers x 42 to 1156 and y 75 to 702. Shadow, cheeks and edge bands are derived from
    // this rectangle and follow it when it moves; the positions of the two names are fixed numbers
    // and do not.
    const Rectangle<float> body (42.0f, 75.0f, 1114.0f, 627.0f);
    const auto corner = 24.0f;

    {
        // This context is confined to its own block so that it is finished before addSpeckle
        // receives the image. A new one is opened afterwards for the rest of the drawing.
        juce::Graphics g (image);
        g.setGradientFill ({ Colour (0xffd9d9db), 0.0f, 0.0f, Colour (0xffc4c4c7), 0.0f, (float) height, false });
        g.fillAll();
    }

    // Runs while the image holds nothing but the backdrop, so the slab and the lettering painted
    // later carry no speckle.
    Artwork::addSpeckle (image, image.getBounds(), 1, 0x7a51);

    juce::Graphics g (image);

    // Soft shadow of the slab on the backdrop.
    for (int i = 8; i >= 1; --i)
    {
        // The eight translucent shapes overlap and add up. Only the largest reaches the rim of the
        // shadow, at 2.8 percent black, while close to the slab all eight lie on top of each other
        // and give about 20 percent. The 3 pixel shift makes the shadow reach 11 pixels below the
        // slab but only 5 above it.
        g.setColour (juce::Colours::black.withAlpha (0.028f));
        // The corner radius grows with the expansion, which keeps the rings parallel round the
        // corners.
        g.fillRoundedRectangle (body.translated (0.0f, 3.0f).expanded ((float) i), corner + (float) i);
    }

    // One path serves as fill, clip region and outline, so the three cannot drift apart.
    juce::Path slab;
    slab.addRoundedRectangle (body, corner);

    g.setGradientFill ({ Colour (0xff3a3a3f), 0.0f, body.getY(), Colour (0xff232327), 0.0f, body.getBottom(), false });
    g.fillPath (slab);

    {
        // The cheeks and edge bands are plain rectangles; the clip gives them the slab's rounded
        // corners. The state is restored before the outline is stroked, because half of that line
        // lies outside the slab and would be cut off.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (slab);

        // Red side cheeks, in the margins the panels leave free.
        auto cheek = [&g, &body] (float x, float w, bool left)
        {
            const Rectangle<float> area (x, body.getY(), w, body.getHeight());
            // The gradient runs from the outer edge to the inner one, so the right cheek is the
            // mirror image of the left.
            const auto outer = left ? area.getX() : area.getRight();
            const auto innerEdge = left ? area.getRight() : area.getX();
            juce::ColourGradient red (Colour (0xff8c1713), outer, 0.0f, Colour (0xffc92a22), innerEdge, 0.0f, false);
            // The brightest red sits just past the middle, which makes the flat strip look
            // rounded.
            red.addColour (0.55, Colour (0xffd8362c));
            g.setGradientFill (red);
            g.fillRect (area);

            // A dark seam where the cheek meets the slab.
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            // The seam is the innermost pixel of the cheek itself on both sides: x 47.5 to 48.5 on
            // the left and 1151 to 1152 on the right.
            g.fillRect (Rectangle<float> (left ? innerEdge - 1.0f : innerEdge, area.getY(), 1.0f, area.getHeight()));
        };

        cheek (body.getX(), 6.5f, true);
        cheek (body.getRight() - 5.0f, 5.0f, false);

        // A highlight along the top edge and a darker lip at the bottom.
        g.setGradientFill ({ juce::Colours::white.withAlpha (0.16f), 0.0f, body.getY(), juce::Colours::transparentWhite, 0.0f, body.getY() + 10.0f, false });
        // The band is as tall as its gradient is long, so the light has faded to nothing where the
        // rectangle stops. The lip at the bottom is built the same way with 12 pixels. Both come
        // after the cheeks and therefore run across them.
        g.fillRect (body.withHeight (10.0f));
        g.setGradientFill ({ juce::Colours::transparentBlack, 0.0f, body.getBottom() - 12.0f, juce::Colours::black.withAlpha (0.25f), 0.0f, body.getBottom(), false });
        g.fillRect (body.withTrimmedTop (body.getHeight() - 12.0f));
    }

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.strokePath (slab, juce::PathStrokeType (1.0f));

    // The maker's mark mirrors the name: the same margin, the badge's top level with
    // the name's capitals and the lettering on its baseline, a little smaller so
    // that the controller's name stays the larger.
    Artwork::drawMakerLockup (g, { 50.0f, 22.0f }, 32.0f);
    // The area ends at 900 + 250 = 1150, which is 50 pixels from the right edge of the 1200 pixel
    // image, just as the badge starts 50 pixels from the left.
    drawName (g, { 900.0f, 12.0f, 250.0f, 48.0f });

    return image;
}

//==============================================================================
// Arpeggiator.

juce::Image drawArpFrame()
{
    auto image = Artwork::makeImage (416, 101);
    juce::Graphics g (image);
    // The gap has to be cut before stroking. It spans x 160 to 256, centred in the 416 pixel
    // width, and rows 0 to 15. The top line, 1.5 pixels wide around y 7, lies wholly within those
    // rows, so it is interrupted cleanly while the sides stay intact.
    g.excludeClipRegion ({ 160, 0, 96, 16 });
    strokeFrame (g, roundedFrame ({ 2.0f, 7.0f, 412.0f, 92.0f }, 8.0f), 1.5f, 0.55f, 0.0f);
    return image;
}

// Both states share size and geometry and differ only in rim colours, glow and text colour, so one
// image can replace the other without anything shifting.
juce::Image drawOnOffButton (bool lit)
{
    auto image = Artwork::makeImage (81, 27);
    juce::Graphics g (image);
    const Rectangle<float> outer (0.5f, 0.5f, 80.0f, 26.0f);
    const auto corner = 6.0f;

    // Rim: grey when off, red when lit.
    const auto rimTop = lit ? Colour (0xffff5a4a) : Colour (0xffa0a0a4);
    const auto rimBottom = lit ? Colour (0xffa81a14) : Colour (0xff4c4c50);
    g.setGradientFill ({ rimTop, 0.0f, outer.getY(), rimBottom, 0.0f, outer.getBottom(), false });
    // The rim is not stroked: the full shape is filled here and the face, 2 pixels smaller on each
    // side, then covers its middle.
    g.fillRoundedRectangle (outer, corner);

    const auto face = outer.reduced (2.0f);
    g.setGradientFill ({ Colour (0xff3c3c41), 0.0f, face.getY(), Colour (0xff1c1c20), 0.0f, face.getBottom(), false });
    g.fillRoundedRectangle (face, corner - 1.5f);

    if (lit)
    {
        // The lit rim glows a little into the face.
        for (int i = 1; i <= 3; ++i)
        {
            // The insets of 0.5, 1.5 and 2.5 place three one-pixel rings side by side, not over
            // each other. Together they tint the outer 3 pixels of the face evenly by 10 percent.
            g.setColour (Colour (0xffff3b2c).withAlpha (0.10f));
            g.drawRoundedRectangle (face.reduced ((float) i - 0.5f), corner - 1.5f, 1.0f);
        }
    }

    g.setColour (juce::Colours::white.withAlpha (0.10f));
    // The face starts at y 2.5, so row 3 is the first one entirely inside it. The ends stop 4
    // pixels short to stay clear of the rounded corners.
    g.drawHorizontalLine (3, face.getX() + 4.0f, face.getRight() - 4.0f);

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.setFont (Artwork::font (12.0f, juce::Font::bold));
    // A dark copy one pixel lower goes under the caption and lifts it off the face.
    g.drawText ("ON / OFF", face.toNearestInt().translated (0, 1), juce::Justification::centred, false);
    g.setColour (lit ? Colour (0xfff4f0ee) : Colour (0xffc8c8cc));
    g.drawText ("ON / OFF", face.toNearestInt(), juce::Justification::centred, false);

    return image;
}

//==============================================================================
// Joystick.

juce::Image drawJoystickBackground()
{
    auto image = Artwork::makeImage (151, 270);
    juce::Graphics g (image);

    // The ring, the well and the dome are all placed from this point, so moving it moves the whole
    // joystick. The frame below has its own coordinates.
    const juce::Point<float> centre (76.5f, 46.5f);
    auto circle = [centre] (float radius)
    { return Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre); };

    // Dark grey ring with a soft bevel.
    g.setGradientFill ({ Colour (0xff5c5c62), centre.x, centre.y - 44.0f, Colour (0xff1e1e22), centre.x, centre.y + 44.0f, false });
    // The discs are filled from large to small, each leaving a band of the one before: 7.5 pixels
    // of ring, 3 of inner bevel and 2 of dark gap around the 31 pixel dome.
    g.fillEllipse (circle (43.5f));
    // This gradient runs the opposite way to the ring's, dark at the top and light at the bottom,
    // so the inner bevel seems to slope down into the well.
    g.setGradientFill ({ Colour (0xff1a1a1d), centre.x, centre.y - 36.0f, Colour (0xff45454b), centre.x, centre.y + 36.0f, false });
    g.fillEllipse (circle (36.0f));
    g.setColour (Colour (0xff121214));
    g.fillEllipse (circle (33.0f));

    // Red dome, lit from the upper left.
    juce::ColourGradient dome (Colour (0xffff7b6b), centre.x - 11.0f, centre.y - 13.0f, Colour (0xff8e1410), centre.x + 22.0f, centre.y + 26.0f, true);
    // The gradient is radial: its first point is the centre of the light and the distance to the
    // second, about 51 pixels, is the radius. The plain red is thus reached some 23 pixels from
    // the highlight.
    dome.addColour (0.45, Colour (0xffd2281f));
    g.setGradientFill (dome);
    g.fillEllipse (circle (31.0f));

    g.setGradientFill ({ juce::Colours::white.withAlpha (0.45f), centre.x - 8.0f, centre.y - 26.0f, juce::Colours::white.withAlpha (0.0f), centre.x - 2.0f, centre.y - 6.0f, false });
    // The ellipse stays within the dome's 31 pixel radius, so it needs no clipping, and the white
    // fades out close to its lower end.
    g.fillEllipse (Rectangle<float> (34.0f, 22.0f).withCentre ({ centre.x - 6.0f, centre.y - 15.0f }));

    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.drawEllipse (circle (31.0f), 1.0f);

    // The frame round the axis rows, open where the caption stands.
    g.excludeClipRegion ({ 41, 96, 68, 14 });
    // The top line covers y 103.5 to 106, inside the excluded rows 96 to 109. The stroke reaches
    // 1.25 pixels beyond the rectangle, which leaves one free pixel at the left, right and bottom
    // of the 151 by 270 image.
    strokeFrame (g, roundedFrame ({ 2.25f, 104.75f, 146.5f, 163.0f }, 6.0f), 2.5f, 0.6f, 0.0f);

    return image;
}

const Colour arrowGrey (0xffeaeaea);

// The values match the arguments of juce::Path::addArrow. The tip lies at the end of the line and
// the head is taken out of the line's length, so swapping the two ends turns the arrow round.
struct Arrow
{
    juce::Line<float> line; // from tail to head
    float thickness, headWidth, headLength;
};

// An icon of light-grey arrows over faint guide lines; transparent elsewhere.
juce::Image drawIcon (int width, int height, std::initializer_list<juce::Line<float>> guides, std::initializer_list<Arrow> arrows)
{
    auto image = Artwork::makeImage (width, height);
    juce::Graphics g (image);

    // The guides come first so that the solid arrows cover them where they coincide.
    g.setColour (arrowGrey.withAlpha (0.22f));
    for (const auto& guide : guides)
        g.drawLine (guide, 1.0f);

    g.setColour (arrowGrey);
    for (const auto& arrow : arrows)
    {
        juce::Path path;
        path.addArrow (arrow.line, arrow.thickness, arrow.headWidth, arrow.headLength);
        g.fillPath (path);
    }

    return image;
}

juce::Image drawXSingleCcIcon()
{
    // Both arrows start where the guides cross, at x 17, and point apart. Their tips stop 1.5
    // pixels from either side.
    return drawIcon (34, 24, { { 0.0f, 12.0f, 34.0f, 12.0f }, { 17.0f, 2.0f, 17.0f, 22.0f } }, { { { 17.0f, 12.0f, 1.5f, 12.0f }, 2.0f, 8.0f, 7.0f }, { { 17.0f, 12.0f, 32.5f, 12.0f }, 2.0f, 8.0f, 7.0f } });
}

juce::Image drawXDualCcIcon()
{
    // Two rows, at y 12 and y 37, each with its own crossed guides. The upper arrow points left
    // and the lower one right.
    return drawIcon (34, 49, { { 2.0f, 12.0f, 32.0f, 12.0f }, { 17.0f, 3.0f, 17.0f, 21.0f }, { 2.0f, 37.0f, 32.0f, 37.0f }, { 17.0f, 28.0f, 17.0f, 46.0f } }, { { { 29.0f, 12.0f, 3.0f, 12.0f }, 2.0f, 8.0f, 7.0f }, { { 5.0f, 37.0f, 31.0f, 37.0f }, 2.0f, 8.0f, 7.0f } });
}

// Drawn a little heavier: the panel shows this icon at about 3/4 size.
juce::Image drawYSingleCcIcon()
{
    // At 3/4 size the 3 pixel shaft shows as 2.25 and the 11 pixel head as 8.25, close to the 2
    // and 8 of the horizontal icons.
    return drawIcon (24, 33, { { 1.0f, 16.5f, 23.0f, 16.5f } }, { { { 12.0f, 16.5f, 12.0f, 1.0f }, 3.0f, 11.0f, 9.5f }, { { 12.0f, 16.5f, 12.0f, 32.0f }, 3.0f, 11.0f, 9.5f } });
}

juce::Image drawYDualCcIcon()
{
    // The upper arrow points up and the lower one down, mirrored about the middle of the image at
    // y 29.5: the tails are at 27 and 32, the tips at 2 and 57.
    return drawIcon (24, 59, { { 2.0f, 14.5f, 22.0f, 14.5f }, { 12.0f, 2.5f, 12.0f, 26.5f }, { 2.0f, 44.5f, 22.0f, 44.5f }, { 12.0f, 32.5f, 12.0f, 56.5f } }, { { { 12.0f, 27.0f, 12.0f, 2.0f }, 2.4f, 10.0f, 8.5f }, { { 12.0f, 32.0f, 12.0f, 57.0f }, 2.4f, 10.0f, 8.5f } });
}

//==============================================================================
// Transfer panel.

juce::Image drawTransferFrame()
{
    auto image = Artwork::makeImage (151, 257);
    juce::Graphics g (image);

    // Centre lines: each 6 pixel rows tall with the halo, e.g. rows 54..59.
    juce::Path lines;
    // The inset of 2.5 is half the halo's 5 pixels, so the halo just touches the top and sides of
    // the image without being cut.
    const Rectangle<float> outline (2.5f, 2.5f, 146.0f, 251.5f);
    // Outline and dividers go into one path and are stroked together. Stroked separately, their
    // translucent lines would darken wherever they meet.
    lines.addRoundedRectangle (outline, 7.0f);

    for (auto y : { 57.0f, 111.0f, 164.0f })
    {
        // Each divider is two stubs, from the frame to x 35 and from x 114 to the frame, leaving
        // the middle open. The new sub-path lifts the pen between them.
        lines.startNewSubPath (outline.getX(), y);
        lines.lineTo (35.0f, y);
        lines.startNewSubPath (114.0f, y);
        lines.lineTo (outline.getRight(), y);
    }

    // Unlike the three dividers above, this one runs the full width.
    lines.startNewSubPath (outline.getX(), 217.0f);
    lines.lineTo (outline.getRight(), 217.0f);

    // Takes 78 pixels out of the top edge. Eight rows are enough, since line and halo together
    // reach down only to y 5.
    g.excludeClipRegion ({ 36, 0, 78, 8 });
    strokeFrame (g, lines, 2.0f, 0.6f, 5.0f);
    return image;
}

// Holds only what differs between the states of a transfer button; drawTransferButton supplies the
// shape they share. The constants below fill it by position, body first.
struct ButtonState
{
    // The middle tone of the face: drawTransferButton brightens it for the top edge and darkens it
    // for the bottom.
    Colour body;
    Colour text;
};

const ButtonState buttonNormal { Colour (34, 33, 38), Colour (220, 220, 220) };
const ButtonState buttonOver { Colour (78, 77, 81), Colour (240, 240, 240) };
const ButtonState buttonDown { Colour (24, 23, 27), Colour (154, 154, 154) };

// Only the width varies with the caption; height, corner and font size are fixed. The caption is
// not shrunk to fit, so the width has to suit the text.
juce::Image drawTransferButton (int width, const juce::String& text, const ButtonState& state)
{
    auto image = Artwork::makeImage (width, 26);
    juce::Graphics g (image);
    // The half-pixel inset lets the one-pixel rim, centred on this edge, fill exactly the
    // outermost pixels of the image.
    const Rectangle<float> outer (0.5f, 0.5f, (float) width - 1.0f, 25.0f);
    const auto corner = 5.0f;

    g.setGradientFill ({ state.body.brighter (0.12f), 0.0f, outer.getY(), state.body.darker (0.15f), 0.0f, outer.getBottom(), false });
    g.fillRoundedRectangle (outer, corner);

    // Light line along the top, thin half-transparent dark rim.
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    // Row 2 leaves one row of body colour between this line and the rim in row 0.
    g.drawHorizontalLine (2, outer.getX() + 4.0f, outer.getRight() - 4.0f);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawRoundedRectangle (outer, corner, 1.0f);

    const auto textArea = Rectangle<int> (0, 0, width, 26);
    g.setFont (Artwork::font (12.5f, juce::Font::bold).withExtraKerningFactor (0.06f));
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawText (text, textArea.translated (0, 1), juce::Justification::centred, false);
    g.setColour (state.text);
    g.drawText (text, textArea, juce::Justification::centred, false);

    return image;
}

//==============================================================================
const Artwork::Registrar body ("editor_body.png", []
                               { return drawBody(); });

// These namespace-scope objects are constructed during static initialisation, each handing over a
// file name and the function that draws the picture. The file name is independent of the drawing
// code, so renaming an image means changing it here.
const Artwork::Registrar arpFrame ("arp_frame.png", []
                                   { return drawArpFrame(); });
const Artwork::Registrar arpDark ("arp_on_off_dark.png", []
                                  { return drawOnOffButton (false); });
const Artwork::Registrar arpLit ("arp_on_off_lit.png", []
                                 { return drawOnOffButton (true); });

const Artwork::Registrar joystick ("joystick_background.png", []
                                   { return drawJoystickBackground(); });
const Artwork::Registrar xSingle ("joystick_x_single_cc.png", []
                                  { return drawXSingleCcIcon(); });
const Artwork::Registrar xDual ("joystick_x_dual_cc.png", []
                                { return drawXDualCcIcon(); });
const Artwork::Registrar ySingle ("joystick_y_single_cc.png", []
                                  { return drawYSingleCcIcon(); });
const Artwork::Registrar yDual ("joystick_y_dual_cc.png", []
                                { return drawYDualCcIcon(); });

const Artwork::Registrar transferFrame ("transfer_frame.png", []
                                        { return drawTransferFrame(); });
// The lambda reads buttonNormal by name. That constant is defined further up in the same file and
// is therefore initialised before this object.
const Artwork::Registrar sendNormal ("send_normal.png", []
                                     { return drawTransferButton (61, "SEND", buttonNormal); });
const Artwork::Registrar sendOver ("send_over.png", []
                                   { return drawTransferButton (61, "SEND", buttonOver); });
const Artwork::Registrar sendDown ("send_down.png", []
                                   { return drawTransferButton (61, "SEND", buttonDown); });
// The longer caption gets 131 pixels instead of 61; the three states must keep the same width to
// be interchangeable.
const Artwork::Registrar ramNormal ("send_to_ram_normal.png", []
                                    { return drawTransferButton (131, "SEND TO RAM", buttonNormal); });
const Artwork::Registrar ramOver ("send_to_ram_over.png", []
                                  { return drawTransferButton (131, "SEND TO RAM", buttonOver); });
const Artwork::Registrar ramDown ("send_to_ram_down.png", []
                                  { return drawTransferButton (131, "SEND TO RAM", buttonDown); });
const Artwork::Registrar getNormal ("get_normal.png", []
                                    { return drawTransferButton (61, "GET", buttonNormal); });
const Artwork::Registrar getOver ("get_over.png", []
                                  { return drawTransferButton (61, "GET", buttonOver); });
const Artwork::Registrar getDown ("get_down.png", []
                                  { return drawTransferButton (61, "GET", buttonDown); });
} // namespace
