#pragma once

#include "app/controllers/AutoPopToolController.h"
#include "views/AutoPolulateToolComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MainWindow;

// The Auto Populate tool's window, bound to the editor window that was active when
// it opened. Its close button and Escape both close it through the window manager.
class AutoPopToolWindow : public juce::DialogWindow
{
public:
    // The target may be null: the tool then fills nothing.
    explicit AutoPopToolWindow (MainWindow* target);
    ~AutoPopToolWindow() override;

    void closeButtonPressed() override;

    // Escape without modifiers. The dialog's own handling only hides the window,
    // which would leave the window manager holding a tool it never shows again.
    bool escapeKeyPressed() override;

private:
    // Every native window of this one carries the program's icon.
    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindowToAttachTo) override;

    std::unique_ptr<AutoPolulateToolComponent> toolComponent;
    std::unique_ptr<AutoPopToolController> toolController;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoPopToolWindow)
};
