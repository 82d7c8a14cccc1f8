#pragma once

#include "app/controllers/ScaleTables.h"
#include "views/AutoPolulateToolComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MainWindow;

// The Auto Populate tool's logic: on each APPLY click it reads the tool's settings
// anew and writes the computed values one by one into the target window's
// controls. The window's own controller stores what its controls accept, so runs
// that leave 0..127 are refused value by value there.
class AutoPopToolController : public juce::Button::Listener,
                              public juce::ComboBox::Listener,
                              public NumberBox::Listener
{
public:
    // The target may be null (no editor window was open); the tool then does nothing.
    AutoPopToolController (AutoPolulateToolComponent* toolComponent, MainWindow* targetWindow);
    ~AutoPopToolController() override;

    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void numberBoxChanged (NumberBox*) override;

    // KnobParam::cc writes the run of CC numbers, minValue and maxValue the common
    // low or high value; any other param does nothing.
    void applyKnobValues (int param);

    // The eight notes of bank 0 (A) or 1 (B) along the scale from the start note,
    // of which only the low eight bits count.
    void applyScaleToBank (int bank, int startNote, ScaleCode code);

private:
    void applyPadFills (bool bankA, bool bankB);
    void applyPadRun (int param, const juce::ComboBox& orderCombo, const NumberBox& startBox, bool bankA, bool bankB);
    void applyTriggerType (int bank);

    AutoPolulateToolComponent* toolComponent;
    juce::Component::SafePointer<MainWindow> targetWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoPopToolController)
};
