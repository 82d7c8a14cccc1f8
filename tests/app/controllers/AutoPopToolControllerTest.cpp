/*
 * Sets up the tool's view as a user would, clicks an apply button and compares the target window's
 * program with the one expected. Tables hold the cases: settings, button and the values that
 * should be written. For the fills, expectedAfter lays those values over the fields read before
 * the click, so a stray write fails as much as a missing one. Tool drives the view, and
 * AutoPopToolController carries the values from there to the window. Clicks and combo reports
 * arrive through the message loop, so a pump has to run before the program is read.
 */
#include "app/controllers/AutoPopToolController.h"

#include "app/windows/MainWindow.h"
#include "views/EditorComponent.h"

#include "ProgramFields.h"
#include "ToolTestSupport.h"

#include <array>
#include <map>

using namespace tavlo::test;

namespace
{
constexpr int keeps = -1; // the control refuses the computed value and keeps its own

using Run = std::array<int, 8>;

// Drives the tool's view as a user would: tick a row's check box, set its controls.
struct Tool
{
    AutoPolulateToolComponent& view;

    // A click flips the box, so a row ends up ticked only if this is called once on a fresh view.
    // triggerClick merely posts the click; pump delivers it before the row's controls are set.
    void tick (juce::Button& checkBox)
    {
        checkBox.triggerClick();
        pump();
    }

    void select (juce::ComboBox& combo, int id)
    {
        combo.setSelectedId (id, juce::sendNotificationAsync);
        pump();
    }

    // The combo id is the note plus 1 because JUCE keeps id 0 for no selection: note 0 is id 1 and
    // note 60 is id 61.
    void scale (int scaleId, int startNote)
    {
        tick (*view.scaleCheckBox);
        select (*view.scaleCombo, scaleId);
        select (*view.startNoteCombo, startNote + 1);
    }

    void padCcRun (int orderId, int start)
    {
        tick (*view.padCcRangeCheckBox);
        select (*view.padCcOrderCombo, orderId);
        view.padCcStartBox->setValue (start);
    }

    void pcRun (int orderId, int start)
    {
        tick (*view.pcRangeCheckBox);
        select (*view.pcOrderCombo, orderId);
        view.pcStartBox->setValue (start);
    }

    void trigger (int typeId)
    {
        tick (*view.triggerTypeCheckBox);
        select (*view.triggerTypeCombo, typeId);
    }

    void knobCcRun (int orderId, int start)
    {
        tick (*view.knobCcRangeCheckBox);
        select (*view.knobCcOrderCombo, orderId);
        view.knobCcStartBox->setValue (start);
    }

    // One value for all eight knobs, unlike the CC rows, which count on from their start.
    void knobMin (int value)
    {
        tick (*view.knobMinCheckBox);
        view.knobMinBox->setValue (value);
    }

    void knobMax (int value)
    {
        tick (*view.knobMaxCheckBox);
        view.knobMaxBox->setValue (value);
    }
};

enum class Apply
{
    bankA,
    bankB,
    bothBanks,
    knobs
};

constexpr int ascending = 1, descending = 2;
// The trigger ids are also the numbers the program stores for PadParam::triggerType; the trigger
// test compares the combo and the program with one expected value.
constexpr int momentary = 1, toggle = 2;

// Scale combo ids.
constexpr int chromaticUp = 1, chromaticDown = 2, major = 3, minor = 4, harmonicMinor = 5, melodicMinor = 6,
              dorian = 7, phrygian = 8, lydian = 9, mixolydian = 10, locrian = 11;

// Eight values written into one row of fields: "A" or "B" with "note", "cc", "pc"
// or "trigger", or "K" with "cc", "min" or "max".
struct Written
{
    const char* prefix;
    const char* param;
    Run values;
};

// settings is a plain function pointer, so its lambdas can capture nothing and get the tool as an
// argument. Fields not named in written must keep their prior value; an empty list means the click
// changes nothing.
struct FillCase
{
    const char* name;
    void (*settings) (Tool&);
    Apply button;
    std::vector<Written> written;
};

// Takes the run by value, so the caller's pattern stays as it is: 60, 62, 64 plus 12 gives 72, 74,
// 76.
Run plus (Run run, int offset)
{
    for (auto& v : run)
        v += offset;
    return run;
}

// Values from 0 to 127 are taken; one outside leaves its field as it was. On both banks a
// chromatic, CC or program change run goes on from the last pad of A to the first of B: down from
// 60, A ends at 53 and B starts at 52. Up from 120, B would start at 128, and down from 5 at -3,
// so those cases list no B row. With one bank chosen the run begins at the start value itself, for
// B as well as for A.
const FillCase fillCases[] = {
    { "chromatic up from C-1 on A", [] (Tool& t)
      { t.scale (chromaticUp, 0); },
      Apply::bankA,
      { { "A", "note", { 0, 1, 2, 3, 4, 5, 6, 7 } } } },
    { "chromatic down from 60 on A and B", [] (Tool& t)
      { t.scale (chromaticDown, 60); },
      Apply::bothBanks,
      { { "A", "note", { 60, 59, 58, 57, 56, 55, 54, 53 } }, { "B", "note", { 52, 51, 50, 49, 48, 47, 46, 45 } } } },
    { "chromatic up from 120 on A and B: bank B would pass 127", [] (Tool& t)
      { t.scale (chromaticUp, 120); },
      Apply::bothBanks,
      { { "A", "note", { 120, 121, 122, 123, 124, 125, 126, 127 } } } },
    { "chromatic down from 3 on A leaves the range", [] (Tool& t)
      { t.scale (chromaticDown, 3); },
      Apply::bankA,
      { { "A", "note", { 3, 2, 1, 0, keeps, keeps, keeps, keeps } } } },
    { "chromatic down from 4 on A and B: bank B starts below 0", [] (Tool& t)
      { t.scale (chromaticDown, 4); },
      Apply::bothBanks,
      { { "A", "note", { 4, 3, 2, 1, 0, keeps, keeps, keeps } } } },
    { "locrian from 0 on B", [] (Tool& t)
      { t.scale (locrian, 0); },
      Apply::bankB,
      { { "B", "note", { 0, 1, 3, 5, 6, 8, 10, 12 } } } },
    { "major from 120 on A passes 127", [] (Tool& t)
      { t.scale (major, 120); },
      Apply::bankA,
      { { "A", "note", { 120, 122, 124, 125, 127, keeps, keeps, keeps } } } },
    { "bank B alone starts at the start note", [] (Tool& t)
      { t.scale (chromaticUp, 30); },
      Apply::bankB,
      { { "B", "note", { 30, 31, 32, 33, 34, 35, 36, 37 } } } },

    { "pad CC descending from 5 on A and B", [] (Tool& t)
      { t.padCcRun (descending, 5); },
      Apply::bothBanks,
      { { "A", "cc", { 5, 4, 3, 2, 1, 0, keeps, keeps } } } },
    { "pad CC ascending from 0 on A and B runs on over bank B", [] (Tool& t)
      { t.padCcRun (ascending, 0); },
      Apply::bothBanks,
      { { "A", "cc", { 0, 1, 2, 3, 4, 5, 6, 7 } }, { "B", "cc", { 8, 9, 10, 11, 12, 13, 14, 15 } } } },
    { "pad CC ascending from 10 on B alone", [] (Tool& t)
      { t.padCcRun (ascending, 10); },
      Apply::bankB,
      { { "B", "cc", { 10, 11, 12, 13, 14, 15, 16, 17 } } } },
    { "program change ascending from 120 on A and B", [] (Tool& t)
      { t.pcRun (ascending, 120); },
      Apply::bothBanks,
      { { "A", "pc", { 120, 121, 122, 123, 124, 125, 126, 127 } } } },
    { "program change descending from 20 on A and B", [] (Tool& t)
      { t.pcRun (descending, 20); },
      Apply::bothBanks,
      { { "A", "pc", { 20, 19, 18, 17, 16, 15, 14, 13 } }, { "B", "pc", { 12, 11, 10, 9, 8, 7, 6, 5 } } } },

    { "every step at once on A", [] (Tool& t)
      { t.scale (minor, 48); t.padCcRun (ascending, 1); t.pcRun (descending, 127); },
      Apply::bankA,
      { { "A", "note", { 48, 50, 51, 53, 55, 56, 58, 60 } }, { "A", "cc", { 1, 2, 3, 4, 5, 6, 7, 8 } }, { "A", "pc", { 127, 126, 125, 124, 123, 122, 121, 120 } } } },

    { "knob CC descending from 3", [] (Tool& t)
      { t.knobCcRun (descending, 3); },
      Apply::knobs,
      { { "K", "cc", { 3, 2, 1, 0, keeps, keeps, keeps, keeps } } } },
    { "knob CC ascending from 120", [] (Tool& t)
      { t.knobCcRun (ascending, 120); },
      Apply::knobs,
      { { "K", "cc", { 120, 121, 122, 123, 124, 125, 126, 127 } } } },
    { "knob MIN above MAX", [] (Tool& t)
      { t.knobMin (100); t.knobMax (20); },
      Apply::knobs,
      { { "K", "min", { 100, 100, 100, 100, 100, 100, 100, 100 } }, { "K", "max", { 20, 20, 20, 20, 20, 20, 20, 20 } } } },
    { "knob MAX alone", [] (Tool& t)
      { t.knobMax (127); },
      Apply::knobs,
      { { "K", "max", { 127, 127, 127, 127, 127, 127, 127, 127 } } } },

    { "no check box ticked: bank A", [] (Tool&) {}, Apply::bankA, {} },
    { "no check box ticked: bank B", [] (Tool&) {}, Apply::bankB, {} },
    { "no check box ticked: both banks", [] (Tool&) {}, Apply::bothBanks, {} },
    { "no check box ticked: knobs", [] (Tool&) {}, Apply::knobs, {} },
    { "a pad button reads no knob row", [] (Tool& t)
      { t.knobCcRun (ascending, 0); t.knobMin (5); t.knobMax (6); },
      Apply::bothBanks,
      {} },
    { "the knob button reads no pad row", [] (Tool& t)
      { t.scale (major, 0); t.padCcRun (ascending, 0); t.pcRun (ascending, 0); t.trigger (toggle); },
      Apply::knobs,
      {} },
};

// Each scale on A AND B from 60: bank B goes on by eight chromatic steps, or repeats
// bank A's pattern an octave up.
struct ScaleCase
{
    int comboId;
    const char* name;
    Run bankA;
    Run bankB;
};

// Semitones above the start note 60: major is 0, 2, 4, 5, 7, 9, 11, 12. Each of these runs ends on
// the octave, 72.
const Run majorRun { 60, 62, 64, 65, 67, 69, 71, 72 };
const Run minorRun { 60, 62, 63, 65, 67, 68, 70, 72 };
const Run harmonicMinorRun { 60, 62, 63, 65, 67, 68, 71, 72 };
const Run melodicMinorRun { 60, 62, 63, 65, 67, 69, 71, 72 };
const Run dorianRun { 60, 62, 63, 65, 67, 69, 70, 72 };
const Run phrygianRun { 60, 61, 63, 65, 67, 68, 70, 72 };
const Run lydianRun { 60, 62, 64, 66, 67, 69, 71, 72 };
const Run mixolydianRun { 60, 62, 64, 65, 67, 69, 70, 72 };
const Run locrianRun { 60, 61, 63, 65, 66, 68, 70, 72 };

// The chromatic rows count on, from 67 to 68 or from 53 to 52. The others add 12 to bank A, so the
// octave comes twice: 72 is both the last pad of A and the first of B.
const ScaleCase scaleCases[] = {
    { chromaticUp, "CHROMATIC UP", { 60, 61, 62, 63, 64, 65, 66, 67 }, { 68, 69, 70, 71, 72, 73, 74, 75 } },
    { chromaticDown, "CHROMATIC DOWN", { 60, 59, 58, 57, 56, 55, 54, 53 }, { 52, 51, 50, 49, 48, 47, 46, 45 } },
    { major, "MAJOR", majorRun, plus (majorRun, 12) },
    { minor, "MINOR", minorRun, plus (minorRun, 12) },
    { harmonicMinor, "HARMONIC MINOR", harmonicMinorRun, plus (harmonicMinorRun, 12) },
    { melodicMinor, "MELODIC MINOR", melodicMinorRun, plus (melodicMinorRun, 12) },
    { dorian, "DORIAN", dorianRun, plus (dorianRun, 12) },
    { phrygian, "PHRYGIAN", phrygianRun, plus (phrygianRun, 12) },
    { lydian, "LYDIAN", lydianRun, plus (lydianRun, 12) },
    { mixolydian, "MIXOLYDIAN", mixolydianRun, plus (mixolydianRun, 12) },
    { locrian, "LOCRIAN", locrianRun, plus (locrianRun, 12) },
};

// The program a target holds before a fill: every value valid and unlike what the
// fills above write, so that both a write and a refusal show.
ProgramData priorProgram()
{
    auto program = variantProgram (1);
    // Notes 90 to 97 go to bank A and 98 to 105 to bank B, clear of the note runs tested here,
    // which stay at or below 84 or start at 120.
    for (int bank = 0; bank < 2; ++bank)
        for (int pad = 0; pad < 8; ++pad)
            program.setPadParam (bank, pad, PadParam::note, 90 + 8 * bank + pad);
    return program;
}

// A target window, a fresh tool view and its controller bound to the window.
class AutoPopToolControllerTest : public EditorWindowsTest
{
protected:
    void SetUp() override
    {
        EditorWindowsTest::SetUp();
        target = newEditorWindow();
        // The prior values are in place before the tool exists, so nothing the tool does can be
        // mistaken for them.
        showProgram (*target, priorProgram());
        makeTool (target);
    }

    void TearDown() override
    {
        // The controller was given plain pointers to the view and the window, so it goes first,
        // then the view, and the windows last in the base.
        controller.reset();
        view.reset();
        EditorWindowsTest::TearDown();
    }

    void makeTool (MainWindow* window)
    {
        // The old controller goes before the view it was built on is replaced. The new view starts
        // with no row ticked, which the cases without settings rely on.
        controller.reset();
        view = std::make_unique<AutoPolulateToolComponent>();
        controller = std::make_unique<AutoPopToolController> (view.get(), window);
        pump(); // the view's first selections
    }

    juce::Button& buttonFor (Apply apply) const
    {
        switch (apply)
        {
            case Apply::bankA:
                return *view->applyBankAButton;
            case Apply::bankB:
                return *view->applyBankBButton;
            case Apply::bothBanks:
                return *view->applyBothBanksButton;
            case Apply::knobs:
                // Leaves the switch for the return below, so that each path out of the function
                // yields a button.
                break;
        }
        return *view->applyKnobsButton;
    }

    // Clicks as a user does; the click and the trigger combos' reports come from the loop.
    void click (Apply apply)
    {
        buttonFor (apply).triggerClick();
        pump (50);
    }

    std::vector<Field> expectedAfter (const std::vector<Field>& before, const std::vector<Written>& written) const
    {
        std::map<std::string, int> changes;
        // Field names number pads and knobs from 1: prefix A, index 2 and param note give A3.note.
        // Entries marked keeps are left out, so those fields are expected unchanged.
        for (auto& w : written)
            for (int i = 0; i < 8; ++i)
                if (w.values[(size_t) i] != keeps)
                    changes[w.prefix + std::to_string (i + 1) + "." + w.param] = w.values[(size_t) i];

        auto expected = before;
        for (auto& field : expected)
            if (auto change = changes.find (field.name); change != changes.end())
            {
                field.value = change->second;
                // Matched names are struck off; whatever is left matched no field and fails the
                // check below instead of being dropped silently.
                changes.erase (change);
            }

        EXPECT_TRUE (changes.empty()) << "a case names a field that does not exist";
        return expected;
    }

    MainWindow* target = nullptr;
    std::unique_ptr<AutoPolulateToolComponent> view;
    std::unique_ptr<AutoPopToolController> controller;
};

TEST_F (AutoPopToolControllerTest, FillsWriteTheirRunsAndTheTargetRefusesWhatLeavesTheRange)
{
    for (auto& c : fillCases)
    {
        SCOPED_TRACE (c.name);
        // The program and the tool are both renewed for each case, since ticks and values left
        // from the last one would join in this fill.
        showProgram (*target, priorProgram());
        makeTool (target);
        const auto before = fieldsOf (target->getProgramData());

        Tool tool { *view };
        c.settings (tool);
        click (c.button);

        expectSameFields (fieldsOf (target->getProgramData()), expectedAfter (before, c.written));
    }
}

TEST_F (AutoPopToolControllerTest, EachScaleOnBothBanksGoesOnOverBankB)
{
    for (auto& c : scaleCases)
    {
        SCOPED_TRACE (c.name);
        showProgram (*target, priorProgram());
        makeTool (target);
        const auto before = fieldsOf (target->getProgramData());

        Tool { *view }.scale (c.comboId, 60);
        click (Apply::bothBanks);

        expectSameFields (fieldsOf (target->getProgramData()), expectedAfter (before, { { "A", "note", c.bankA }, { "B", "note", c.bankB } }));
    }
}

TEST_F (AutoPopToolControllerTest, NotesShowTheirNamesInThePads)
{
    Tool { *view }.scale (major, 60);
    click (Apply::bankA);

    auto& pads = target->getEditorComponent()->padBankA->pads;
    // Note 60 reads C4, and note 72, the octave on the eighth pad, reads C5.
    EXPECT_EQ (pads[0]->noteNameCombo->getText(), "C4");
    EXPECT_EQ (pads[7]->noteNameCombo->getText(), "C5");
}

TEST_F (AutoPopToolControllerTest, TriggerTypesReachTheProgramOnceTheLoopHasRun)
{
    struct TriggerCase
    {
        Apply button;
        int type;
        bool bankA, bankB;
    };

    // The cases cover both types and the three buttons that fill pads; those for a single bank
    // also check that the other bank stays as it was.
    const TriggerCase cases[] = {
        { Apply::bothBanks, toggle, true, true },
        { Apply::bankA, toggle, true, false },
        { Apply::bankB, momentary, false, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.type == toggle ? "TOGGLE" : "MOMENTARY");
        showProgram (*target, priorProgram());
        makeTool (target);
        const auto before = target->getProgramData();

        Tool { *view }.trigger (c.type);
        // Calls the handler directly instead of posting a click, so the fill has run when it
        // returns and the pump is left for the trigger combos' own reports.
        controller->buttonClicked (&buttonFor (c.button));
        pump (50);

        auto* editor = target->getEditorComponent();
        for (int bank = 0; bank < 2; ++bank)
        {
            auto& pads = (bank == 0 ? editor->padBankA : editor->padBankB)->pads;
            const bool written = bank == 0 ? c.bankA : c.bankB;

            for (int pad = 0; pad < 8; ++pad)
            {
                // A bank the button does not reach is held to its earlier value, read from the
                // program fetched before the fill.
                const int expected = written ? c.type : before.getPadBank (bank)->getUnchecked (pad)->getParam (PadParam::triggerType);
                EXPECT_EQ (pads[pad]->triggerCombo->getSelectedId(), expected) << "bank " << bank << " pad " << pad;
                EXPECT_EQ (target->getProgramData().getPadBank (bank)->getUnchecked (pad)->getParam (PadParam::triggerType), expected)
                    << "bank " << bank << " pad " << pad;
            }
        }
    }
}

TEST_F (AutoPopToolControllerTest, ToolWithoutATargetOrWithAClosedOneFillsNothing)
{
    // A bystander window, open throughout, shows that a tool with nothing to fill does not turn to
    // another editor.
    auto* other = newEditorWindow();
    showProgram (*other, priorProgram());
    const auto otherBefore = fieldsOf (other->getProgramData());

    for (bool closeTarget : { false, true })
    {
        SCOPED_TRACE (closeTarget ? "target closed" : "no target");
        if (closeTarget)
        {
            // Bound first and closed afterwards, so the controller outlives its target and must
            // cope with a window that is gone.
            makeTool (target);
            closeEditorWindow (target);
            target = nullptr;
        }
        else
        {
            makeTool (nullptr);
        }

        // Each row is ticked, so that all four buttons would have something to write if they found
        // a window.
        Tool tool { *view };
        tool.scale (major, 60);
        tool.padCcRun (ascending, 0);
        tool.pcRun (ascending, 0);
        tool.trigger (toggle);
        tool.knobCcRun (ascending, 0);
        tool.knobMin (1);
        tool.knobMax (2);

        for (auto apply : { Apply::bankA, Apply::bankB, Apply::bothBanks, Apply::knobs })
            click (apply);

        expectSameFields (fieldsOf (other->getProgramData()), otherBefore);
    }
}
} // namespace
