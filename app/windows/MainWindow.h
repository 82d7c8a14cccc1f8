#pragma once

#include "model/ProgramData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class DumpDelivery;
class EditorComponent;
class EditorController;

// One editor window: a program shown in an editor panel, bound to it by the
// window's controller, and the program file it was loaded from or saved to. The
// rest of the program changes the window's program only through the operations here.
class MainWindow : public juce::DocumentWindow
{
public:
    // With the window manager's dump delivery, the window counts while it waits
    // for a program, so that the MIDI thread posts received dumps.
    MainWindow (int x, int y, std::shared_ptr<DumpDelivery> dumpDelivery = nullptr);
    ~MainWindow() override;

    void closeButtonPressed() override;

    juce::File getFile() const;
    void setFile (const juce::File& newFile);

    void sendProgram (ProgramSlot slot);
    void requestProgram (ProgramSlot slot);
    juce::Array<unsigned char> getSysExData() const;
    ProgramData getProgramData() const;

    void showGlobalParam (int id, int value);
    void showPadParam (int bank, int pad, int param, int value);
    void showKnobParam (int knob, int param, int value);
    void showJoystickParam (int axis, int param, int value);
    void resetToDefaults();
    void applyProgramValues (const juce::Array<int>& values, bool fromDevice);

    // For tests and the window manager: the window's panel and controller.
    EditorComponent* getEditorComponent() const { return editorComponent.get(); }
    EditorController* getEditorController() const { return editorController.get(); }

    static constexpr int panelWidth = 1200;
    static constexpr int panelHeight = 750;

private:
    // Every native window of this one carries the program's icon.
    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindowToAttachTo) override;

    std::unique_ptr<EditorController> editorController;
    juce::File file;
    std::unique_ptr<EditorComponent> editorComponent;
    juce::KeyListener* commandKeys = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
