/*
 * Device names flow in through setDeviceLists, which fills the two list models and makes the list
 * boxes reread them. They flow back out through applySelectedDevices, which turns the selected
 * rows into names again and passes them to the controller. Clicks from the three buttons meet in
 * buttonClicked; closing goes through the application's window manager and ends this object's
 * life, so it has to be the last step there.
 */
#include "views/DeviceManagerComponent.h"

#include "app/TavloEditorApplication.h"
#include "app/controllers/DeviceManagerController.h"

#include <BinaryData.h>

namespace
{
const juce::Colour whitesmoke (0xfff5f5f5);

// Appends to names without clearing it, so the caller empties it first. The result follows row
// order, not the order of selection.
void selectedNames (const DeviceManagerComponent::DeviceListModel& model,
                    const juce::ListBox& list,
                    juce::StringArray& names)
{
    const auto items = model.items;

    for (int i = 0; i < items.size(); ++i)
        if (list.isRowSelected (i))
            names.add (items[i]);
}

// Does nothing when there is no application object.
void closeDeviceSetup()
{
    if (auto* app = getApp())
        app->windowManager.closeDeviceManager();
}
} // namespace

DeviceManagerComponent::DeviceListModel::~DeviceListModel() = default;

int DeviceManagerComponent::DeviceListModel::getNumRows()
{
    return items.size();
}

void DeviceManagerComponent::DeviceListModel::paintListBoxItem (int rowNumber,
                                                                juce::Graphics& g,
                                                                int width,
                                                                int height,
                                                                bool rowIsSelected)
{
    // Unselected rows get no fill, so the panel picture shows through the transparent list.
    if (rowIsSelected)
        g.fillAll (juce::Colours::darkgrey);

    g.setColour (whitesmoke);
    // Text scales with the row: a 22-pixel row gives a 15.4-pixel font.
    g.setFont ((float) height * 0.7f);
    // JUCE may ask for a row past the end; StringArray then yields an empty string, so nothing is
    // drawn.
    g.drawText (items[rowNumber], 5, 0, width, height, juce::Justification::centredLeft, true);
}

DeviceManagerComponent::DeviceManagerComponent (DeviceManagerController* controllerToUse)
    : controller (controllerToUse)
{
    inputList = std::make_unique<juce::ListBox>();
    addAndMakeVisible (*inputList);
    inputList->setName ("input Devices");

    outputList = std::make_unique<juce::ListBox>();
    addAndMakeVisible (*outputList);
    outputList->setName ("output Devices");

    auto makeButton = [this] (const juce::String& name, const juce::String& text)
    {
        // The second argument is the tooltip, left empty. The name stays untranslated, while the
        // caption goes through TRANS.
        auto button = std::make_unique<juce::TextButton> (name, juce::String());
        addAndMakeVisible (*button);
        button->setButtonText (TRANS (text));
        button->addListener (this);
        return button;
    };

    okButton = makeButton ("OK Button", "OK");
    applyButton = makeButton ("Apply Button", "APPLY");
    cancelButton = makeButton ("Cacnel Button", "CANCEL");

    backgroundImage = juce::ImageCache::getFromMemory (BinaryData::device_setup_background_png,
                                                       BinaryData::device_setup_background_pngSize);
    listPanelImage = juce::ImageCache::getFromMemory (BinaryData::device_setup_list_panel_png,
                                                      BinaryData::device_setup_list_panel_pngSize);

    // The list boxes keep plain pointers to these member models, which must outlive them.
    inputList->setModel (&inputModel);
    outputList->setModel (&outputModel);

    for (auto colour : { std::pair<int, juce::Colour> { juce::ListBox::textColourId, whitesmoke },
                         { juce::ListBox::backgroundColourId, juce::Colour (0x00000000) },
                         { juce::ListBox::outlineColourId, juce::Colour (0x00000000) } })
    {
        inputList->setColour (colour.first, colour.second);
        outputList->setColour (colour.first, colour.second);
    }

    setLookAndFeel (&customLook);
    // Setting the size calls resized, which uses both lists and all the buttons, so they must
    // exist by now.
    setSize (360, 425);
}

DeviceManagerComponent::~DeviceManagerComponent()
{
    // Components must let go of customLook before it is destroyed with the other members.
    setLookAndFeel (nullptr);

    inputList = nullptr;
    outputList = nullptr;
    okButton = nullptr;
    applyButton = nullptr;
    cancelButton = nullptr;
}

void DeviceManagerComponent::setDeviceLists (const juce::StringArray& inputNames,
                                             const juce::StringArray& outputNames)
{
    inputModel.items.clear();
    outputModel.items.clear();

    inputModel.items.addArray (inputNames);
    outputModel.items.addArray (outputNames);

    // A ListBox doesn't watch its model, so without this call it would keep the old row count.
    inputList->updateContent();
    outputList->updateContent();
}

// Needs a valid controller. With nothing selected it still calls it, with empty arrays.
void DeviceManagerComponent::applySelectedDevices()
{
    selectedInputs.clear();
    selectedOutputs.clear();

    selectedNames (inputModel, *inputList, selectedInputs);
    selectedNames (outputModel, *outputList, selectedOutputs);

    controller->applySelection (selectedInputs, selectedOutputs);
}

void DeviceManagerComponent::buttonClicked (juce::Button* button)
{
    if (button == okButton.get())
    {
        // The names must be read while the lists still exist, hence before closing.
        applySelectedDevices();
        closeDeviceSetup(); // deletes this view
    }
    else if (button == applyButton.get())
    {
        applySelectedDevices();
    }
    else if (button == cancelButton.get())
    {
        closeDeviceSetup(); // deletes this view
    }
}

void DeviceManagerComponent::resized()
{
    // Each list sits inside its painted panel: this one spans 91 to 211 vertically, the panel 83
    // to 217. Moving one means moving the other in paint.
    inputList->setBounds (16, 91, 326, 120);
    outputList->setBounds (16, 251, 326, 126);
    okButton->setBounds (24, 390, 80, 24);
    applyButton->setBounds (112, 390, 80, 24);
    cancelButton->setBounds (200, 390, 80, 24);
}

void DeviceManagerComponent::paint (juce::Graphics& g)
{
    // Images are drawn with the current colour's opacity, so an opaque colour is set first; the
    // black itself doesn't show.
    g.setColour (juce::Colours::black);
    g.drawImage (backgroundImage, 0, 0, 360, 425, 0, 0, backgroundImage.getWidth(), backgroundImage.getHeight());

    g.setColour (juce::Colours::black);
    g.drawImage (listPanelImage, 16, 83, 328, 134, 0, 0, listPanelImage.getWidth(), listPanelImage.getHeight());

    g.setColour (juce::Colour (0xff808080));
    g.setFont (juce::Font (18.0f, juce::Font::plain));
    g.drawText (TRANS ("Input"), 31, 59, 88, 24, juce::Justification::centredLeft, true);
    g.drawText (TRANS ("Output"), 31, 225, 104, 17, juce::Justification::centredLeft, true);

    g.setColour (juce::Colours::black);
    g.drawImage (listPanelImage, 16, 243, 328, 141, 0, 0, listPanelImage.getWidth(), listPanelImage.getHeight());
}
