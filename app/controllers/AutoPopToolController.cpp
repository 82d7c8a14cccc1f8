/*
 * Turns a click on one of the four apply buttons into showPadParam or showKnobParam calls on the
 * target window. buttonClicked chooses the banks or the knobs, the tick boxes choose which
 * parameters are written, and the helpers work out the values from a start and a step. The helpers
 * that write fetch the window from its SafePointer first, so once the window is deleted a click
 * changes nothing.
 */
#include "app/controllers/AutoPopToolController.h"

#include "app/windows/MainWindow.h"

namespace
{
constexpr int padsPerBank = 8;
constexpr int knobCount = 8;
constexpr int descendingId = 2;

// A combo box with nothing selected reports id 0, which counts as ascending like every id but
// descendingId.
int stepOf (const juce::ComboBox& orderCombo)
{
    return orderCombo.getSelectedId() == descendingId ? -1 : 1;
}

int valueOf (const NumberBox& box)
{
    return (int) box.getValue(); // truncates toward zero
}

bool ticked (const std::unique_ptr<juce::ImageButton>& checkBox)
{
    return checkBox->getToggleState();
}
} // namespace

AutoPopToolController::AutoPopToolController (AutoPolulateToolComponent* tool, MainWindow* target)
    : toolComponent (tool), targetWindow (target)
{
    toolComponent->applyBankAButton->addListener (this);
    toolComponent->applyBankBButton->addListener (this);
    toolComponent->applyBothBanksButton->addListener (this);
    toolComponent->applyKnobsButton->addListener (this);
}

AutoPopToolController::~AutoPopToolController()
{
    // The view outlives the controller; it must not call back into a dead listener.
    toolComponent->applyBankAButton->removeListener (this);
    toolComponent->applyBankBButton->removeListener (this);
    toolComponent->applyBothBanksButton->removeListener (this);
    toolComponent->applyKnobsButton->removeListener (this);
}

// The tick boxes are independent, so one click on the knob button can write the CC run, the
// minimums and the maximums in turn, or nothing.
void AutoPopToolController::buttonClicked (juce::Button* button)
{
    auto& tool = *toolComponent;

    if (button == tool.applyBankAButton.get())
        applyPadFills (true, false);
    else if (button == tool.applyBankBButton.get())
        applyPadFills (false, true);
    else if (button == tool.applyBothBanksButton.get())
        applyPadFills (true, true);
    else if (button == tool.applyKnobsButton.get())
    {
        if (ticked (tool.knobCcRangeCheckBox))
            applyKnobValues (KnobParam::cc);
        if (ticked (tool.knobMinCheckBox))
            applyKnobValues (KnobParam::minValue);
        if (ticked (tool.knobMaxCheckBox))
            applyKnobValues (KnobParam::maxValue);
    }
}

void AutoPopToolController::comboBoxChanged (juce::ComboBox*) {}

void AutoPopToolController::numberBoxChanged (NumberBox*) {}

void AutoPopToolController::applyPadFills (bool bankA, bool bankB)
{
    auto& tool = *toolComponent;
    const auto code = scaleCodeForComboId (tool.scaleCombo->getSelectedId());
    // JUCE keeps id 0 for no selection, so the combo ids lie one above the note numbers: id 61 is
    // note 60.
    const int start = tool.startNoteCombo->getSelectedId() - 1;

    if (ticked (tool.scaleCheckBox))
    {
        if (bankA)
            applyScaleToBank (0, start, code);

        if (bankB)
        {
            // With both banks the run goes on over all sixteen pads: eight more
            // chromatic steps, or the same pattern an octave higher.
            int startB = start;
            // From start 60, bank B begins at 68 for chromatic up, at 52 for chromatic down and at
            // 72 for the other scales. Bank B alone begins at the chosen note.
            if (bankA)
                startB = code == ScaleCode::chromaticUp     ? start + padsPerBank
                         : code == ScaleCode::chromaticDown ? start - padsPerBank
                                                            : start + 12;
            applyScaleToBank (1, startB, code);
        }
    }

    if (ticked (tool.padCcRangeCheckBox))
        applyPadRun (PadParam::cc, *tool.padCcOrderCombo, *tool.padCcStartBox, bankA, bankB);

    if (ticked (tool.pcRangeCheckBox))
        applyPadRun (PadParam::programChange, *tool.pcOrderCombo, *tool.pcStartBox, bankA, bankB);

    if (ticked (tool.triggerTypeCheckBox))
    {
        if (bankA)
            applyTriggerType (0);
        if (bankB)
            applyTriggerType (1);
    }
}

// Bank B continues the run only when bank A is filled by the same click. Descending from 20, both
// banks give 20 to 13 and then 12 to 5, while bank B alone gets 20 to 13.
void AutoPopToolController::applyPadRun (int param, const juce::ComboBox& orderCombo, const NumberBox& startBox, bool bankA, bool bankB)
{
    auto* window = targetWindow.getComponent();
    if (window == nullptr)
        return;

    const int step = stepOf (orderCombo);
    const int first = valueOf (startBox);

    if (bankA)
        for (int pad = 0; pad < padsPerBank; ++pad)
            window->showPadParam (0, pad, param, first + pad * step);

    if (bankB)
    {
        const int offset = bankA ? padsPerBank : 0;
        for (int pad = 0; pad < padsPerBank; ++pad)
            window->showPadParam (1, pad, param, first + (offset + pad) * step);
    }
}

void AutoPopToolController::applyTriggerType (int bank)
{
    auto* window = targetWindow.getComponent();
    if (window == nullptr)
        return;

    // The combo id is passed on unchanged as the trigger type, the same for all eight pads.
    const int type = toolComponent->triggerTypeCombo->getSelectedId();
    for (int pad = 0; pad < padsPerBank; ++pad)
        window->showPadParam (bank, pad, PadParam::triggerType, type);
}

void AutoPopToolController::applyScaleToBank (int bank, int startNote, ScaleCode code)
{
    auto* window = targetWindow.getComponent();
    if (window == nullptr)
        return;

    // Chromatic down from note 4 over both banks asks for -4 here, which becomes 252.
    const auto start = static_cast<juce::uint8> (startNote); // low eight bits
    for (int pad = 0; pad < padsPerBank; ++pad)
        window->showPadParam (bank, pad, PadParam::note, scaleNote (start, (juce::uint8) pad, (int) code));
}

void AutoPopToolController::applyKnobValues (int param)
{
    auto* window = targetWindow.getComponent();
    if (window == nullptr)
        return;

    auto& tool = *toolComponent;
    // The step stays 0 for the minimum and the maximum, so all eight knobs get the same value. A
    // CC run descending from 10 gives 10 to 3.
    int first = 0, step = 0;

    switch (param)
    {
        case KnobParam::cc:
            first = valueOf (*tool.knobCcStartBox);
            step = stepOf (*tool.knobCcOrderCombo);
            break;
        case KnobParam::minValue:
            first = valueOf (*tool.knobMinBox);
            break;
        case KnobParam::maxValue:
            first = valueOf (*tool.knobMaxBox);
            break;
        default:
            return;
    }

    for (int knob = 0; knob < knobCount; ++knob)
        window->showKnobParam (knob, param, first + knob * step);
}
