/*
 * Builds the menu bar's menus on demand. JUCE asks for the names and then for a menu by its name,
 * and makeMenu turns command IDs into items through the command manager. A chosen item is carried
 * out by that manager, so the model holds no actions of its own.
 */
#include "app/MainMenuModel.h"

#include "app/CommandIDs.h"

MainMenuModel::MainMenuModel (juce::ApplicationCommandManager* managerToUse)
    : commandManager (managerToUse)
{
    // Watching the manager lets the menus refresh when a command's state changes.
    setApplicationCommandManagerToWatch (commandManager);
}

MainMenuModel::~MainMenuModel() = default;

juce::StringArray MainMenuModel::getMenuBarNames()
{
    juce::StringArray names { "File", "Edit", "Tools", "Options", "Window" };

#if ! JUCE_MAC
    // Without the system's application menu the user guide and About need a home.
    names.add ("Help");
#endif

    return names;
}

juce::PopupMenu MainMenuModel::makeMenu (std::initializer_list<juce::CommandID> ids) const
{
    juce::PopupMenu menu;

    // No text is passed, so an item shows the name its command was registered with; an ID that is
    // not registered adds no item.
    for (auto id : ids)
        menu.addCommandItem (commandManager, id, {});

    return menu;
}

// The menu is chosen by name, not by index, so the strings here must match getMenuBarNames
// exactly. An unknown name gives an empty menu.
juce::PopupMenu MainMenuModel::getMenuForIndex (int, const juce::String& menuName)
{
    using namespace CommandIDs;

    if (menuName == "File")
    {
        auto menu = makeMenu ({ newWindow, openFile, closeWindow, saveFile, saveFileAs });
        menu.addSubMenu ("Send To Hardware",
                         makeMenu ({ sendProgram1, sendProgram2, sendProgram3, sendProgram4, sendProgramRam }));
        menu.addSubMenu ("Get From Hardware",
                         makeMenu ({ requestProgram1, requestProgram2, requestProgram3, requestProgram4, requestProgramRam }));
        return menu;
    }

    if (menuName == "Edit")
    {
        auto menu = makeMenu ({ copyProgram });
        menu.addSubMenu ("Paste Program",
                         makeMenu ({ pasteAll, pastePadBankA, pastePadBankB, pastePadBankAB, pasteKnobs, pasteKeyboard, pasteJoystick }));
        return menu;
    }

    if (menuName == "Tools")
        return makeMenu ({ showAutoPopTool });

    if (menuName == "Options")
        return makeMenu ({ showDeviceManager });

    if (menuName == "Window")
    {
        auto menu = makeMenu ({ minimiseWindow, bringAllToFront });
        menu.addSeparator();
        return menu;
    }

    if (menuName == "Help")
        return makeMenu ({ openUserGuide, showAbout });

    return {};
}

void MainMenuModel::menuItemSelected (int, int)
{
    // Command items are performed by the command manager.
}
