#pragma once

#include "views/CustomLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class DeviceManagerController;

// Device Setup: the names of the MIDI inputs and outputs in two lists, and OK,
// APPLY and CANCEL. OK and APPLY hand the selected names to the controller.
class DeviceManagerComponent : public juce::Component,
                               public juce::Button::Listener
{
public:
    // Rows of one device list: the names, painted; the model reacts to nothing.
    class DeviceListModel : public juce::ListBoxModel
    {
    public:
        DeviceListModel() = default;
        ~DeviceListModel() override;

        int getNumRows() override;
        void paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected) override;

        juce::StringArray items;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceListModel)
    };

    explicit DeviceManagerComponent (DeviceManagerController* controller);
    ~DeviceManagerComponent() override;

    void setDeviceLists (const juce::StringArray& inputNames, const juce::StringArray& outputNames);
    void applySelectedDevices();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    DeviceListModel inputModel;
    DeviceListModel outputModel;
    DeviceManagerController* controller; // borrowed from the owning window
    juce::StringArray selectedInputs;
    juce::StringArray selectedOutputs;
    CustomLook customLook;
    std::unique_ptr<juce::ListBox> inputList;
    std::unique_ptr<juce::ListBox> outputList;
    std::unique_ptr<juce::TextButton> okButton;
    std::unique_ptr<juce::TextButton> applyButton;
    std::unique_ptr<juce::TextButton> cancelButton;
    juce::Image backgroundImage;
    juce::Image listPanelImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceManagerComponent)
};
