#include "app/AboutWindow.h"

#include "app/ProgramIcon.h"
#include "app/TavloEditorApplication.h"

AboutWindow::AboutWindow()
    : juce::ResizableWindow ({}, true)
{
    // The base put the window on the desktop before this class could give it its icon.
    ProgramIcon::giveTo (getPeer());

    setContentNonOwned (&aboutComponent, true);
    setUsingNativeTitleBar (false);
    setResizable (false, false);
    centreWithSize (aboutComponent.getWidth(), aboutComponent.getHeight());
    setAlwaysOnTop (true);
    setVisible (true);
}

AboutWindow::~AboutWindow()
{
    // The content is a member, destroyed after this body, so it is detached while it still exists.
    clearContentComponent();
}

void AboutWindow::mouseUp (const juce::MouseEvent&)
{
    // Deletes this window: touch nothing afterwards.
    if (auto* app = getApp())
        app->windowManager.closeAbout();
}

juce::BorderSize<int> AboutWindow::getBorderThickness()
{
    return {};
}

juce::ComponentPeer* AboutWindow::createNewPeer (int styleFlags, void* nativeWindowToAttachTo)
{
    return ProgramIcon::giveTo (juce::ResizableWindow::createNewPeer (styleFlags, nativeWindowToAttachTo));
}
