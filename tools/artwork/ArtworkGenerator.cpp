/*
 * Writes the registered images as PNG files into the folder given as the first argument, or only
 * those named after it. Registrar objects fill the list behind entries(), and main() then runs
 * each painter and saves its result; the other functions are drawing helpers for the painters.
 */
#include "Artwork.h"

#include "views/TavloFonts.h"

namespace Artwork
{
juce::Array<Entry>& entries()
{
    // A local static is built on first use, so a Registrar that runs during static initialisation
    // finds a ready list whichever source file is initialised first.
    static juce::Array<Entry> list;
    return list;
}

Registrar::Registrar (const char* fileName, Painter painter)
{
    entries().add ({ fileName, std::move (painter) });
}

juce::Image makeImage (int width, int height, bool withAlpha)
{
    juce::Image image (withAlpha ? juce::Image::ARGB : juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    return image;
}

void addSpeckle (juce::Image& image, juce::Rectangle<int> area, int amplitude, juce::int64 seed)
{
    juce::Random random (seed);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    // Clipped because BitmapData gives direct access to the pixels, and coordinates outside the
    // image would reach beyond its memory.
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            // Drawn before the transparency test, so clear pixels use up a number too and the
            // pattern doesn't shift with the image's shape. An amplitude of 3 gives nextInt (7) -
            // 3, from -3 to 3.
            const auto delta = random.nextInt (2 * amplitude + 1) - amplitude;
            auto c = data.getPixelColour (x, y);

            if (c.getAlpha() == 0)
                continue;

            // The same shift goes to red, green and blue, and is clamped so that 254 + 3 stays at
            // 255 and doesn't wrap round.
            auto shift = [delta] (juce::uint8 v) { return (juce::uint8) juce::jlimit (0, 255, (int) v + delta); };
            data.setPixelColour (x, y, juce::Colour (shift (c.getRed()), shift (c.getGreen()), shift (c.getBlue()), c.getAlpha()));
        }
    }
}

juce::Font font (float height, int styleFlags)
{
    return TavloFonts::helvetica (height, styleFlags);
}

juce::Path textPathInBand (const juce::String& text, const juce::Font& font, juce::Rectangle<float> band)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);

    juce::Path path;
    glyphs.createPath (path);

    const auto ink = path.getBounds();
    // The text must have visible ink, as its height is the divisor. Ink 12 high in a band 18 high
    // at y 22 is scaled by 1.5; its top moves to 0 and then to 22, and its bottom lands on 40.
    const auto scale = band.getHeight() / ink.getHeight();
    path.applyTransform (juce::AffineTransform::translation (-ink.getCentreX(), -ink.getY())
                             .scaled (scale)
                             .translated (band.getCentreX(), band.getY()));
    return path;
}
} // namespace Artwork

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s OUTPUT_DIR [NAME...]\n", argv[0]);
        return 2;
    }

    const juce::File outputDir (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    outputDir.createDirectory();

    juce::StringArray only;
    for (int i = 2; i < argc; ++i)
        only.add (argv[i]);

    juce::PNGImageFormat png;
    int written = 0;

    for (auto& entry : Artwork::entries())
    {
        if (! only.isEmpty() && ! only.contains (entry.fileName))
            continue;

        const auto image = entry.painter();
        const auto file = outputDir.getChildFile (entry.fileName);
        // A FileOutputStream appends to an existing file, so without this the new PNG would follow
        // the old one's bytes.
        file.deleteFile();

        juce::FileOutputStream out (file);
        if (! out.openedOk() || ! png.writeImageToStream (image, out))
        {
            std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }

        std::printf ("%s %dx%d\n", entry.fileName.toRawUTF8(), image.getWidth(), image.getHeight());
        ++written;
    }

    // Names that match no entry write nothing and return 1, while an empty list of entries counts
    // as success.
    return written > 0 || Artwork::entries().isEmpty() ? 0 : 1;
}
