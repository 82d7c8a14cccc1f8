#pragma once

#include "app/MainMenuModel.h"
#include "app/controllers/ProgramClipboard.h"
#include "app/files/Dialogs.h"
#include "app/files/DocumentOpener.h"
#include "app/files/ProgramFileWriter.h"
#include "app/midi/MidiService.h"
#include "app/windows/MainWindowManager.h"
#include "views/DefaultLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MainWindow;

// The application object: commands, menus, start-up and shut-down, the file
// commands, the user guide and the MIDI output. The rest of the program reaches it
// through getApp().
class TavloEditorApplication : public juce::JUCEApplication
{
public:
    static constexpr const char* name = "Tavlo Editor";
    static constexpr const char* version = "1.0.5";

    // The system's MIDI service (or the simulated controller, see MidiService) and
    // the framework's dialogs; tests hand in their own.
    TavloEditorApplication();
    TavloEditorApplication (std::unique_ptr<MidiService> service, std::unique_ptr<Dialogs> dialogs);
    ~TavloEditorApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;

    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const InvocationInfo& info) override;

    void openFile();
    void saveFile();
    void saveFileAs();
    void openUserGuide();

    void setMidiOutputDevice (const juce::String& deviceName);

    // A message box titled with the application's name.
    void showMessage (const juce::String& text);

    MidiService& getMidiService() { return *midiService; }
    Dialogs& getDialogs() { return *dialogs; }

    static juce::File defaultUserGuide();

private:
    // Declared first so that they outlive the windows and devices below.
    DefaultLook applicationLook;
    juce::WeakReference<juce::LookAndFeel> previousDefaultLook;
    std::unique_ptr<MidiService> midiService;
    std::unique_ptr<Dialogs> dialogs;

public:
    std::unique_ptr<MainMenuModel> menuModel;
    juce::String lastPath;
    MainWindowManager windowManager;
    std::unique_ptr<juce::ApplicationCommandManager> commandManager;
    std::unique_ptr<ProgramClipboard> clipboard;
    std::unique_ptr<MidiOutputPort> midiOutput;

    juce::File userGuide { defaultUserGuide() };
    DocumentOpener documentOpener;
    std::unique_ptr<ProgramFileWriter> programFileWriter = std::make_unique<ProgramFileWriter>(); // tests hand in one that fails

private:
    void pasteIntoActiveWindow (int part);
    // False, once the user has been told, where the file was not written.
    bool writeProgramFile (MainWindow& window, const juce::File& file);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavloEditorApplication)
};

// The running application object; null when none of this class runs.
TavloEditorApplication* getApp();
