/*
 * Checks the application's commands from their table to their effects: ids, names and keys, when
 * they are active, what invoking them does, and how the menus present them. Every test starts its
 * own application with one editor window on the simulated controller. Commands are run directly
 * through the command manager or by key presses given to a window, and the results are read from
 * the windows, a recording MIDI output and the count of quit requests. That count stands in for
 * quitting, so a test can go on after it.
 */
#include "app/CommandIDs.h"
#include "app/MainMenuModel.h"

#include "../model/ProgramFixtures.h"
#include "AppTestSupport.h"

#include <gtest/gtest.h>

using namespace tavlo::test;

namespace
{
// JUCE maps this modifier to Command on macOS and to Ctrl on other desktop systems, so the table
// holds for both.
constexpr int command = juce::ModifierKeys::commandModifier;
constexpr int commandShift = juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier;

// A key of 0 means that the command has no default key press. The ids in the table are plain
// numbers, so a changed constant in CommandIDs makes the test fail. Names are not unique:
// "Program: 1" is both 0x200060, which sends, and 0x200070, which requests.
struct CommandRow
{
    juce::CommandID id;
    const char* name;
    int key;
    int modifiers;
};

// In registration order.
const CommandRow commandRows[] = {
    { 0x200010, "New Window", 'n', command },
    { 0x200020, "Open", 'o', command },
    { 0x200030, "Close Window", 'w', command },
    { 0x200040, "Save", 's', command },
    { 0x200050, "Save As", 0, 0 },
    { 0x200060, "Program: 1", 0, 0 },
    { 0x200061, "Program: 2", 0, 0 },
    { 0x200062, "Program: 3", 0, 0 },
    { 0x200063, "Program: 4", 0, 0 },
    { 0x200064, "RAM", 0, 0 },
    { 0x200070, "Program: 1", 0, 0 },
    { 0x200071, "Program: 2", 0, 0 },
    { 0x200072, "Program: 3", 0, 0 },
    { 0x200073, "Program: 4", 0, 0 },
    { 0x200074, "RAM", 0, 0 },
    { 0x200080, "About", 0, 0 },
    { 0x200110, "All", 'v', commandShift },
    { 0x200120, "Pad Bank A", 0, 0 },
    { 0x200130, "Pad Bank B", 0, 0 },
    { 0x200140, "Pad Bank A & B", 0, 0 },
    { 0x200150, "Knobs", 0, 0 },
    { 0x200160, "Keyboard", 0, 0 },
    { 0x200170, "Joystick", 0, 0 },
    { 0x200180, "Copy Program", 'c', commandShift },
    { 0x200210, "Auto Populate", 0, 0 },
    { 0x200310, "Device Setup", 0, 0 },
    { 0x200410, "Minimize", 'm', command },
    { 0x200420, "Bring All to Front", 0, 0 },
    { 0x200090, "Quit", 'q', command },
    { 0x200510, "Open Userguide", 'h', command },
};

// Both ranges include their last id, which is the RAM entry; 0x200080, About, is already outside.
bool isSendOrGet (juce::CommandID id)
{
    return (id >= 0x200060 && id <= 0x200064) || (id >= 0x200070 && id <= 0x200074);
}

// A menu as text: items by their command ids, sub-menus in brackets, separators as "-".
juce::String describe (const juce::PopupMenu& menu)
{
    juce::StringArray parts;

    // The iterator stays on one level, and sub-menus are entered by the recursive call below.
    // Letting it search sub-menus as well would list their items twice.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        auto& item = it.getItem();

        if (item.isSeparator)
            parts.add ("-");
        else if (item.subMenu != nullptr)
            parts.add (item.text + " [" + describe (*item.subMenu) + "]");
        else
            parts.add (juce::String::toHexString (item.itemID));
    }

    return parts.joinIntoString (", ");
}

class CommandsAndMenusTest : public AppTest
{
protected:
    void SetUp() override { start(); }

    // Asks the application afresh each time, so the flags reflect the windows as they are now and
    // not as they were at registration.
    juce::ApplicationCommandInfo infoFor (juce::CommandID id)
    {
        juce::ApplicationCommandInfo info (id);
        app->getCommandInfo (id, info);
        return info;
    }

    bool isActive (juce::CommandID id) { return (infoFor (id).flags & juce::ApplicationCommandInfo::isDisabled) == 0; }

    // The false makes the call synchronous, so the action has run when this returns. A failed
    // assertion leaves only this helper; the calling test carries on.
    void invoke (juce::CommandID id) { ASSERT_TRUE (app->commandManager->invokeDirectly (id, false)) << std::hex << id; }
};
} // namespace

TEST_F (CommandsAndMenusTest, TheCommandTable)
{
    juce::Array<juce::CommandID> ids;
    app->getAllCommands (ids);
    // Stops the test on a different count, since the loop uses the same index for both lists.
    ASSERT_EQ (ids.size(), (int) std::size (commandRows));

    for (int i = 0; i < ids.size(); ++i)
    {
        const auto& row = commandRows[i];
        EXPECT_EQ (ids[i], row.id) << i;

        const auto info = infoFor (row.id);
        EXPECT_EQ (info.shortName, row.name) << std::hex << row.id;
        EXPECT_EQ (info.description, "") << std::hex << row.id;
        EXPECT_EQ (info.categoryName, "General") << std::hex << row.id;
        // Flags of 0 also mean enabled, which holds for the send and get commands because the one
        // window is open and not minimised.
        EXPECT_EQ (info.flags, 0) << std::hex << row.id;

        if (row.key == 0)
        {
            EXPECT_TRUE (info.defaultKeypresses.isEmpty()) << std::hex << row.id;
        }
        else
        {
            ASSERT_EQ (info.defaultKeypresses.size(), 1) << std::hex << row.id;
            EXPECT_EQ (info.defaultKeypresses[0], juce::KeyPress (row.key, juce::ModifierKeys (row.modifiers), 0)) << std::hex << row.id;
        }

        // Registered with the command manager, keys included.
        EXPECT_EQ (app->commandManager->getNameOfCommand (row.id), row.name);
        EXPECT_EQ (app->commandManager->getKeyMappings()->getKeyPressesAssignedToCommand (row.id).size(), row.key == 0 ? 0 : 1);
    }

    // An id between two table entries that belongs to neither; its info must stay as constructed,
    // with an empty name.
    juce::ApplicationCommandInfo unknown (0x200011);
    app->getCommandInfo (0x200011, unknown);
    EXPECT_TRUE (unknown.shortName.isEmpty());
}

TEST_F (CommandsAndMenusTest, SendAndGetNeedAWindowThatIsNotMinimised)
{
    for (auto& row : commandRows)
        EXPECT_TRUE (isActive (row.id)) << std::hex << row.id;

    window (0).setMinimised (true);
    // The window system may carry out the request later, so the state is awaited before the
    // commands are asked about it.
    ASSERT_TRUE (pumpUntil ([&]
                            { return window (0).isMinimised(); }));

    for (auto& row : commandRows)
        EXPECT_EQ (isActive (row.id), ! isSendOrGet (row.id)) << std::hex << row.id;

    window (0).setMinimised (false);
    ASSERT_TRUE (pumpUntil ([&]
                            { return ! window (0).isMinimised(); }));
    EXPECT_TRUE (isActive (CommandIDs::sendProgram1));

    manager().closeAllWindows();
    EXPECT_FALSE (isActive (CommandIDs::requestProgramRam)) << "no window at all";
}

TEST_F (CommandsAndMenusTest, CommandsReachTheirActions)
{
    auto recorder = std::make_unique<RecordingOutput>();
    // Taken before the recorder is handed over. Moving the unique_ptr does not move the object, so
    // the reference stays valid as long as the application keeps this output.
    auto& sent = recorder->sent;
    app->midiOutput = std::move (recorder);

    struct Case
    {
        juce::CommandID id;
        int command, slot;
    };

    // Slot 0 stands for RAM and 1 to 4 for the stored programs. sendProgram3 must give command
    // 0x64 with slot 3, and requestProgram2 command 0x66 with slot 2.
    for (auto c : { Case { CommandIDs::sendProgram3, 0x64, 3 }, Case { CommandIDs::sendProgramRam, 0x64, 0 }, Case { CommandIDs::requestProgram2, 0x66, 2 }, Case { CommandIDs::requestProgramRam, 0x66, 0 } })
    {
        sent.clear();
        invoke (c.id);
        ASSERT_EQ (sent.size(), 1u);
        EXPECT_EQ (sent[0].getSysExData()[3], c.command) << std::hex << c.id;
        EXPECT_EQ (sent[0].getSysExData()[6], c.slot) << std::hex << c.id;
    }

    invoke (CommandIDs::newWindow);
    EXPECT_EQ (manager().getNumWindows(), 2);

    invoke (CommandIDs::closeWindow);
    EXPECT_EQ (manager().getNumWindows(), 1);
    // Closing the last window asks to quit instead of removing it. The test application only
    // counts the request, so the window remains for the steps below.
    invoke (CommandIDs::closeWindow);
    EXPECT_EQ (app->quitRequests, 1) << "the last window quits";

    invoke (CommandIDs::quit);
    EXPECT_EQ (app->quitRequests, 2);

    invoke (CommandIDs::showDeviceManager);
    EXPECT_NE (manager().getDeviceManagerWindow(), nullptr);

    // Copy and paste into the same window, the tools and an id that is not in the
    // table leave the program and the editor windows as they were.
    const auto before = toInts (window (0).getSysExData());
    // Copying comes before pasting, so what is pasted is this window's own program and its bytes
    // must come out the same.
    for (auto id : { CommandIDs::copyProgram, CommandIDs::pasteAll, CommandIDs::pasteJoystick, CommandIDs::showAutoPopTool, CommandIDs::showAbout })
        invoke (id);

    juce::ApplicationCommandTarget::InvocationInfo unknown (0x123456);
    // An id outside the table is still reported as handled, but must change nothing.
    EXPECT_TRUE (app->perform (unknown));
    EXPECT_EQ (manager().getNumWindows(), 1);
    EXPECT_EQ (toInts (window (0).getSysExData()), before);
}

TEST_F (CommandsAndMenusTest, AKeyPressInAnEditorWindowRunsItsCommand)
{
    auto& w = window (0);
    // Keyboard focus can be given to the number box only in an active window, so the test stops
    // here if activation fails.
    ASSERT_TRUE (activate (w));
    ASSERT_NE (w.getPeer(), nullptr);

    // Typed into a focused number box as well as on the window itself.
    w.getEditorComponent()->padBankA->pads[0]->noteBox->grabKeyboardFocus();
    // Entering at the peer sends the key the way a real one travels: to the focused component
    // first, then up through its parents. The box must therefore let the shortcut pass.
    w.getPeer()->handleKeyPress (juce::KeyPress ('n', juce::ModifierKeys::commandModifier, 0));
    ASSERT_TRUE (pumpUntil ([&]
                            { return manager().getNumWindows() == 2; }));

    window (1).getPeer()->handleKeyPress (juce::KeyPress ('q', juce::ModifierKeys::commandModifier, 0));
    EXPECT_TRUE (pumpUntil ([&]
                            { return app->quitRequests == 1; }));
}

TEST_F (CommandsAndMenusTest, TheMenus)
{
    auto& menus = *app->menuModel;

    EXPECT_EQ (menus.getMenuBarNames(), juce::StringArray ({ "File", "Edit", "Tools", "Options", "Window", "Help" }));

    const std::pair<const char*, const char*> expected[] = {
        { "File", "200010, 200020, 200030, 200040, 200050, "
                  "Send To Hardware [200060, 200061, 200062, 200063, 200064], "
                  "Get From Hardware [200070, 200071, 200072, 200073, 200074]" },
        { "Edit", "200180, Paste Program [200110, 200120, 200130, 200140, 200150, 200160, 200170]" },
        { "Tools", "200210" },
        { "Options", "200310" },
        { "Window", "200410, 200420, -" },
        { "Help", "200510, 200080" },
        { "Other", "" },
    };

    // The index is 0 for every name, so the menu has to be chosen by its name. An unknown name
    // gives an empty menu.
    for (auto& [name, items] : expected)
        EXPECT_EQ (describe (menus.getMenuForIndex (0, name)), items) << name;

    // Items show the command's name and key, and follow its active state.
    const auto fileMenu = menus.getMenuForIndex (0, "File");
    juce::PopupMenu::MenuItemIterator file (fileMenu);
    ASSERT_TRUE (file.next());
    EXPECT_EQ (file.getItem().text, "New Window");
    EXPECT_EQ (file.getItem().commandManager, app->commandManager.get()) << "which shows the command's key";

    // Builds the menu anew on each call, because an item's enabled state is set when the item is
    // added. The search includes sub-menus, since the item sits under Send To Hardware.
    const auto sendItemEnabled = [&]
    {
        const auto menu = menus.getMenuForIndex (0, "File");
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().itemID == CommandIDs::sendProgram1)
                return it.getItem().isEnabled;
        // Without this failure, a missing item would return false and pass for a disabled one in
        // the second check.
        ADD_FAILURE() << "no Send item";
        return false;
    };

    EXPECT_TRUE (sendItemEnabled());
    manager().closeAllWindows();
    EXPECT_FALSE (sendItemEnabled());

    // Every editor window shows the menus in its own bar.
    manager().newWindow();
    // The window returns its menu bar as a general component, so the cast also checks that it is
    // JUCE's own bar type before its model is compared.
    auto* bar = dynamic_cast<juce::MenuBarComponent*> (window (0).getMenuBarComponent());
    ASSERT_NE (bar, nullptr);
    EXPECT_EQ (bar->getModel(), app->menuModel.get());
}
