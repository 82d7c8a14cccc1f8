/*
 * Shows the auto-populate component in a dialog with a native title bar and pairs it with a
 * controller that is given the target MainWindow; the close button and Escape both end in the
 * window manager, which deletes the dialog.
 */
#include "app/AutoPopToolWindow.h"

#include "app/ProgramIcon.h"
#include "app/TavloEditorApplication.h"

AutoPopToolWindow::AutoPopToolWindow (MainWindow* target)
    : juce::DialogWindow ("Auto Populate Tool", juce::Colours::white, true, true)
{
    // The base put the window on the desktop before this class could give it its icon.
    ProgramIcon::giveTo (getPeer());

    toolComponent = std::make_unique<AutoPolulateToolComponent>();
    setUsingNativeTitleBar (true);
    setContentNonOwned (toolComponent.get(), true);
    placement.centreWithSize (*this, toolComponent->getWidth(), toolComponent->getHeight());
    toolController = std::make_unique<AutoPopToolController> (toolComponent.get(), target);
    setVisible (true);
}

AutoPopToolWindow::~AutoPopToolWindow()
{
    // The controller was built with a raw pointer to the component, and the window shows that
    // component without owning it, so both let go before it is destroyed.
    toolController.reset();
    clearContentComponent();
    toolComponent.reset();
}

void AutoPopToolWindow::closeButtonPressed()
{
    // Deletes this window: touch nothing afterwards.
    if (auto* app = getApp())
        app->windowManager.closeAutoPopTool();
}

bool AutoPopToolWindow::escapeKeyPressed()
{
    closeButtonPressed();
    return true;
}

juce::ComponentPeer* AutoPopToolWindow::createNewPeer (int styleFlags, void* nativeWindowToAttachTo)
{
    return ProgramIcon::giveTo (juce::DialogWindow::createNewPeer (styleFlags, nativeWindowToAttachTo));
}
