#include "app/windows/AutoPopToolWindow.h"

#include "app/TavloEditorApplication.h"
#include "app/windows/ProgramIcon.h"
#include "app/windows/WindowPlacement.h"

AutoPopToolWindow::AutoPopToolWindow (MainWindow* target)
    : juce::DialogWindow ("Auto Populate Tool", juce::Colours::white, true, false)
{
    // Given its native title bar and its size before it goes on the desktop: once there,
    // the title bar would replace the native window, which JUCE maps at once, wherever
    // it stands.
    toolComponent = std::make_unique<AutoPolulateToolComponent>();
    setUsingNativeTitleBar (true);
    setContentNonOwned (toolComponent.get(), true);
    addToDesktop();
    WindowPlacement::centreWithSize (*this, toolComponent->getWidth(), toolComponent->getHeight());
    toolController = std::make_unique<AutoPopToolController> (toolComponent.get(), target);
    WindowPlacement::show (*this);
}

AutoPopToolWindow::~AutoPopToolWindow()
{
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
