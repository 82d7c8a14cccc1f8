/*
 * Runs the editor from start-up to exit and carries out its commands. At start-up it prepares
 * fonts, look, command manager and menu model, then loads the files named on the command line or
 * opens a new window. A chosen command arrives in perform, which passes window and MIDI work to
 * windowManager and handles files, pasting and the user guide through members here. Open and Save
 * As share lastPath as the place where their dialogs start. MIDI input stops first at the end,
 * then the windows close, and only then do the objects behind them go.
 */
#include "app/TavloEditorApplication.h"

#include "app/CommandIDs.h"
#include "app/CommandLine.h"
#include "app/StartupPreload.h"
#include "app/files/NativeDialogs.h"
#include "app/windows/MainWindow.h"
#include "model/FormatExceptions.h"
#include "views/TavloFonts.h"

#include <csignal>
#include <iostream>

TavloEditorApplication* getApp()
{
    // Null when there is no application object or when it is of another type, so callers test the
    // result before using it.
    return dynamic_cast<TavloEditorApplication*> (juce::JUCEApplicationBase::getInstance());
}

TavloEditorApplication::TavloEditorApplication()
    : TavloEditorApplication (MidiService::createDefault(), std::make_unique<NativeDialogs>())
{
}

// The default constructor delegates here with the native dialogs and the default MIDI service. The
// command manager, menu model and clipboard stay null until initialise builds them.
TavloEditorApplication::TavloEditorApplication (std::unique_ptr<MidiService> service,
                                                std::unique_ptr<Dialogs> dialogsToUse)
    : midiService (std::move (service)),
      dialogs (std::move (dialogsToUse))
{
}

TavloEditorApplication::~TavloEditorApplication()
{
    // Normally shutdown has done this; the input must stop before any window goes,
    // and the menu model must let go of the command manager before that dies.
    windowManager.closeMidiInput();
    windowManager.closeAllWindows();
    menuModel.reset();

    midiOutput.reset();
    commandManager.reset();

    // JUCE holds only a pointer to the default look, and applicationLook dies with this object, so
    // the pointer must not stay behind. The test leaves the default alone if initialise never ran
    // or something else has been installed since.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &applicationLook)
        juce::LookAndFeel::setDefaultLookAndFeel (previousDefaultLook.get());
}

const juce::String TavloEditorApplication::getApplicationName()
{
    return name;
}

const juce::String TavloEditorApplication::getApplicationVersion()
{
    return version;
}

bool TavloEditorApplication::moreThanOneInstanceAllowed()
{
    // With true, JUCE lets a second process run instead of handing its command line to the one
    // already running.
    return true;
}

void TavloEditorApplication::initialise (const juce::String& commandLine)
{
    // Under a file-size limit a save then fails like any other write, instead of the
    // signal ending the program with every window's edits.
    std::signal (SIGXFSZ, SIG_IGN);

    // Comes before the preload, whose constructor already starts the font scan on a worker thread.
    TavloFonts::scanOnlyTheFontsInUse();

    // JUCE sets up its desktop while the fonts and the first window's artwork load.
    {
        // The order matters: the constructor starts the workers, the desktop is set up on this
        // thread meanwhile, and finish() waits for them and fills the image cache. No text may be
        // measured or drawn before finish() returns, so the font check and the first window come
        // after this block.
        StartupPreload preload (StartupPreload::editorWindowArtwork());
        juce::Desktop::getInstance();
        preload.finish();
    }

    // Without the font the captions were laid out for, some may be cut short: say why.
    const auto fontMessage = TavloFonts::missingFontMessage (TavloFonts::helveticaName());

    if (fontMessage.isNotEmpty())
        std::cerr << getApplicationName() << ": " << fontMessage << std::endl;

    // Until an editor panel installs its own, and again once none is left (the panels
    // hand back the default they found), this one is the default: JUCE's own fallback
    // would draw in another style.
    previousDefaultLook = &juce::LookAndFeel::getDefaultLookAndFeel();
    juce::LookAndFeel::setDefaultLookAndFeel (&applicationLook);

    commandManager = std::make_unique<juce::ApplicationCommandManager>();
    // Calls back into getAllCommands and getCommandInfo, so the command table is read here, before
    // any window exists.
    commandManager->registerAllCommandsForTarget (this);

    menuModel = std::make_unique<MainMenuModel> (commandManager.get());
    clipboard = std::make_unique<ProgramClipboard>();
    // juce::File reads this as the home folder. It is replaced by the full path of a file chosen
    // in the Open dialog or written by Save As; a plain Save leaves it alone.
    lastPath = "~";

#if JUCE_MAC
    juce::MenuBarModel::setMacMainMenu (menuModel.get());
#endif

    if (CommandLine::namesFiles (commandLine))
        anotherInstanceStarted (commandLine);

    // A file that could not be loaded must not leave the user without a window: the
    // menus live in the editor windows.
    if (windowManager.getNumWindows() == 0)
        windowManager.newWindow();
}

void TavloEditorApplication::shutdown()
{
    // Same order as in the destructor, which repeats these steps. The command manager, the MIDI
    // output and the look stay until then.
    windowManager.closeMidiInput();
    windowManager.closeAllWindows();

#if JUCE_MAC
    // The Mac menu bar keeps a plain pointer to the model, so it is detached before the model is
    // destroyed.
    juce::MenuBarModel::setMacMainMenu (nullptr);
#endif

    menuModel.reset();
}

void TavloEditorApplication::anotherInstanceStarted (const juce::String& commandLine)
{
    const auto files = CommandLine::files (commandLine);

    for (int i = 0; i < files.size(); ++i)
    {
        // The first file goes into the active window and the others through openFile: for a.tvl
        // b.tvl c.tvl, a.tvl is loaded in place and the other two are opened. When initialise
        // calls this, no window exists yet. A format error in the first file is shown and the loop
        // goes on with the next.
        if (i > 0)
        {
            windowManager.openFile (files[i]);
            continue;
        }

        try
        {
            windowManager.loadFileIntoActiveWindow (files[i]);
        }
        catch (const fileFormatException& e)
        {
            showMessage (e.what());
        }
    }
}

void TavloEditorApplication::systemRequestedQuit()
{
    quit();
}

void TavloEditorApplication::showMessage (const juce::String& text)
{
    dialogs->showMessage (getApplicationName(), text);
}

//==============================================================================
void TavloEditorApplication::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    for (auto& entry : CommandIDs::table())
        commands.add (entry.id);
}

void TavloEditorApplication::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    const auto* entry = CommandIDs::find (commandID);

    // An unknown id leaves the result as the caller passed it.
    if (entry == nullptr)
        return;

    result.setInfo (entry->shortName, {}, "General", 0);

    const auto key = CommandIDs::defaultKeyPress (*entry);

    if (key.isValid())
        result.defaultKeypresses.add (key);

    // A Send or Get command is inactive only while windowManager reports all windows minimised;
    // commands without that flag are always active.
    result.setActive (! entry->needsUnminimisedWindow || ! windowManager.allWindowsMinimised());
}

bool TavloEditorApplication::perform (const InvocationInfo& info)
{
    using namespace CommandIDs;

    // Names of this class and its bases hide those from the using directive. The cases openFile,
    // saveFile, saveFileAs, quit and openUserGuide therefore need CommandIDs:: in front, since
    // without it they would name member functions; a new command that shares a member's name needs
    // it too.
    switch (info.commandID)
    {
        case newWindow:
            windowManager.newWindow();
            break;
        case CommandIDs::openFile:
            openFile();
            break;
        case closeWindow:
            windowManager.closeWindow (windowManager.getActiveWindow());
            break;
        case CommandIDs::saveFile:
            saveFile();
            break;
        case CommandIDs::saveFileAs:
            saveFileAs();
            break;
        case sendProgram1:
            windowManager.sendProgram (ProgramSlot::program1);
            break;
        case sendProgram2:
            windowManager.sendProgram (ProgramSlot::program2);
            break;
        case sendProgram3:
            windowManager.sendProgram (ProgramSlot::program3);
            break;
        case sendProgram4:
            windowManager.sendProgram (ProgramSlot::program4);
            break;
        case sendProgramRam:
            windowManager.sendProgram (ProgramSlot::ram);
            break;
        case requestProgram1:
            windowManager.requestProgram (ProgramSlot::program1);
            break;
        case requestProgram2:
            windowManager.requestProgram (ProgramSlot::program2);
            break;
        case requestProgram3:
            windowManager.requestProgram (ProgramSlot::program3);
            break;
        case requestProgram4:
            windowManager.requestProgram (ProgramSlot::program4);
            break;
        case requestProgramRam:
            windowManager.requestProgram (ProgramSlot::ram);
            break;
        case CommandIDs::quit:
            systemRequestedQuit();
            break;
        case showDeviceManager:
            windowManager.showDeviceManager();
            break;
        case minimiseWindow:
            windowManager.minimiseActiveWindow();
            break;
        case bringAllToFront:
            windowManager.bringAllToFront();
            break;
        case CommandIDs::openUserGuide:
            openUserGuide();
            break;
        case showAbout:
            windowManager.showAbout();
            break;
        case showAutoPopTool:
            windowManager.showAutoPopTool();
            break;
        case copyProgram:
            if (auto* window = windowManager.getActiveWindow(); window != nullptr && clipboard != nullptr)
                clipboard->copyProgram (window->getProgramData());
            break;
        case pasteAll:
            pasteIntoActiveWindow (ProgramClipboard::all);
            break;
        case pastePadBankA:
            pasteIntoActiveWindow (ProgramClipboard::padBankA);
            break;
        case pastePadBankB:
            pasteIntoActiveWindow (ProgramClipboard::padBankB);
            break;
        case pastePadBankAB:
            pasteIntoActiveWindow (ProgramClipboard::padBankAB);
            break;
        case pasteKnobs:
            pasteIntoActiveWindow (ProgramClipboard::knobs);
            break;
        case pasteKeyboard:
            pasteIntoActiveWindow (ProgramClipboard::keyboard);
            break;
        case pasteJoystick:
            pasteIntoActiveWindow (ProgramClipboard::joystick);
            break;
        default:
            break; // not ours
    }

    return true;
}

void TavloEditorApplication::pasteIntoActiveWindow (int part)
{
    if (auto* window = windowManager.getActiveWindow(); window != nullptr && clipboard != nullptr)
        clipboard->paste (part, window);
}

//==============================================================================
void TavloEditorApplication::setMidiOutputDevice (const juce::String& deviceName)
{
    // The service opens an output by its position in this list, so the name is turned into an
    // index first. A name that is not in the list leaves the current output as it is.
    const auto names = midiService->getOutputNames();

    for (int i = 0; i < names.size(); ++i)
        if (names[i] == deviceName)
            midiOutput = midiService->openOutput (i);
}

//==============================================================================
bool TavloEditorApplication::writeProgramFile (MainWindow& window, const juce::File& file)
{
    // The window's data comes without its SysEx frame, and the file holds the full message: data
    // 01 02 03 is written as F0 01 02 03 F7, five bytes.
    auto bytes = window.getSysExData();
    bytes.insert (0, 0xf0);
    bytes.add (0xf7);

    const auto result = programFileWriter->write (file, bytes.getRawDataPointer(), (size_t) bytes.size());

    if (result == ProgramFileWriter::Result::damaged)
        showMessage ("Error Saving file\nThe file could not be restored and may be damaged.");
    else if (result != ProgramFileWriter::Result::written)
        showMessage ("Error Saving file");

    return result == ProgramFileWriter::Result::written;
}

void TavloEditorApplication::openFile()
{
    const auto chosen = dialogs->chooseFileToOpen ("Select File", juce::File (lastPath), "*.tvl");

    // An empty File means nothing was chosen; lastPath then keeps its value.
    if (chosen == juce::File())
        return;

    lastPath = chosen.getFullPathName();
    windowManager.openFile (chosen);
}

void TavloEditorApplication::saveFile()
{
    auto* window = windowManager.getActiveWindow();

    // A window without a file has nowhere to save to yet, so Save becomes Save As. With no window
    // at all, saveFileAs shows the error.
    if (window == nullptr || window->getFile().getFullPathName().isEmpty())
    {
        saveFileAs();
        return;
    }

    writeProgramFile (*window, window->getFile());
}

void TavloEditorApplication::saveFileAs()
{
    // The window may close while a dialog runs; then nothing is written for it.
    juce::Component::SafePointer<MainWindow> window (windowManager.getActiveWindow());

    if (window == nullptr)
    {
        showMessage ("Error Saving file");
        return;
    }

    auto chosen = dialogs->chooseFileToSave ("Select Filename to save", juce::File (lastPath), "*.tvl");

    if (chosen == juce::File())
        return;

    // Done before the overwrite question, so that the question is about the file really written:
    // song becomes song.tvl, while song.bak keeps its extension.
    if (chosen.getFileExtension().isEmpty())
        chosen = chosen.withFileExtension ("tvl");

    if (window == nullptr)
        return;

    if (chosen.exists() && ! dialogs->confirmOverwrite (getApplicationName(), chosen))
        return;

    if (window == nullptr)
        return;

    if (! writeProgramFile (*window, chosen))
        return;

    // Only a file that was written is where the next dialog starts.
    lastPath = chosen.getFullPathName();
    window->setName (getApplicationName() + " - " + chosen.getFileName());
    // Later plain saves go to this file. After a failed write this point is not reached, and the
    // window keeps its former name and file.
    window->setFile (chosen);
}

juce::File TavloEditorApplication::defaultUserGuide()
{
    return juce::File ("/Documents/Zelkor/Tavlo Editor/Tavlo Editor - User Guide - v1.0.pdf");
}

void TavloEditorApplication::openUserGuide()
{
    // Holds its own copy of the path because it may run later: the opener keeps a copy of this
    // callback and calls it from its timer when the launcher ends with a non-zero exit code.
    auto reportFailure = [this, guide = userGuide]
    { showMessage ("Unable to find User Guide." + guide.getFullPathName()); };

    // A missing guide or a launcher that does not start is reported at once. In both cases the
    // opener has kept no callback, so the message is not shown twice.
    if (! userGuide.exists() || ! documentOpener.open (userGuide, reportFailure))
        reportFailure();
}
