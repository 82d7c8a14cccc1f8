#include "app/windows/AboutWindow.h"

#include "app/TavloEditorApplication.h"
#include "app/windows/ProgramIcon.h"
#include "app/windows/WindowPlacement.h"

AboutWindow::AboutWindow()
    : juce::ResizableWindow ({}, false)
{
    // Given its flags before it goes on the desktop. Once there, each would replace the
    // native window on Linux, and JUCE maps a replacement at once, wherever it stands.
    setContentNonOwned (&aboutComponent, true);
    setUsingNativeTitleBar (false);
    setResizable (false, false);
    setAlwaysOnTop (true);
    centreWithSize (aboutComponent.getWidth(), aboutComponent.getHeight());
    addToDesktop();
    WindowPlacement::show (*this);
}

AboutWindow::~AboutWindow()
{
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
