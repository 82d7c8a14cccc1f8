// Renders the panels to PNG files for looking at them, when TAVLO_SNAPSHOT_DIR
// names a folder; skipped otherwise.

#include "TestSupport.h"
#include "views/ArpComponent.h"
#include "views/EditorComponent.h"
#include "views/HardwareControlsComponent.h"
#include "views/JoystickComponent.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
// An unset variable gives an empty File, which the tests compare against to decide whether to
// skip.
juce::File snapshotDir()
{
    const auto path = juce::SystemStats::getEnvironmentVariable ("TAVLO_SNAPSHOT_DIR", {});
    return path.isEmpty() ? juce::File() : juce::File (path);
}

// Shows a panel over the part of the controller's body it covers in the editor.
struct OnBody : juce::Component
{
    // The panel is only borrowed, so it must outlive this view; the tests declare it first for
    // that reason.
    OnBody (juce::Component& panel, juce::Point<int> placeOnBody) : offset (placeOnBody)
    {
        addAndMakeVisible (panel);
        panel.setTopLeftPosition (0, 0);
        setSize (panel.getWidth(), panel.getHeight());
    }

    void paint (juce::Graphics& g) override
    {
        // The negative offset moves the covered part of the body to the origin: for a panel placed
        // at (50, 102), body pixel (50, 102) lands at (0, 0).
        g.drawImageAt (body, -offset.x, -offset.y);
    }

    juce::Image body = juce::ImageCache::getFromMemory (BinaryData::editor_body_png, BinaryData::editor_body_pngSize);
    juce::Point<int> offset;
};

void write (juce::Component& component, const juce::String& name)
{
    const auto file = snapshotDir().getChildFile (name + ".png");
    // A FileOutputStream continues at the end of an existing file, so an older picture has to go
    // first or the new one would be appended to it.
    file.deleteFile();
    juce::FileOutputStream out (file);
    // A failed assertion leaves only this helper; the calling test goes on to its next picture.
    ASSERT_TRUE (out.openedOk());
    juce::PNGImageFormat().writeImageToStream (component.createComponentSnapshot (component.getLocalBounds()), out);
}
} // namespace

TEST (EditorSnapshot, Panels)
{
    if (snapshotDir() == juce::File())
        GTEST_SKIP() << "set TAVLO_SNAPSHOT_DIR to render";

    snapshotDir().createDirectory();

    {
        ArpComponent arp;
        OnBody view (arp, { 730, 546 });
        tavlo::test::pump();
        write (view, "arp");
        // Only the appearance is wanted, so no listener is told.
        arp.onOffButton->setToggleState (true, juce::dontSendNotification);
        write (view, "arp_on");
    }

    {
        HardwareControlsComponent transfer;
        OnBody view (transfer, { 50, 387 });
        write (view, "transfer");
    }

    // Six of the nine combinations, chosen so that each message type appears twice on each axis.
    const std::pair<int, int> joystickStates[] = { { 1, 2 }, { 2, 3 }, { 3, 1 }, { 2, 2 }, { 3, 3 }, { 1, 1 } };

    for (auto [x, y] : joystickStates)
    {
        JoystickComponent joystick;
        OnBody view (joystick, { 50, 102 });
        joystick.xMessageTypeCombo->setSelectedId (x, juce::sendNotificationAsync);
        joystick.yMessageTypeCombo->setSelectedId (y, juce::sendNotificationAsync);
        joystick.xFirstCcBox->setValue (11);
        joystick.xSecondCcBox->setValue (12);
        joystick.yFirstCcBox->setValue (1);
        joystick.ySecondCcBox->setValue (2);
        // The selections above notify asynchronously, and the panel lays out its rows only when
        // the loop delivers them, so this must come before the picture is taken.
        tavlo::test::pump();
        write (view, "joystick_x" + juce::String (x) + "_y" + juce::String (y));
    }
}

// The editor panel as a new window shows it: the default program written into it.
TEST (EditorSnapshot, WholePanel)
{
    if (snapshotDir() == juce::File())
        GTEST_SKIP() << "set TAVLO_SNAPSHOT_DIR to render";

    snapshotDir().createDirectory();
    EditorComponent editor;

    for (int p = 0; p < 8; ++p)
    {
        const std::pair<PadBankComponent*, int> banks[] = { { editor.padBankA.get(), 0 }, { editor.padBankB.get(), 1 } };

        for (auto [bank, index] : banks)
        {
            auto& pad = *bank->pads[p];
            // Bank A gets notes 44 to 51 and bank B 32 to 39. Programs run from 0 to 15 and
            // controllers from 1 to 16 across both banks.
            pad.noteBox->setValue ((index == 0 ? 44 : 32) + p);
            pad.programChangeBox->setValue (index * 8 + p);
            pad.ccBox->setValue (index * 8 + p + 1);
            pad.triggerCombo->setSelectedId (2, juce::sendNotificationAsync);
        }

        auto& knob = *editor.knobBankComponent->knobs[p];
        knob.ccBox->setValue (p + 1);
        knob.minBox->setValue (0);
        knob.maxBox->setValue (127);
    }

    editor.chanSelectionComponent->padChannelBox->setValue (1);
    editor.chanSelectionComponent->keybedControlsChannelBox->setValue (1);
    editor.keybedComponent->octaveBox->setValue (0);
    editor.keybedComponent->transposeBox->setValue (0);
    editor.arpComponent->tempoBox->setValue (128);
    editor.joystickComponent->yFirstCcBox->setValue (1);
    editor.joystickComponent->ySecondCcBox->setValue (1);
    // Delivers the pending trigger selections of all sixteen pads before the panel is drawn.
    tavlo::test::pump (50);

    write (editor, "editor");
}
