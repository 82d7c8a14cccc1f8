#include "views/DefaultLook.h"
#include "views/TavloFonts.h"

#include <gtest/gtest.h>

TEST (TavloFonts, HelveticaIsNimbusSansElseAFamilyWithItsWidthsElseTheDefault)
{
    const auto defaultSans = juce::Font::getDefaultSansSerifFontName();

    struct Case
    {
        juce::StringArray installed;
        juce::String family;
        juce::String messageNames;
    };

    const Case cases[] = {
        { { "DejaVu Sans", "Liberation Sans", "Nimbus Sans" }, "Nimbus Sans", {} },
        { { "DejaVu Sans", "Liberation Sans" }, "Liberation Sans", "Liberation Sans" },
        // fontconfig's order: Helvetica's clone, then Arial's.
        { { "Liberation Sans", "Arimo", "TeX Gyre Heros" }, "TeX Gyre Heros", "TeX Gyre Heros" },
        { { "Liberation Sans", "Arimo" }, "Arimo", "Arimo" },
        // Other Nimbus families have other widths.
        { { "DejaVu Sans", "Nimbus Sans Narrow", "Nimbus Roman" }, defaultSans, "default sans-serif" },
        { {}, defaultSans, "default sans-serif" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.installed.joinIntoString (", "));
        const auto family = TavloFonts::chooseHelveticaFamily (c.installed);
        EXPECT_EQ (family, c.family);

        const auto message = TavloFonts::missingFontMessage (family);

        if (c.messageNames.isEmpty())
        {
            EXPECT_EQ (message, juce::String());
            continue;
        }

        EXPECT_TRUE (message.contains ("fonts-urw-base35")) << message;
        EXPECT_TRUE (message.contains (c.messageNames)) << message;
        EXPECT_FALSE (message.containsAnyOf ("\r\n"));
    }
}

// JUCE sizes a font by the vertical extent its file declares, so Liberation Sans at
// Nimbus Sans's height would draw almost a quarter wider and the captions would not fit.
TEST (TavloFonts, AFamilyStandingInForNimbusSansDrawsTheCaptionsAsWide)
{
    const juce::File liberation ("/usr/share/fonts/truetype/liberation2");

    if (! juce::Font::findAllTypefaceNames().contains ("Nimbus Sans") || ! liberation.isDirectory())
        GTEST_SKIP() << "needs fonts-urw-base35 and fonts-liberation2";

    // Adds Liberation Sans to the fonts this process knows; ctest runs each test in a
    // process of its own.
    juce::Typeface::scanFolderForFonts (liberation);
    DefaultLook look ("Liberation Sans");

    struct Case
    {
        juce::Font font;
        const char* text;
    };

    // The panel's captions, in the default sans-serif and as "Helvetica".
    const Case cases[] = {
        { juce::Font (15.0f, juce::Font::plain), "PROGRAM 4" },
        { juce::Font (16.0f, juce::Font::plain), "BANK A" },
        { juce::Font ("Liberation Sans", 12.0f, juce::Font::plain), "Keybed / Controls MIDI Channel" },
        { juce::Font ("Liberation Sans", 18.8f, juce::Font::bold), "KNOBS" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto typeface = look.getTypefaceForFont (c.font);
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "Liberation Sans");
        EXPECT_EQ (typeface->getStyle(), c.font.isBold() ? "Bold" : "Regular");

        const auto drawn = juce::Font (typeface).withHeight (c.font.getHeight());
        const auto nimbus = juce::Font ("Nimbus Sans", c.font.getHeight(), c.font.getStyleFlags());
        // Within a pixel: their kerning differs a little.
        EXPECT_NEAR (drawn.getStringWidthFloat (c.text), nimbus.getStringWidthFloat (c.text), 1.0f);
        EXPECT_NEAR (drawn.getAscent(), nimbus.getAscent(), 0.25f);
    }

    // Other families are left as they are.
    const juce::Font dejaVu ("DejaVu Sans", 12.0f, juce::Font::plain);
    EXPECT_FLOAT_EQ (juce::Font (look.getTypefaceForFont (dejaVu)).withHeight (12.0f).getStringWidthFloat ("PROGRAM 4"),
                     dejaVu.getStringWidthFloat ("PROGRAM 4"));
}
