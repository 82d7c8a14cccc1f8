#include "app/windows/DeviceManagerWindow.h"
#include "views/DeviceManagerComponent.h"

#include "../AppTestSupport.h"

#include <gtest/gtest.h>

using namespace tavlo::test;

namespace
{
class DeviceSetupTest : public AppTest
{
protected:
    void SetUp() override
    {
        start ({},
               { { "In A" }, { "In B" }, { "In B" }, { "Gone", false } },
               { { "Out A" }, { "Out B" } });
    }

    DeviceManagerComponent& openSetup()
    {
        manager().showDeviceManager();
        return manager().getDeviceManagerWindow()->getDeviceManagerComponent();
    }

    static juce::StringArray rows (juce::ListBox& list)
    {
        juce::StringArray names;
        auto* model = dynamic_cast<DeviceManagerComponent::DeviceListModel*> (list.getModel());

        for (int i = 0; i < model->getNumRows(); ++i)
            names.add (model->items[i]);

        return names;
    }

    static void click (juce::Button& button)
    {
        button.triggerClick();
        pump();
    }

    int openInput() const
    {
        for (int i = 0; i < 4; ++i)
            if (service->countOpenInputs (i) > 0)
                return i;
        return -1;
    }

    int openOutput() const
    {
        for (int i = 0; i < 2; ++i)
            if (service->countOpenOutputs (i) > 0)
                return i;
        return -1;
    }
};
} // namespace

TEST_F (DeviceSetupTest, TheViewsChildren)
{
    auto& view = openSetup();
    EXPECT_EQ (view.getWidth(), 360);
    EXPECT_EQ (view.getHeight(), 425);

    struct Child
    {
        juce::Component* component;
        const char* name;
        const char* text;
        juce::Rectangle<int> bounds;
    };

    const Child children[] = {
        { view.inputList.get(), "input Devices", nullptr, { 16, 91, 326, 120 } },
        { view.outputList.get(), "output Devices", nullptr, { 16, 251, 326, 126 } },
        { view.okButton.get(), "OK Button", "OK", { 24, 390, 80, 24 } },
        { view.applyButton.get(), "Apply Button", "APPLY", { 112, 390, 80, 24 } },
        { view.cancelButton.get(), "Cacnel Button", "CANCEL", { 200, 390, 80, 24 } },
    };

    ASSERT_EQ (view.getNumChildComponents(), 5);

    for (int i = 0; i < 5; ++i)
    {
        auto& c = children[i];
        EXPECT_EQ (view.getChildComponent (i), c.component) << c.name;
        EXPECT_EQ (c.component->getName(), c.name);
        EXPECT_EQ (c.component->getBounds(), c.bounds) << c.name;
        EXPECT_TRUE (c.component->isVisible()) << c.name;

        if (c.text != nullptr)
        {
            EXPECT_EQ (dynamic_cast<juce::Button*> (c.component)->getButtonText(), c.text);
        }
    }

    for (auto* list : { view.inputList.get(), view.outputList.get() })
    {
        EXPECT_EQ (list->getRowHeight(), 22);
        EXPECT_EQ (list->findColour (juce::ListBox::textColourId), juce::Colour (0xfff5f5f5));
        EXPECT_EQ (list->findColour (juce::ListBox::backgroundColourId), juce::Colour (0x00000000));
        EXPECT_EQ (list->findColour (juce::ListBox::outlineColourId), juce::Colour (0x00000000));
    }

    EXPECT_EQ (&view.getLookAndFeel(), &view.customLook);
    EXPECT_EQ (view.backgroundImage.getBounds(), juce::Rectangle<int> (0, 0, 360, 425));
    EXPECT_EQ (view.listPanelImage.getBounds(), juce::Rectangle<int> (0, 0, 321, 135));
}

TEST_F (DeviceSetupTest, TheWindowListsTheDevicesOfTheMomentWithNothingSelected)
{
    auto& view = openSetup();
    auto* setup = manager().getDeviceManagerWindow();

    EXPECT_EQ (setup->getName(), "");
    EXPECT_EQ (setup->getDesktopWindowStyleFlags(), 136);
    EXPECT_TRUE (setup->isOnDesktop());
    EXPECT_TRUE (setup->isAlwaysOnTop());
    EXPECT_FALSE (setup->isResizable());
    EXPECT_EQ (setup->getContentComponent(), &view);

    EXPECT_EQ (rows (*view.inputList), juce::StringArray ({ "In A", "In B", "In B", "Gone" }));
    EXPECT_EQ (rows (*view.outputList), juce::StringArray ({ "Out A", "Out B" }));
    EXPECT_EQ (view.inputList->getNumSelectedRows(), 0);
    EXPECT_EQ (view.outputList->getNumSelectedRows(), 0);

    // Asking again brings the same window forward.
    manager().showDeviceManager();
    EXPECT_EQ (manager().getDeviceManagerWindow(), setup);
}

TEST_F (DeviceSetupTest, ApplyOpensTheSelectedDevicesAndKeepsTheWindow)
{
    auto& view = openSetup();

    view.inputList->selectRow (1);
    click (*view.applyButton);
    EXPECT_EQ (openInput(), 2) << "both devices named In B are opened; the last stays";
    EXPECT_EQ (openOutput(), -1) << "no output row selected";
    EXPECT_EQ (view.selectedInputs, juce::StringArray ("In B"));
    EXPECT_TRUE (view.selectedOutputs.isEmpty());

    view.inputList->selectRow (0);
    view.outputList->selectRow (1);
    click (*view.applyButton);
    EXPECT_EQ (openInput(), 0);
    EXPECT_EQ (openOutput(), 1);
    EXPECT_EQ (view.selectedInputs, juce::StringArray ("In A"));
    EXPECT_NE (manager().getDeviceManagerWindow(), nullptr);
    EXPECT_TRUE (view.inputList->isRowSelected (0));

    // A device that has gone: nothing of that kind stays open.
    view.inputList->selectRow (3);
    click (*view.applyButton);
    EXPECT_EQ (openInput(), -1);
    EXPECT_EQ (manager().getMidiInput(), nullptr);
    EXPECT_EQ (openOutput(), 1);
}

TEST_F (DeviceSetupTest, OkAppliesAndCloses)
{
    auto& view = openSetup();
    view.outputList->selectRow (0);
    click (*view.okButton);

    EXPECT_EQ (manager().getDeviceManagerWindow(), nullptr);
    EXPECT_EQ (openOutput(), 0);
    EXPECT_EQ (openInput(), -1);

    // A fresh window: no selection, and OK with none changes nothing.
    auto& again = openSetup();
    EXPECT_EQ (again.outputList->getNumSelectedRows(), 0);
    click (*again.okButton);
    EXPECT_EQ (manager().getDeviceManagerWindow(), nullptr);
    EXPECT_EQ (openOutput(), 0);
}

TEST_F (DeviceSetupTest, CancelAndTheCloseButtonApplyNothing)
{
    auto& view = openSetup();
    view.inputList->selectRow (0);
    click (*view.applyButton);

    view.inputList->selectRow (1);
    view.outputList->selectRow (1);
    click (*view.cancelButton);
    EXPECT_EQ (manager().getDeviceManagerWindow(), nullptr);
    EXPECT_EQ (openInput(), 0) << "what APPLY opened stays";
    EXPECT_EQ (openOutput(), -1);

    auto& second = openSetup();
    second.outputList->selectRow (1);
    manager().getDeviceManagerWindow()->userTriedToCloseWindow();
    EXPECT_EQ (manager().getDeviceManagerWindow(), nullptr);
    EXPECT_EQ (openOutput(), -1);
}

TEST_F (DeviceSetupTest, ASelectedRowIsFilledAcrossTheRow)
{
    auto& view = openSetup();
    auto& model = view.inputModel;

    const auto paintRow = [&model] (int row, bool selected)
    {
        juce::Image image (juce::Image::ARGB, 326, 22, true);
        juce::Graphics g (image);
        model.paintListBoxItem (row, g, 326, 22, selected);
        return image;
    };

    const auto selected = paintRow (0, true);
    EXPECT_EQ (selected.getPixelAt (0, 0), juce::Colours::darkgrey);
    EXPECT_EQ (selected.getPixelAt (325, 21), juce::Colours::darkgrey);

    const auto plain = paintRow (0, false);
    EXPECT_EQ (plain.getPixelAt (325, 21).getAlpha(), 0) << "an unselected row draws only its text";

    const auto past = paintRow (9, false);
    for (int x = 0; x < 326; x += 5)
        EXPECT_EQ (past.getPixelAt (x, 11).getAlpha(), 0) << "a row past the names shows nothing";

    // Save a picture of the view when asked, to look at it.
    const auto shotDir = juce::SystemStats::getEnvironmentVariable ("TAVLO_SNAPSHOT_DIR", {});

    if (shotDir.isNotEmpty())
    {
        view.inputList->selectRow (1);
        const auto snapshot = view.createComponentSnapshot (view.getLocalBounds());
        juce::FileOutputStream out (juce::File (shotDir).getChildFile ("device_setup.png"));
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (snapshot, out);
    }
}
