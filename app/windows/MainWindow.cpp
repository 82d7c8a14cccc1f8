/*
 * Builds an editor window in a fixed order: native flags, menu bar, size, command keys, then the
 * panel and the controller that works on it. The base class is told to stay off the desktop, so
 * the window manager can fill the window first and show it afterwards. The window itself keeps
 * only the file; the program operations go straight on to the controller, which lives until the
 * destructor.
 */
#include "app/windows/MainWindow.h"

#include "app/TavloEditorApplication.h"
#include "app/controllers/EditorController.h"
#include "app/windows/ProgramIcon.h"
#include "views/EditorComponent.h"

MainWindow::MainWindow (int x, int y, std::shared_ptr<DumpDelivery> dumpDelivery)
    : juce::DocumentWindow (TavloEditorApplication::name,
                            juce::Colour::greyLevel (0.6f),
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton,
                            false)
{
    setResizable (false, false);
    setUsingNativeTitleBar (true);
    file = juce::File();

    auto* app = getApp();

    // Linux has no menu bar for the whole application: each editor window shows the
    // menus above its panel, and grows by the bar's height so the panel keeps its size.
    int barHeight = 0;

    if (app != nullptr && app->menuModel != nullptr)
    {
        barHeight = getLookAndFeel().getDefaultMenuBarHeight();
        setMenuBar (app->menuModel.get(), barHeight);
    }

    // Equal minimum and maximum pin the size, and JUCE applies new limits to the current bounds at
    // once, so this call also sizes the window. With a bar of 24 pixels that is 1200 x 774.
    setResizeLimits (panelWidth, panelHeight + barHeight, panelWidth, panelHeight + barHeight);
    setTopLeftPosition (x, y);

    if (app != nullptr && app->commandManager != nullptr)
    {
        commandKeys = app->commandManager->getKeyMappings();
        // The mappings belong to the command manager. The pointer is kept so that the destructor
        // removes the same listener.
        addKeyListener (commandKeys);
    }

    editorComponent = std::make_unique<EditorComponent>();
    editorComponent->setName ("Tavlo Main Editor Component");
    // False fits the panel to the window, not the window to the panel.
    setContentNonOwned (editorComponent.get(), false);

    editorController = std::make_unique<EditorController> (editorComponent.get(), std::move (dumpDelivery));

    editorComponent->setVisible (true);
}

MainWindow::~MainWindow()
{
    if (commandKeys != nullptr)
        removeKeyListener (commandKeys);

    // Only detaches the panel, which was set as non-owned content; the reset below deletes it.
    clearContentComponent();
    editorComponent.reset();
    editorController.reset();
}

void MainWindow::closeButtonPressed()
{
    // Deletes this window unless it is the last one: touch nothing afterwards.
    if (auto* app = getApp())
        app->windowManager.closeWindow (this);
}

juce::File MainWindow::getFile() const
{
    return file;
}

void MainWindow::setFile (const juce::File& newFile)
{
    file = newFile;
}

void MainWindow::sendProgram (ProgramSlot slot)
{
    editorController->sendProgram (slot);
}

void MainWindow::requestProgram (ProgramSlot slot)
{
    editorController->requestProgram (slot);
}

juce::Array<unsigned char> MainWindow::getSysExData() const
{
    return editorController->getSysExData();
}

ProgramData MainWindow::getProgramData() const
{
    return editorController->getProgramData();
}

void MainWindow::showGlobalParam (int id, int value)
{
    editorController->showGlobalParam (id, value);
}

void MainWindow::showPadParam (int bank, int pad, int param, int value)
{
    editorController->showPadParam (bank, pad, param, value);
}

void MainWindow::showKnobParam (int knob, int param, int value)
{
    editorController->showKnobParam (knob, param, value);
}

void MainWindow::showJoystickParam (int axis, int param, int value)
{
    editorController->showJoystickParam (axis, param, value);
}

void MainWindow::resetToDefaults()
{
    editorController->resetToDefaults();
}

void MainWindow::applyProgramValues (const juce::Array<int>& values, bool fromDevice)
{
    // Hands over a copy, because the window manager offers one and the same list to several
    // windows in turn.
    editorController->applyProgramValues (juce::Array<int> (values), fromDevice);
}

juce::ComponentPeer* MainWindow::createNewPeer (int styleFlags, void* nativeWindowToAttachTo)
{
    return ProgramIcon::giveTo (juce::DocumentWindow::createNewPeer (styleFlags, nativeWindowToAttachTo));
}
