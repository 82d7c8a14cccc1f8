/*
 * Checks that a ProgramClipboard pastes exactly the chosen part of a copied program into an editor
 * window. The fixture opens two windows with unlike programs, and the tests compare snapshots of
 * all fields taken before and after a paste. Combo boxes report late, so pasteInto runs the
 * message loop after each paste before the target is read.
 */
#include "app/controllers/ProgramClipboard.h"

#include "app/windows/MainWindow.h"

#include "ProgramFields.h"
#include "ToolTestSupport.h"

#include <set>

using namespace tavlo::test;

namespace
{
struct PasteCase
{
    int part;
    const char* name;
    // Groups the paste must write; a field of any other group has to keep its value.
    std::set<FieldGroup> written;
};

const PasteCase pasteCases[] = {
    { ProgramClipboard::padBankA, "Pad Bank A", { FieldGroup::bankA } },
    { ProgramClipboard::padBankB, "Pad Bank B", { FieldGroup::bankB } },
    { ProgramClipboard::padBankAB, "Pad Bank A & B", { FieldGroup::bankA, FieldGroup::bankB } },
    { ProgramClipboard::joystick, "Joystick", { FieldGroup::joystick } },
    { ProgramClipboard::knobs, "Knobs", { FieldGroup::knobs } },
    { ProgramClipboard::keyboard, "Keyboard", { FieldGroup::keyboard } },
    { ProgramClipboard::all, "All", { FieldGroup::channels, FieldGroup::bankA, FieldGroup::bankB, FieldGroup::knobs, FieldGroup::joystick, FieldGroup::keyboard } },
};

// Window 1 holds the source program, window 2 a program unlike it in every value.
class ProgramClipboardTest : public EditorWindowsTest
{
protected:
    void SetUp() override
    {
        EditorWindowsTest::SetUp();
        source = newEditorWindow();
        target = newEditorWindow();
        showProgram (*source, variantProgram (0));
        showProgram (*target, variantProgram (1));
    }

    // Pastes and lets the combo boxes report, as the program follows them.
    void pasteInto (MainWindow& window, int part)
    {
        clipboard.paste (part, &window);
        pump (50);
    }

    ProgramClipboard clipboard;
    // The fixture only points at the windows and does not delete them.
    MainWindow* source = nullptr;
    MainWindow* target = nullptr;
};

TEST_F (ProgramClipboardTest, EachPartWritesItsFieldsFromTheSameFieldsOfTheCopy)
{
    const auto copied = fieldsOf (source->getProgramData());
    // Copied once for all cases, so a paste must not use up the clipboard.
    clipboard.copyProgram (source->getProgramData());

    for (auto& c : pasteCases)
    {
        SCOPED_TRACE (c.name);
        // Makes the target differ from the copy again. Otherwise the case for both banks would
        // follow pastes of A and B and find nothing left to change.
        showProgram (*target, variantProgram (1));
        const auto before = fieldsOf (target->getProgramData());

        pasteInto (*target, c.part);

        auto expected = before;
        // Matches fields by index, which relies on fieldsOf listing them in the same order for
        // every program.
        for (size_t i = 0; i < expected.size(); ++i)
            if (c.written.count (expected[i].group) != 0)
                expected[i].value = copied[i].value;

        expectSameFields (fieldsOf (target->getProgramData()), expected);
    }
}

TEST_F (ProgramClipboardTest, PasteBeforeAnyCopyOrOfAnUnknownPartChangesNothing)
{
    const auto before = fieldsOf (target->getProgramData());

    for (int part : { 0, 1, 2, 3, 4, 5, 6 })
        pasteInto (*target, part);

    expectSameFields (fieldsOf (target->getProgramData()), before);

    clipboard.copyProgram (source->getProgramData());
    // The clipboard is filled by now, so only the unknown part number can stop these pastes.
    for (int part : { -1, 7, 100 })
        pasteInto (*target, part);

    // A null window is accepted and nothing is pasted.
    clipboard.paste (ProgramClipboard::all, nullptr);
    expectSameFields (fieldsOf (target->getProgramData()), before);
}

TEST_F (ProgramClipboardTest, HoldsTheProgramOfTheCopyAfterTheSourceChangesOrCloses)
{
    clipboard.copyProgram (source->getProgramData());
    const auto copied = fieldsOf (source->getProgramData());

    // Source and target now show the same program, so the values expected below can come only from
    // the clipboard.
    showProgram (*source, variantProgram (1));
    closeEditorWindow (source);

    pasteInto (*target, ProgramClipboard::all);
    expectSameFields (fieldsOf (target->getProgramData()), copied);
}

TEST_F (ProgramClipboardTest, PastingIntoTheSourceWindowChangesNothing)
{
    const auto before = fieldsOf (source->getProgramData());
    clipboard.copyProgram (source->getProgramData());

    pasteInto (*source, ProgramClipboard::all);

    expectSameFields (fieldsOf (source->getProgramData()), before);
}

TEST_F (ProgramClipboardTest, LeavesTitleFileAndPendingRequestAlone)
{
    const juce::File file ("/tmp/tavlo-clipboard-target.tvl");
    target->setName ("Tavlo Editor - target.tvl");
    target->setFile (file);
    awaitProgram (*target);

    clipboard.copyProgram (source->getProgramData());
    pasteInto (*target, ProgramClipboard::all);

    EXPECT_EQ (target->getName(), "Tavlo Editor - target.tvl");
    EXPECT_EQ (target->getFile(), file);
    // A paste leaves the wait running, whereas loading a file through applyProgramValues ends it.
    EXPECT_TRUE (isAwaitingProgram (*target));
}
} // namespace
