#pragma once

#include <juce_core/juce_core.h>

class MainWindowManager;

// Hands the device names chosen in Device Setup to the window manager.
class DeviceManagerController
{
public:
    explicit DeviceManagerController (MainWindowManager* windowManager);

    // Opens the input of each name, then the output of each name; each opening
    // replaces the device opened before it.
    void applySelection (juce::StringArray inputNames, juce::StringArray outputNames);

    MainWindowManager* getWindowManager() const { return windowManager; }

private:
    MainWindowManager* windowManager; // borrowed; outlives every Device Setup window

    JUCE_DECLARE_NON_COPYABLE (DeviceManagerController)
};
