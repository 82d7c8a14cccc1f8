#include "app/DeviceManagerWindow.h"

#include "app/MainWindowManager.h"
#include "app/ProgramIcon.h"
#include "app/TavloEditorApplication.h"

DeviceManagerWindow::DeviceManagerWindow (MainWindowManager* manager)
    : juce::ResizableWindow ({}, true),
      controller (manager),
      deviceManagerComponent (&controller)
{
    // The base put the window on the desktop before this class could give it its icon.
    ProgramIcon::giveTo (getPeer());

    // Each of the next three calls replaces the native window on Linux. Sized first,
    // so that no replacement is made at 1 x 1: a busy window manager may keep that
    // size. Placed last, since a replacement would not know its frame and open a
    // title bar low.
    setSize (deviceManagerComponent.getWidth(), deviceManagerComponent.getHeight());
    setAlwaysOnTop (true);
    setUsingNativeTitleBar (true);
    setResizable (false, false);

    setContentNonOwned (&deviceManagerComponent, true);
    placement.centreWithSize (*this, getWidth(), getHeight());

    if (auto* app = getApp())
    {
        auto& service = app->getMidiService();
        deviceManagerComponent.setDeviceLists (service.getInputNames(), service.getOutputNames());
    }

    // The window has no name; some window managers title a nameless window "Unnamed
    // Window", so the title bar is given a blank instead.
    if (auto* peer = getPeer())
        peer->setTitle (" ");

    setVisible (true);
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
