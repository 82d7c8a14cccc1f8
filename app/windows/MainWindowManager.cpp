/*
 * Creates editor windows off the desktop, fills them with defaults or a file's values, and only
 * then titles and shows them. Commands find their window through getActiveWindow(), which may
 * raise one. A program dump takes a path of its own: the MIDI callback filters and decodes it, the
 * dump delivery carries it to the message thread, and offerProgramValues() passes it to the
 * windows. Shutdown runs against that flow: first the receiver is cleared, then the input closed,
 * then the windows deleted.
 */
#include "app/windows/MainWindowManager.h"

#include "app/TavloEditorApplication.h"
#include "app/windows/AboutWindow.h"
#include "app/windows/AutoPopToolWindow.h"
#include "app/windows/DeviceManagerWindow.h"
#include "app/windows/MainWindow.h"
#include "app/windows/WindowPlacement.h"
#include "model/FormatExceptions.h"
#include "model/SysExFormat.h"

namespace
{
// Without a running application the text is dropped silently.
void showMessage (const juce::String& text)
{
    if (auto* app = getApp())
        app->showMessage (text);
}

juce::String titleFor (const juce::String& titleText)
{
    return juce::String (TavloEditorApplication::name) + " - " + titleText;
}
} // namespace

MainWindowManager::MainWindowManager()
{
    // The receiver captures this object, so it must be cleared before the object goes.
    dumpDelivery->setReceiver ([this] (const juce::Array<int>& values)
                               { offerProgramValues (values); });
}

MainWindowManager::~MainWindowManager()
{
    // Deliveries still queued outlive this object and must find nobody.
    dumpDelivery->setReceiver (nullptr);

    // The input goes first, so that no callback runs while the windows are deleted.
    closeMidiInput();
    closeAllWindows();
    autoPopToolWindow.reset();
    deviceManagerWindow.reset();
    aboutWindow.reset();
}

MainWindow* MainWindowManager::createWindow()
{
    // Counts windows ever created, not those open now, so closing one never frees its place or
    // number. The third window has n = 2 and stands at (30, 75); if it is a new one, its title
    // ends in "Untitled3", as the count has been raised by then.
    const int n = windowsCreated;
    auto* window = windows.add (new MainWindow (15 * n, 15 * n + 45, dumpDelivery));
    windowsCreated = n + 1;
    return window;
}

void MainWindowManager::showOnDesktop (MainWindow& window, const juce::String& titleText)
{
    window.setName (titleFor (titleText));
    window.addToDesktop();
    WindowPlacement::show (window);
}

void MainWindowManager::newWindow()
{
    auto* window = createWindow();
    window->resetToDefaults();
    showOnDesktop (*window, "Untitled" + juce::String (windowsCreated));
}

void MainWindowManager::openFile (const juce::File& file)
{
    if (! file.exists())
    {
        showMessage ("File does not exist");
        return;
    }

    juce::Array<int> values;

    try
    {
        // Read before a window is created, so a malformed file leaves neither an empty window nor
        // a gap in the numbering.
        values = readProgramFile (file);
    }
    catch (const fileFormatException& e)
    {
        showMessage (e.what());
        return;
    }

    auto* window = createWindow();
    window->applyProgramValues (values, false);
    window->setFile (file);
    showOnDesktop (*window, file.getFileName());
}

void MainWindowManager::loadFileIntoActiveWindow (const juce::File& file)
{
    // Not caught here: a format error reaches the caller before the active window has been
    // changed.
    const auto values = readProgramFile (file);

    if (auto* window = getActiveWindow())
    {
        window->applyProgramValues (values, false);
        window->setName (titleFor (file.getFileName()));
        window->setFile (file);
        return;
    }

    // Reached only when no editor window is open. The file is read again there, and errors are
    // then shown as messages instead of thrown.
    openFile (file);
}

void MainWindowManager::closeWindow (MainWindow* window)
{
    if (windows.size() != 1)
    {
        // Deletes the window, so the caller's pointer is dead from here on.
        windows.removeObject (window);
        return;
    }

    // The last editor window is not closed on its own: the application ends with it.
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

void MainWindowManager::closeAllWindows()
{
    windows.clear();
}

// More than a query: if no editor window is active, for instance while a tool window has the
// focus, the one created last is brought to the front and returned. Null means that there are no
// editor windows.
MainWindow* MainWindowManager::getActiveWindow()
{
    for (auto* window : windows)
        if (window->isActiveWindow())
            return window;

    if (windows.isEmpty())
        return nullptr;

    auto* last = windows.getLast();
    last->toFront (true);
    return last;
}

bool MainWindowManager::allWindowsMinimised() const
{
    for (auto* window : windows)
        if (! window->isMinimised())
            return false;

    // Also the answer when there are no windows at all.
    return true;
}

void MainWindowManager::minimiseActiveWindow()
{
    if (auto* window = getActiveWindow())
        window->setMinimised (true);
}

void MainWindowManager::bringAllToFront()
{
    // Goes in order of creation, so the newest window ends up on top.
    for (auto* window : windows)
    {
        window->setMinimised (false);
        window->toFront (true);
    }
}

void MainWindowManager::sendProgram (ProgramSlot slot)
{
    if (auto* window = getActiveWindow())
        window->sendProgram (slot);
}

void MainWindowManager::requestProgram (ProgramSlot slot)
{
    if (auto* window = getActiveWindow())
        window->requestProgram (slot);
}

void MainWindowManager::showAutoPopTool()
{
    if (autoPopToolWindow != nullptr)
        autoPopToolWindow->toFront (true);
    else
        autoPopToolWindow = std::make_unique<AutoPopToolWindow> (getActiveWindow());
}

void MainWindowManager::closeAutoPopTool()
{
    // The tool's own close handler calls this, so the window is deleted while its handler is still
    // running.
    autoPopToolWindow.reset();
}

void MainWindowManager::showDeviceManager()
{
    if (deviceManagerWindow != nullptr)
        deviceManagerWindow->toFront (true);
    else
        deviceManagerWindow = std::make_unique<DeviceManagerWindow> (this);
}

void MainWindowManager::closeDeviceManager()
{
    deviceManagerWindow.reset();
}

void MainWindowManager::showAbout()
{
    // An open box stays where it is.
    if (aboutWindow == nullptr)
        aboutWindow = std::make_unique<AboutWindow>();
}

void MainWindowManager::closeAbout()
{
    aboutWindow.reset();
}

void MainWindowManager::openMidiInput (const juce::String& name)
{
    // Remembered even if no device has this name or the device fails to open.
    inputName = name;

    auto* app = getApp();

    if (app == nullptr)
        return;

    auto& service = app->getMidiService();
    const auto names = service.getInputNames();

    for (int i = 0; i < names.size(); ++i)
    {
        if (names[i] != name)
            continue;

        // Done only once a name matches, so an unknown name leaves the current input running. The
        // old port is stopped before the next one can call back into this object.
        closeMidiInput();
        midiInput = service.openInput (i, this);

        // A device that fails to open gives null, which closeMidiInput() accepts later.
        if (midiInput != nullptr)
            midiInput->start();
    }
}

void MainWindowManager::openMidiOutput (const juce::String& name)
{
    outputName = name;

    if (auto* app = getApp())
        app->setMidiOutputDevice (name);
}

void MainWindowManager::closeMidiInput()
{
    if (midiInput == nullptr)
        return;

    // Waits for a callback that is running now; the callback never waits for this thread.
    midiInput->stop();
    midiInput.reset();
}

void MainWindowManager::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    // A flood of dumps that nobody asked for must cost next to nothing here, and
    // must not fill the message queue.
    if (dumpDelivery->getNumWaiting() == 0
        || ! message.isSysEx()
        || message.getSysExDataSize() != programMessageSize
        || getSysExCommand (message) != SysExCommand::programDump)
        return;

    try
    {
        // Only the decoded values leave the MIDI thread; the windows are not touched here.
        dumpDelivery->post (parseProgramDump (message));
    }
    catch (const midiFormatException&)
    {
    }
}

void MainWindowManager::offerProgramValues (const juce::Array<int>& values)
{
    // The values do not tell which window asked for them, so each is offered them. True marks them
    // as coming from the device, where file loads pass false.
    for (auto* window : windows)
        window->applyProgramValues (values, true);
}
