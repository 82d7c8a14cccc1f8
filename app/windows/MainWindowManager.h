#pragma once

#include "app/midi/DumpDelivery.h"
#include "app/midi/MidiService.h"
#include "model/ProgramParams.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class AboutWindow;
class AutoPopToolWindow;
class DeviceManagerWindow;
class MainWindow;

// Owns the editor windows, the tool windows and the MIDI input. It creates and
// titles editor windows, opens program files into them, decides which one the
// commands work on, and receives the controller's program dumps.
//
// Everything runs on the message thread except handleIncomingMidiMessage, which
// runs on the MIDI input's thread: while a window waits for a program it decodes a
// dump and posts the values to the message thread. It touches nothing of this
// object but the dump delivery it shares with the windows.
class MainWindowManager : public juce::MidiInputCallback
{
public:
    MainWindowManager();
    ~MainWindowManager() override;

    // Editor windows
    MainWindow* createWindow();
    void newWindow();
    void openFile (const juce::File& file);
    void loadFileIntoActiveWindow (const juce::File& file); // throws fileFormatException
    void closeWindow (MainWindow* window);
    void closeAllWindows();
    MainWindow* getActiveWindow();
    bool allWindowsMinimised() const;
    void minimiseActiveWindow();
    void bringAllToFront();
    void sendProgram (ProgramSlot slot);
    void requestProgram (ProgramSlot slot);

    // Tool windows
    void showAutoPopTool();
    void closeAutoPopTool();
    void showDeviceManager();
    void closeDeviceManager();
    void showAbout();
    void closeAbout();

    // MIDI devices, opened by their exact names
    void openMidiInput (const juce::String& name);
    void openMidiOutput (const juce::String& name);
    void closeMidiInput();

    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;

    // Offers received program values to every editor window (message thread).
    void offerProgramValues (const juce::Array<int>& values);

    int getNumWindows() const { return windows.size(); }
    MainWindow* getWindow (int index) const { return windows[index]; }
    int getWindowsCreated() const { return windowsCreated; }
    AutoPopToolWindow* getAutoPopToolWindow() const { return autoPopToolWindow.get(); }
    DeviceManagerWindow* getDeviceManagerWindow() const { return deviceManagerWindow.get(); }
    AboutWindow* getAboutWindow() const { return aboutWindow.get(); }
    const DumpDelivery& getDumpDelivery() const { return *dumpDelivery; }
    MidiInputPort* getMidiInput() const { return midiInput.get(); }
    juce::String getInputName() const { return inputName; }
    juce::String getOutputName() const { return outputName; }

private:
    void showOnDesktop (MainWindow& window, const juce::String& titleText);

    // Set once here and never replaced, so the MIDI thread may read the pointer.
    const std::shared_ptr<DumpDelivery> dumpDelivery = std::make_shared<DumpDelivery>();
    int windowsCreated = 0;
    juce::OwnedArray<MainWindow> windows;
    std::unique_ptr<AutoPopToolWindow> autoPopToolWindow;
    std::unique_ptr<DeviceManagerWindow> deviceManagerWindow;
    std::unique_ptr<AboutWindow> aboutWindow;
    juce::String inputName;
    juce::String outputName;
    std::unique_ptr<MidiInputPort> midiInput;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindowManager)
};
