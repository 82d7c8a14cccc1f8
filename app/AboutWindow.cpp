/*
 * Shows the About view at its natural size; any click on the window itself asks the application's
 * window manager to close it.
 */
#include "app/AboutWindow.h"

#include "app/TavloEditorApplication.h"

AboutWindow::AboutWindow()
    : juce::ResizableWindow ({}, true)
{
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
