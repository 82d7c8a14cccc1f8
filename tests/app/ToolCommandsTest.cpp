/*
 * Runs the copy, paste, Auto Populate and About commands of a started application and checks the
 * program fields or windows they leave. Commands go through the command manager, and copy and
 * paste act on the active editor window, so a window is activated before each change of source or
 * target. The expected result is a field list: the state before the paste, with only the pasted
 * group replaced by the copied values. A pump between a paste and its check lets the message loop
 * deliver what the controls report.
 */
#include "app/CommandIDs.h"
#include "app/windows/MainWindow.h"

#include "AppTestSupport.h"
#include "controllers/ProgramFields.h"
#include "controllers/ToolTestSupport.h"

using namespace tavlo::test;

namespace
{
// The Copy, paste, Auto Populate and About commands as the menus and keys run them.
class ToolCommandsTest : public AppTest
{
protected:
    void SetUp() override
    {
        if (! haveDisplay())
            GTEST_SKIP() << "needs a display";

        start();
    }

    // Runs the command synchronously. A failed ASSERT leaves only this helper, so the test body
    // goes on after a command that was not taken.
    void perform (juce::CommandID id) { ASSERT_TRUE (app->commandManager->invokeDirectly (id, false)) << std::hex << id; }
};

TEST_F (ToolCommandsTest, CopyAndPasteGoThroughTheActiveWindows)
{
    auto* first = &window (0);
    manager().newWindow();
    auto* second = &window (1);
    showProgram (*first, variantProgram (0));
    showProgram (*second, variantProgram (1));
    const auto secondBefore = fieldsOf (second->getProgramData());

    // Nothing copied yet: a paste changes nothing.
    ASSERT_TRUE (activate (*second));
    perform (CommandIDs::pasteAll);
    pump (50);
    expectSameFields (fieldsOf (second->getProgramData()), secondBefore);

    ASSERT_TRUE (activate (*first));
    perform (CommandIDs::copyProgram);
    showProgram (*first, variantProgram (1)); // later edits are not in the clipboard

    ASSERT_TRUE (activate (*second));
    perform (CommandIDs::pastePadBankB);
    pump (50);
    auto expected = secondBefore;
    const auto copied = fieldsOf (variantProgram (0));
    // Pairs the two lists by index, so it relies on fieldsOf giving the same fields in the same
    // order for both programs.
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i].group == FieldGroup::bankB)
            expected[i].value = copied[i].value;
    expectSameFields (fieldsOf (second->getProgramData()), expected);

    // Pastes from the same copy again, so the bank B paste must not have used it up.
    perform (CommandIDs::pasteAll);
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

    auto* editor = &window (0);
    ASSERT_TRUE (activate (*editor));
    showProgram (*editor, variantProgram (0));
    perform (CommandIDs::copyProgram);
    const auto copied = fieldsOf (variantProgram (0));

    for (auto& c : commands)
    {
        SCOPED_TRACE (CommandIDs::find (c.id)->shortName);
        // Put back before each command, so that fields written by the previous paste cannot pass
        // for this one's.
        showProgram (*editor, variantProgram (1));
        auto expected = fieldsOf (editor->getProgramData());

        perform (c.id);
        pump (50);

        for (size_t i = 0; i < expected.size(); ++i)
            if (expected[i].group == c.group)
                expected[i].value = copied[i].value;
        expectSameFields (fieldsOf (editor->getProgramData()), expected);
    }
}

TEST_F (ToolCommandsTest, AutoPopulateAndAboutOpenTheirWindows)
{
    perform (CommandIDs::showAutoPopTool);
    EXPECT_NE (manager().getAutoPopToolWindow(), nullptr);

    perform (CommandIDs::showAbout);
    EXPECT_NE (manager().getAboutWindow(), nullptr);
}
} // namespace
