/*
 * Passes the chosen names on, inputs before outputs, so the last name in each list decides; an
 * empty list makes no call.
 */
#include "app/controllers/DeviceManagerController.h"

#include "app/windows/MainWindowManager.h"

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
