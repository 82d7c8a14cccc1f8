// The artwork of the tool windows: Auto Populate, Device Setup and About.

#include "Artwork.h"

namespace
{
using juce::Colour;
using juce::Rectangle;

// Shared by the tool windows so that they read as one family.
const Colour titleGrey (0xff3d3d3d);
// The unnamed namespace keeps this apart from the lighter frameGrey of the editor artwork. This
// one is darker because it is drawn on a near-white surface.
const Colour frameGrey (0xff9c9c9c);
// The pair shades the buttons from top to bottom; applyButton swaps the two for the pressed look.
const Colour charcoalTop (0xff48484c);
const Colour charcoalBottom (0xff28282b);

void fillVertical (juce::Graphics& g, Rectangle<float> area, Colour top, Colour bottom)
{
    // Both gradient points share the same x, so the colour changes only with height, and the full
    // range is used up exactly within the area.
    g.setGradientFill ({ top, area.getX(), area.getY(), bottom, area.getX(), area.getBottom(), false });
    g.fillRect (area);
}

// A window title engraved into the light surface: the letters over a faint white
// lower edge.
void drawTitle (juce::Graphics& g, const juce::String& text, float capTop, float capBottom, float width)
{
    // The capitals are given a band instead of a baseline. Auto Populate passes 22 and 39, a band
    // 17 pixels tall, with the window's full width of 633.
    const auto path = Artwork::textPathInBand (text,
                                               Artwork::font (20.0f, juce::Font::bold).withExtraKerningFactor (0.09f),
                                               { 0.0f, capTop, width, capBottom - capTop });

    g.setColour (juce::Colours::white.withAlpha (0.8f));
    // Painted before the grey letters, which then hide all but the lowest pixel of the white.
    g.fillPath (path, juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (titleGrey);
    g.fillPath (path);
}

// A sparse grain: a few pixels a shade darker or lighter. Most stay untouched,
// which keeps the surface calm and the PNG small.
void addGrain (juce::Image& image, int amplitude, juce::int64 seed)
{
    // A fixed seed gives the same sequence on every run, so the picture comes out identical each
    // time. Changing the number or order of the random calls below changes the whole grain.
    juce::Random random (seed);
    // Gives direct access to the pixels. Callers close their Graphics context on the image first
    // and open a new one afterwards.
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            // The roll is 0 to 11: 0 darkens, 1 lightens and the other ten leave the pixel alone,
            // so about one pixel in six changes.
            const auto roll = random.nextInt (12);

            if (roll > 1)
                continue;

            // The added 1 keeps a chosen pixel from ending up unchanged: with an amplitude of 3
            // the step is 1, 2 or 3. The amplitude must be above zero, as nextInt needs a positive
            // limit.
            const auto delta = (roll == 0 ? -1 : 1) * (1 + random.nextInt (amplitude));
            const auto c = data.getPixelColour (x, y);
            // Limits the result before narrowing it to a byte. Without that, 253 + 3 = 256 would
            // wrap round to 0 and leave a black speck on the light surface.
            auto shift = [delta] (juce::uint8 v)
            { return (juce::uint8) juce::jlimit (0, 255, (int) v + delta); };
            // The same step is applied to red, green and blue, so a grey stays neutral. Alpha is
            // carried over unchanged.
            data.setPixelColour (x, y, juce::Colour (shift (c.getRed()), shift (c.getGreen()), shift (c.getBlue()), c.getAlpha()));
        }
    }
}

// The near-white surface of the tool windows, lighter at the top. Stored with an
// alpha channel like the other artwork, every pixel opaque.
juce::Image lightSurface (int width, int height, int topLevel, int bottomLevel, juce::int64 seed, const std::function<void (juce::Graphics&)>& drawContent)
{
    // The order is fill, grain, content. The inner block ends the first context before addGrain
    // works on the pixels, and drawing the content last keeps titles and frames free of grain.
    auto image = Artwork::makeImage (width, height);
    {
        juce::Graphics g (image);
        // The levels are given as 0 to 255 and greyLevel expects 0 to 1, so 250 becomes about
        // 0.98.
        fillVertical (g, image.getBounds().toFloat(), Colour::greyLevel ((float) topLevel / 255.0f), Colour::greyLevel ((float) bottomLevel / 255.0f));
    }
    addGrain (image, 3, seed);

    juce::Graphics g (image);
    drawContent (g);
    return image;
}

//==============================================================================
// Auto Populate

// A group frame etched into the surface, open where its heading crosses the top
// edge. The heading itself is drawn by the view.
void drawGroupFrame (juce::Graphics& g, Rectangle<float> frame, juce::Range<int> gap)
{
    const auto corner = 7.0f;

    // A breath of white inside, so the groups stand a little forward.
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    // Filled before the gap is cut out, so the white tint also continues behind the heading.
    g.fillRoundedRectangle (frame, corner);

    // Paired with restoreState below. The function is called repeatedly on one context, and
    // without the pair the gap of one frame would stay cut out of everything drawn later.
    g.saveState();
    // For a frame at y 61.5 this removes rows 57 to 65, enough for both the grey line and its
    // highlight a pixel lower. A range of 91 to 155 gives a gap 64 pixels wide.
    g.excludeClipRegion ({ gap.getStart(), (int) frame.getY() - 4, gap.getLength(), 9 });

    g.setColour (juce::Colours::white.withAlpha (0.9f));
    // The white line lies one pixel down and to the right, under the grey one, which gives the
    // frame its etched look.
    g.drawRoundedRectangle (frame.translated (1.0f, 1.0f), corner, 1.0f);
    g.setColour (frameGrey);
    g.drawRoundedRectangle (frame, corner, 1.2f);

    g.restoreState();
}

juce::Image autoPopulateBackground()
{
    return lightSurface (633, 268, 250, 236, 0x4150, [] (juce::Graphics& g)
                         {
        drawTitle (g, "AUTO POPULATE", 22.0f, 39.0f, 633.0f);
        // The half-pixel coordinates centre the thin lines on pixels. This frame ends at x 387.5
        // and the next starts at 399.5, leaving 12 pixels between the groups.
        drawGroupFrame (g, { 16.5f, 61.5f, 371.0f, 190.0f }, { 91, 155 });
        drawGroupFrame (g, { 399.5f, 61.5f, 216.0f, 190.0f }, { 468, 546 }); });
}

// Selects colours, gloss and caption offset in applyButton; the outline of the button is the same
// for all three.
enum class ButtonLook
{
    normal,
    over,
    down
};

// The largest bold font up to `height` whose caption fits `width`.
juce::Font captionFont (const juce::String& text, float height, float width)
{
    auto font = Artwork::font (height, juce::Font::bold).withExtraKerningFactor (0.06f);

    // Shrinks in quarter steps and stops at height 6 even if the caption is still too wide, so the
    // loop always ends. From 11.5 that is 22 steps at most.
    while (font.getStringWidthFloat (text) > width && font.getHeight() > 6.0f)
        font = font.withHeight (font.getHeight() - 0.25f);

    return font;
}

juce::Image applyButton (const juce::String& caption, ButtonLook look)
{
    auto image = Artwork::makeImage (131, 26);
    juce::Graphics g (image);

    const auto body = image.getBounds().toFloat().reduced (0.5f);
    const auto corner = 6.0f;

    // These are the normal colours; the branches below replace all three for the other looks.
    Colour top = charcoalTop, bottom = charcoalBottom, text (0xffd6d6d6);

    if (look == ButtonLook::over)
    {
        top = Colour (0xff7a7a7e);
        bottom = Colour (0xff5c5c60);
        text = Colour (0xfff6f6f6);
    }
    else if (look == ButtonLook::down)
    {
        // Pressed in: the light falls from below.
        top = charcoalBottom.darker (0.15f);
        // Top and bottom trade places compared with the normal look, each a little darker.
        bottom = charcoalTop.darker (0.1f);
        text = Colour (0xff8e8e90);
    }

    g.setGradientFill ({ top, 0.0f, body.getY(), bottom, 0.0f, body.getBottom(), false });
    g.fillRoundedRectangle (body, corner);

    // A pressed button loses the light line along its top. Otherwise it sits in row 1, directly
    // below the rim in row 0.
    if (look != ButtonLook::down)
    {
        g.setColour (juce::Colours::white.withAlpha (0.16f));
        g.drawHorizontalLine (1, body.getX() + corner, body.getRight() - corner);
    }

    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawRoundedRectangle (body, corner, 1.0f);

    g.setColour (text);
    // The limit of 116 leaves at least 7.5 pixels on either side of the 131 pixel button for a
    // caption that fits.
    g.setFont (captionFont (caption, 11.5f, 116.0f));
    // Moving the caption down a pixel makes the press visible in the text as well.
    g.drawText (caption, image.getBounds().translated (0, look == ButtonLook::down ? 1 : 0), juce::Justification::centred, false);
    return image;
}

void drawCheckFrame (juce::Graphics& g)
{
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // The dark line takes the outermost pixels of the 18 by 17 image and the white one the next
    // ring inwards. The inside is left unpainted.
    g.drawRoundedRectangle ({ 0.5f, 0.5f, 17.0f, 16.0f }, 2.5f, 1.0f);
    g.setColour (juce::Colours::white);
    g.drawRoundedRectangle ({ 1.5f, 1.5f, 15.0f, 14.0f }, 1.5f, 1.0f);
}

juce::Image checkBox (bool crossed)
{
    auto image = Artwork::makeImage (18, 17);
    juce::Graphics g (image);
    drawCheckFrame (g);

    if (crossed)
    {
        juce::Path cross;
        cross.startNewSubPath (5.0f, 4.5f);
        cross.lineTo (13.0f, 12.5f);
        cross.startNewSubPath (13.0f, 4.5f);
        cross.lineTo (5.0f, 12.5f);
        g.setColour (Colour (0xff3a3a3a));
        // The strokes cross at 9, 8.5, the centre of the image. Their rounded ends add 0.9 pixels
        // beyond the given points and still stay clear of the frame.
        g.strokePath (cross, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    return image;
}

//==============================================================================
// Device Setup

juce::Image deviceSetupBackground()
{
    // Only the title is drawn into the surface; the list panel is an image of its own.
    return lightSurface (360, 425, 250, 232, 0x5e7, [] (juce::Graphics& g)
                         { drawTitle (g, "DEVICE SETUP", 19.0f, 36.0f, 360.0f); });
}

juce::Image deviceListPanel()
{
    auto image = Artwork::makeImage (321, 135);
    juce::Graphics g (image);

    const auto body = image.getBounds().toFloat();
    const auto corner = 8.0f;

    // Darker at the top than at the bottom, the reverse of the raised buttons, so the panel looks
    // sunken.
    g.setGradientFill ({ Colour::greyLevel (49.0f / 255.0f), 0.0f, 0.0f, Colour::greyLevel (61.0f / 255.0f), 0.0f, body.getBottom(), false });
    g.fillRoundedRectangle (body, corner);

    // Set into the surface: a shadowed upper rim, a lit lower one.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.drawHorizontalLine (0, corner, body.getRight() - corner);
    g.setColour (juce::Colours::black.withAlpha (0.15f));
    // The second row may start further out, at x 4 instead of 8, because the rounded corner has
    // already widened there.
    g.drawHorizontalLine (1, corner * 0.5f, body.getRight() - corner * 0.5f);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    // Row 134 is the last of the 135 rows and has to follow if the panel's height changes.
    g.drawHorizontalLine (134, corner, body.getRight() - corner);
    return image;
}

//==============================================================================
// About

juce::Image aboutPicture()
{
    auto image = Artwork::makeImage (484, 267);
    {
        juce::Graphics g (image);
        g.fillAll (Colour::greyLevel (253.0f / 255.0f));
    }
    // Same sequence as in lightSurface, on a flat grey: the grain goes on before the lettering.
    addGrain (image, 3, 0xab0);

    juce::Graphics g (image);

    // The maker's lockup, centred.
    const auto markHeight = 40.0f;
    // Width and drawing must use the same markHeight, or the lockup would be off centre. Half of
    // what the lockup leaves free of the 484 pixels becomes its left margin.
    Artwork::drawMakerLockup (g, { (484.0f - Artwork::makerLockupWidth (markHeight)) * 0.5f, 46.0f }, markHeight);

    // A hairline between the maker and the product.
    juce::ColourGradient rule (juce::Colours::black.withAlpha (0.0f), 132.0f, 0.0f, juce::Colours::black.withAlpha (0.0f), 352.0f, 0.0f, false);
    // The rule is transparent at x 132 and 352 and strongest at 242, the middle of the picture, so
    // it has no visible ends.
    rule.addColour (0.5, juce::Colours::black.withAlpha (0.22f));
    g.setGradientFill (rule);
    g.fillRect (132.0f, 114.0f, 220.0f, 1.0f);

    // The controller's name.
    const auto name = Artwork::textPathInBand ("Tavlo", Artwork::font (80.0f, juce::Font::bold).withExtraKerningFactor (-0.01f), { 0.0f, 138.0f, 484.0f, 56.0f });
    g.setColour (juce::Colours::black.withAlpha (0.08f));
    // A faint shadow two pixels lower, painted before the letters.
    g.fillPath (name, juce::AffineTransform::translation (0.0f, 2.0f));
    g.setColour (juce::Colour (0xff111111));
    g.fillPath (name);
    return image;
}

// A drawing function without parameters is passed directly; the buttons and check boxes need a
// lambda to supply their arguments.
const Artwork::Registrar autoPopBackground ("autopop_background.png", autoPopulateBackground);

const Artwork::Registrar applyBankANormal ("autopop_apply_bank_a_normal.png", []
                                           { return applyButton ("APPLY TO BANK A", ButtonLook::normal); });
const Artwork::Registrar applyBankAOver ("autopop_apply_bank_a_over.png", []
                                         { return applyButton ("APPLY TO BANK A", ButtonLook::over); });
const Artwork::Registrar applyBankADown ("autopop_apply_bank_a_down.png", []
                                         { return applyButton ("APPLY TO BANK A", ButtonLook::down); });
const Artwork::Registrar applyBankBNormal ("autopop_apply_bank_b_normal.png", []
                                           { return applyButton ("APPLY TO BANK B", ButtonLook::normal); });
const Artwork::Registrar applyBankBOver ("autopop_apply_bank_b_over.png", []
                                         { return applyButton ("APPLY TO BANK B", ButtonLook::over); });
const Artwork::Registrar applyBankBDown ("autopop_apply_bank_b_down.png", []
                                         { return applyButton ("APPLY TO BANK B", ButtonLook::down); });
const Artwork::Registrar applyBothNormal ("autopop_apply_a_and_b_normal.png", []
                                          { return applyButton ("APPLY TO A AND B", ButtonLook::normal); });
// This caption has two images instead of three: the one named for both over and down uses the
// pressed look.
const Artwork::Registrar applyBothOverDown ("autopop_apply_a_and_b_over_down.png", []
                                            { return applyButton ("APPLY TO A AND B", ButtonLook::down); });
const Artwork::Registrar applyKnobsNormal ("autopop_apply_knobs_normal.png", []
                                           { return applyButton ("APPLY TO KNOBS", ButtonLook::normal); });
const Artwork::Registrar applyKnobsOver ("autopop_apply_knobs_over.png", []
                                         { return applyButton ("APPLY TO KNOBS", ButtonLook::over); });
const Artwork::Registrar applyKnobsDown ("autopop_apply_knobs_down.png", []
                                         { return applyButton ("APPLY TO KNOBS", ButtonLook::down); });

const Artwork::Registrar checkEmpty ("autopop_check_empty.png", []
                                     { return checkBox (false); });
const Artwork::Registrar checkCrossed ("autopop_check_crossed.png", []
                                       { return checkBox (true); });

const Artwork::Registrar deviceBackground ("device_setup_background.png", deviceSetupBackground);
const Artwork::Registrar deviceList ("device_setup_list_panel.png", deviceListPanel);

const Artwork::Registrar about ("about_picture.png", aboutPicture);
} // namespace
