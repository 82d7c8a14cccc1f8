#include "app/windows/DeviceManagerWindow.h"

#include "app/TavloEditorApplication.h"
#include "app/windows/MainWindowManager.h"
#include "app/windows/ProgramIcon.h"
#include "app/windows/WindowPlacement.h"

DeviceManagerWindow::DeviceManagerWindow (MainWindowManager* manager)
    : juce::ResizableWindow ({}, false),
      controller (manager),
      deviceManagerComponent (&controller)
{
    // Sized and given its native flags before it goes on the desktop. Once there, each
    // of the three would replace the native window on Linux, and JUCE maps a replacement
    // at once, wherever it stands and at the size it has then: a busy window manager
    // may keep one made at 1 x 1 so.
    setSize (deviceManagerComponent.getWidth(), deviceManagerComponent.getHeight());
    setAlwaysOnTop (true);
    setUsingNativeTitleBar (true);
    setResizable (false, false);

    setContentNonOwned (&deviceManagerComponent, true);
    addToDesktop();
    WindowPlacement::centreWithSize (*this, getWidth(), getHeight());

    if (auto* app = getApp())
    {
        auto& service = app->getMidiService();
        deviceManagerComponent.setDeviceLists (service.getInputNames(), service.getOutputNames());
    }

    // The window has no name; some window managers title a nameless window "Unnamed
    // Window", so the title bar is given a blank instead.
    if (auto* peer = getPeer())
        peer->setTitle (" ");

    WindowPlacement::show (*this);
}

DeviceManagerWindow::~DeviceManagerWindow()
{
    clearContentComponent();
}

void DeviceManagerWindow::userTriedToCloseWindow()
{
    controller.getWindowManager()->closeDeviceManager();
}

int DeviceManagerWindow::getDesktopWindowStyleFlags() const
{
    return juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowHasCloseButton;
}

juce::ComponentPeer* DeviceManagerWindow::createNewPeer (int styleFlags, void* nativeWindowToAttachTo)
{
    return ProgramIcon::giveTo (juce::ResizableWindow::createNewPeer (styleFlags, nativeWindowToAttachTo));
}
