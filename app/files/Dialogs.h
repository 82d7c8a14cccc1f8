#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The application's message boxes and file choosers. They are modal: each call
// returns once the user has answered. Tests answer them through their own version.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A message box with one OK button.
    virtual void showMessage (const juce::String& title, const juce::String& text) = 0;

    // The chosen file, or an empty File when the user cancelled.
    virtual juce::File chooseFileToOpen (const juce::String& title,
                                         const juce::File& startingPoint,
                                         const juce::String& pattern) = 0;
    virtual juce::File chooseFileToSave (const juce::String& title,
                                         const juce::File& startingPoint,
                                         const juce::String& pattern) = 0;

    // Asks whether an existing file may be replaced.
    virtual bool confirmOverwrite (const juce::String& title, const juce::File& file) = 0;
};
