#pragma once

#include "views/ArpComponent.h"
#include "views/ChanSelectionComponent.h"
#include "views/DefaultLook.h"
#include "views/HardwareControlsComponent.h"
#include "views/JoystickComponent.h"
#include "views/KeybedComponent.h"
#include "views/KnobBankComponent.h"
#include "views/PadBankComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The content of an editor window: the controller's top surface with its eight
// panels laid over it. Its own V3 look-and-feel is the application's default
// while it lives.
class EditorComponent : public juce::Component
{
public:
    EditorComponent();
    ~EditorComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::unique_ptr<PadBankComponent> padBankA;
    std::unique_ptr<PadBankComponent> padBankB;
    std::unique_ptr<ArpComponent> arpComponent;
    std::unique_ptr<KeybedComponent> keybedComponent;
    std::unique_ptr<HardwareControlsComponent> hardwareControlsComponent;
    std::unique_ptr<JoystickComponent> joystickComponent;
    std::unique_ptr<KnobBankComponent> knobBankComponent;
    std::unique_ptr<ChanSelectionComponent> chanSelectionComponent;
    juce::Image backgroundImage;
    juce::Image padBankBImage;
    juce::Image padBankAImage;
    DefaultLook lookAndFeel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorComponent)
};
