#include <gtest/gtest.h>

#include "views/DefaultLook.h"
#include "views/TavloFonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // Listing tests must not need a display or the message loop.
    if (::testing::GTEST_FLAG (list_tests))
        return RUN_ALL_TESTS();

    // Run as the application does: JUCE installs its X error handlers only for a
    // standalone application, and without them Xlib's default handler ends the
    // process on a harmless BadWindow about a window another test just destroyed.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };

    // The fonts the application draws with, found as the application finds them.
    TavloFonts::scanOnlyTheFontsInUse();

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;

        // As in the application: a V3 default look-and-feel for the whole run.
        DefaultLook applicationLook;
        juce::LookAndFeel::setDefaultLookAndFeel (&applicationLook);

        result = RUN_ALL_TESTS();

        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::DeletedAtShutdown::deleteAll();
    }
    return result;
}
