#include "app/CommandIDs.h"
#include "app/MainWindow.h"

#include "ProgramFields.h"
#include "ToolTestSupport.h"

using namespace tavlo::test;

namespace
{
// The Copy, paste, Auto Populate and About commands as the menus and keys run them.
class ToolCommandsTest : public RunningAppTest
{
protected:
    // Makes the window the active one, as a click on it would.
    void activate (MainWindow& window)
    {
        window.toFront (true);
        for (int i = 0; i < 50 && ! window.isActiveWindow(); ++i)
            pump (20);
        ASSERT_TRUE (window.isActiveWindow());
    }
};

TEST_F (ToolCommandsTest, CopyAndPasteGoThroughTheActiveWindows)
{
    auto* first = manager().getWindow (0);
    manager().newWindow();
    auto* second = manager().getWindow (1);
    showProgram (*first, variantProgram (0));
    showProgram (*second, variantProgram (1));
    const auto secondBefore = fieldsOf (second->getProgramData());

    // Nothing copied yet: a paste changes nothing.
    activate (*second);
    EXPECT_TRUE (perform (CommandIDs::pasteAll));
    pump (50);
    expectSameFields (fieldsOf (second->getProgramData()), secondBefore);

    activate (*first);
    EXPECT_TRUE (perform (CommandIDs::copyProgram));
    showProgram (*first, variantProgram (1)); // later edits are not in the clipboard

    activate (*second);
    EXPECT_TRUE (perform (CommandIDs::pastePadBankB));
    pump (50);
    auto expected = secondBefore;
    const auto copied = fieldsOf (variantProgram (0));
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i].group == FieldGroup::bankB)
            expected[i].value = copied[i].value;
    expectSameFields (fieldsOf (second->getProgramData()), expected);

    EXPECT_TRUE (perform (CommandIDs::pasteAll));
    pump (50);
    expectSameFields (fieldsOf (second->getProgramData()), copied);
}

TEST_F (ToolCommandsTest, EveryPasteCommandWritesItsPart)
{
    struct PasteCommand
    {
        juce::CommandID id;
        FieldGroup group;
    };

    const PasteCommand commands[] = {
        { CommandIDs::pastePadBankA, FieldGroup::bankA },
        { CommandIDs::pastePadBankB, FieldGroup::bankB },
        { CommandIDs::pasteKnobs, FieldGroup::knobs },
        { CommandIDs::pasteKeyboard, FieldGroup::keyboard },
        { CommandIDs::pasteJoystick, FieldGroup::joystick },
    };

    auto* window = manager().getWindow (0);
    activate (*window);
    showProgram (*window, variantProgram (0));
    perform (CommandIDs::copyProgram);
    const auto copied = fieldsOf (variantProgram (0));

    for (auto& c : commands)
    {
        SCOPED_TRACE (CommandIDs::find (c.id)->shortName);
        showProgram (*window, variantProgram (1));
        auto expected = fieldsOf (window->getProgramData());

        perform (c.id);
        pump (50);

        for (size_t i = 0; i < expected.size(); ++i)
            if (expected[i].group == c.group)
                expected[i].value = copied[i].value;
        expectSameFields (fieldsOf (window->getProgramData()), expected);
    }
}

TEST_F (ToolCommandsTest, AutoPopulateAndAboutOpenTheirWindows)
{
    EXPECT_TRUE (perform (CommandIDs::showAutoPopTool));
    EXPECT_NE (manager().getAutoPopToolWindow(), nullptr);

    EXPECT_TRUE (perform (CommandIDs::showAbout));
    EXPECT_NE (manager().getAboutWindow(), nullptr);
}

TEST_F (ToolCommandsTest, AboutStandsInTheHelpMenu)
{
    const auto names = app->menuModel->getMenuBarNames();
    ASSERT_TRUE (names.contains ("Help"));

    auto menu = app->menuModel->getMenuForIndex (names.indexOf ("Help"), "Help");
    bool found = false;
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        found = found || (items.getItem().commandManager != nullptr && items.getItem().itemID == CommandIDs::showAbout);
    EXPECT_TRUE (found);
}
} // namespace
