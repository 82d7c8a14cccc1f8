/*
 * Passes the chosen device names on to the window manager, inputs first; with several names of one
 * kind, the last is opened last.
 */
#include "app/DeviceManagerController.h"

#include "app/MainWindowManager.h"

DeviceManagerController::DeviceManagerController (MainWindowManager* manager)
    : windowManager (manager)
{
}

void DeviceManagerController::applySelection (juce::StringArray inputNames, juce::StringArray outputNames)
{
    for (auto& name : inputNames)
        windowManager->openMidiInput (name);

    for (auto& name : outputNames)
        windowManager->openMidiOutput (name);
}
