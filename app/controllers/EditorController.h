#pragma once

#include "model/ProgramData.h"
#include "views/NumberBox.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class DumpDelivery;
class EditorComponent;

// Binds one editor window's panel to the window's program. Controls report every
// value here and only here is the program changed; a program that arrives from
// outside (file, dump, defaults) is written into the controls, which report back.
class EditorController : public juce::Button::Listener,
                         public juce::ComboBox::Listener,
                         public NumberBox::Listener
{
public:
    // A dump delivery, when given, counts this controller while it awaits a dump.
    explicit EditorController (EditorComponent* editor, std::shared_ptr<DumpDelivery> dumpDelivery = nullptr);
    ~EditorController() override;

    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* combo) override;
    void numberBoxChanged (NumberBox* box) override;

    void sendProgram (ProgramSlot slot);
    void requestProgram (ProgramSlot slot);

    // Each writes one value into its control; the control reports it back.
    void showGlobalParam (int id, int value);
    void showPadParam (int bank, int pad, int param, int value);
    void showKnobParam (int knob, int param, int value);
    void showJoystickParam (int axis, int param, int value);

    // The 108 program values of a file (fromDevice false) or of a received dump,
    // which is taken only while a requested program is awaited.
    void applyProgramValues (const juce::Array<int>& values, bool fromDevice);
    void resetToDefaults();

    ProgramData getProgramData() const;
    juce::Array<unsigned char> getSysExData() const;

    bool isAwaitingDump() const { return awaitingDump; }

private:
    void showProgram (const juce::Array<int>& values);
    NumberBox* globalBox (int id) const; // null for an id that no number box shows
    juce::ComboBox* globalCombo (int id) const;
    void sendOrShowDevices (const juce::MidiMessage& message);
    void setAwaitingDump (bool shouldAwait);

    EditorComponent* editorComponent; // borrowed; outlives every callback
    std::unique_ptr<ProgramData> programData;
    bool awaitingDump = false;
    std::shared_ptr<DumpDelivery> dumpDelivery;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorController)
};
