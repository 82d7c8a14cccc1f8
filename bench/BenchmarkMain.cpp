// Google Benchmark's main inside a running JUCE GUI environment, with the
// application's default look-and-feel, so that the window cases measure what the
// program does. Needs a display (scripts/bench.sh runs it under Xvfb).

#include "views/DefaultLook.h"
#include "views/TavloFonts.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    TavloFonts::scanOnlyTheFontsInUse();

    {
        juce::ScopedJuceInitialiser_GUI juce;

        DefaultLook applicationLook;
        juce::LookAndFeel::setDefaultLookAndFeel (&applicationLook);

        benchmark::RunSpecifiedBenchmarks();

        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::DeletedAtShutdown::deleteAll();
    }

    benchmark::Shutdown();
    return 0;
}
