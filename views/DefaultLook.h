#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The V3 look-and-feel the program installs as JUCE's default. JUCE asks the default
// one for the typeface of every font, so this is where the default sans-serif becomes
// the family the captions are drawn in, and where a family standing in for Nimbus
// Sans is drawn at Nimbus Sans's size.
class DefaultLook : public juce::LookAndFeel_V3
{
public:
    // The family TavloFonts::helveticaName chooses, asked for when the first text is
    // measured: the application constructs its look before it limits the font scan.
    DefaultLook();

    explicit DefaultLook (const juce::String& helveticaFamily);

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

private:
    const juce::String givenFamily;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DefaultLook)
};
