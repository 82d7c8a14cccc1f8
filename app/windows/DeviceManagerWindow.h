#pragma once

#include "app/controllers/DeviceManagerController.h"
#include "views/DeviceManagerComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MainWindowManager;

// The Device Setup window: the device lists as they were when it opened.
class DeviceManagerWindow : public juce::ResizableWindow
{
public:
    explicit DeviceManagerWindow (MainWindowManager* windowManager);
    ~DeviceManagerWindow() override;

    void userTriedToCloseWindow() override;
    int getDesktopWindowStyleFlags() const override;

    DeviceManagerComponent& getDeviceManagerComponent() { return deviceManagerComponent; }

private:
    // Every native window of this one carries the program's icon.
    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindowToAttachTo) override;

    DeviceManagerController controller;
    DeviceManagerComponent deviceManagerComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceManagerWindow)
};
