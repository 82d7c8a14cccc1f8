/*
 * Declares the Dialogs implementation that shows real boxes to the user; it keeps no state between
 * calls, so one object can serve them all.
 */
#pragma once

#include "app/files/Dialogs.h"

// The framework's own dialogs, run modally.
class NativeDialogs : public Dialogs
{
public:
    // Has to be spelled out, because the macro below declares a copy constructor and that
    // suppresses the implicit default one.
    NativeDialogs() = default;

    void showMessage (const juce::String& title, const juce::String& text) override;
    juce::File chooseFileToOpen (const juce::String& title,
                                 const juce::File& startingPoint,
                                 const juce::String& pattern) override;
    juce::File chooseFileToSave (const juce::String& title,
                                 const juce::File& startingPoint,
                                 const juce::String& pattern) override;
    bool confirmOverwrite (const juce::String& title, const juce::File& file) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativeDialogs)
};
