/*
 * Declares a panel that owns its child controls and switches their visibility per axis.
 * comboBoxChanged drives the two icon methods and updateAxisFields, which can also be called
 * directly with a message type.
 */
#pragma once

#include "views/CustomLook.h"
#include "views/NumberBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The joystick's two axes. Each axis shows only the rows its message type needs,
// re-laid when its combo box reports a change.
class JoystickComponent : public juce::Component,
                          public juce::ComboBox::Listener
{
public:
    JoystickComponent();
    ~JoystickComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void comboBoxChanged (juce::ComboBox* comboBoxThatHasChanged) override;

    void showXAxisIcons (int messageType);
    void showYAxisIcons (int messageType);
    // Axis 0 is X and 1 is Y. Any other axis, or a message type outside the known range, leaves
    // the fields as they are.
    void updateAxisFields (int axis, int messageType);

    // Declared ahead of the children so that it is destroyed after them.
    CustomLook customLook;
    std::unique_ptr<juce::ImageComponent> xSingleCcIcon;
    std::unique_ptr<juce::ComboBox> xMessageTypeCombo;
    std::unique_ptr<juce::ComboBox> yMessageTypeCombo;
    std::unique_ptr<juce::ImageComponent> xDualCcIcon;
    std::unique_ptr<juce::ImageComponent> yDualCcIcon;
    std::unique_ptr<juce::ImageComponent> ySingleCcIcon;
    // For Y the first CC belongs to DOWN and the second to UP.
    std::unique_ptr<NumberBox> yFirstCcBox;
    std::unique_ptr<NumberBox> ySecondCcBox;
    std::unique_ptr<juce::Label> leftLabel;
    std::unique_ptr<juce::Label> rightLabel;
    std::unique_ptr<NumberBox> xFirstCcBox;
    std::unique_ptr<NumberBox> xSecondCcBox;
    std::unique_ptr<juce::Label> upLabel;
    std::unique_ptr<juce::Label> downLabel;
    std::unique_ptr<juce::Label> xPlusLabel;
    std::unique_ptr<juce::Label> yPlusLabel;
    juce::Image backgroundImage;

private:
    void showAxisIcons (juce::Component& singleCcIcon, juce::Component& dualCcIcon, int messageType);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JoystickComponent)
};
