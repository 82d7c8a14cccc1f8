/*
 * Builds whole editor panels and checks how they are put together and what they do to the
 * application's default look. The first tests fix the position, stacking and background of the
 * child panels. The others follow the default look while several editors are created and
 * destroyed, since each editor makes its own look the default and has to hand it back properly
 * whatever the closing order.
 */
#include "views/EditorComponent.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

TEST (EditorComponent, PanelsAtTheirPlacesBackToFront)
{
    EditorComponent editor;

    struct Row
    {
        juce::Component* panel;
        juce::Rectangle<int> bounds;
    };

    // Child order is the z-order.
    const Row rows[] = {
        { editor.joystickComponent.get(), { 50, 102, 151, 270 } },
        { editor.keybedComponent.get(), { 730, 440, 420, 98 } },
        { editor.padBankA.get(), { 220, 110, 503, 264 } },
        { editor.padBankB.get(), { 220, 385, 503, 264 } },
        { editor.arpComponent.get(), { 730, 546, 416, 108 } },
        { editor.hardwareControlsComponent.get(), { 50, 387, 151, 260 } },
        { editor.knobBankComponent.get(), { 730, 110, 418, 315 } },
        { editor.chanSelectionComponent.get(), { 220, 650, 503, 20 } },
    };

    // Has to stop the test on a mismatch, as the loop below uses the same index for the table and
    // for the children.
    ASSERT_EQ (editor.getNumChildComponents(), (int) std::size (rows));

    for (int i = 0; i < (int) std::size (rows); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (editor.getChildComponent (i), rows[i].panel);
        EXPECT_EQ (rows[i].panel->getBounds(), rows[i].bounds);
        EXPECT_TRUE (rows[i].panel->isVisible());

        // Comparing with the earlier rows only still covers each pair once. The gaps can be small:
        // pad bank A ends at 110 + 264 = 374 and bank B starts at 385, and B ends at 649, one
        // pixel above the channel row.
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE (rows[i].bounds.intersects (rows[j].bounds)) << "overlaps child " << j;
    }

    EXPECT_EQ (editor.getWidth(), 1200);
    EXPECT_EQ (editor.getHeight(), 750);
    EXPECT_EQ (editor.padBankA->getName(), "Pad Bank A");
    EXPECT_EQ (editor.padBankB->getName(), "Pad Bank B");

    EXPECT_EQ (editor.backgroundImage.getWidth(), 1200);
    EXPECT_EQ (editor.backgroundImage.getHeight(), 750);
    EXPECT_EQ (editor.padBankAImage.getBounds(), juce::Rectangle<int> (0, 0, 503, 257));
    EXPECT_EQ (editor.padBankBImage.getBounds(), juce::Rectangle<int> (0, 0, 503, 257));

    // The places do not follow the panel's size.
    editor.setSize (800, 600);
    for (const auto& row : rows)
        EXPECT_EQ (row.panel->getBounds(), row.bounds);
}

TEST (EditorComponent, BackgroundFillsThePanelExactly)
{
    EditorComponent editor;
    const auto snapshot = editor.createComponentSnapshot (editor.getLocalBounds());

    // The four corners and a point above the topmost panel, which starts at y 102, so no child
    // covers them. Equal pixels at all corners rule out a shifted or scaled background.
    for (auto [x, y] : { std::pair { 0, 0 }, { 1199, 0 }, { 0, 749 }, { 1199, 749 }, { 600, 90 } })
    {
        SCOPED_TRACE (juce::String (x) + "," + juce::String (y));
        EXPECT_EQ (snapshot.getPixelAt (x, y), editor.backgroundImage.getPixelAt (x, y));
    }
}

TEST (EditorComponent, NewestPanelsLookIsTheDefault)
{
    // Kept as a reference so that its address can be compared once both editors are gone.
    auto& before = juce::LookAndFeel::getDefaultLookAndFeel();
    {
        EditorComponent first;
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &first.lookAndFeel);
        {
            EditorComponent second;
            EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &second.lookAndFeel);
        }
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &first.lookAndFeel);
    }
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &before);
}

// Whatever order the windows close in, the default stays a V3 that lives:
// the newest panel's still open, else the one the application had before.
TEST (EditorComponent, DefaultStaysALiveV3WhicheverPanelGoesFirst)
{
    auto& applicationLook = juce::LookAndFeel::getDefaultLookAndFeel();
    ASSERT_NE (dynamic_cast<juce::LookAndFeel_V3*> (&applicationLook), nullptr);

    // Starts in ascending order, which next_permutation needs in order to visit all six closing
    // orders before it returns false.
    std::array<int, 3> order { 0, 1, 2 };

    do
    {
        SCOPED_TRACE (juce::String (order[0]) + juce::String (order[1]) + juce::String (order[2]));
        std::array<std::unique_ptr<EditorComponent>, 3> panels;
        for (auto& p : panels)
            p = std::make_unique<EditorComponent>();

        for (auto index : order)
        {
            panels[(size_t) index].reset();

            // Panels were created in index order, so the last one not yet reset is the newest. For
            // the order 2, 0, 1 the expected default is panel 1, then panel 1 again, then the
            // application's look.
            EditorComponent* newestLive = nullptr;
            for (auto& p : panels)
                if (p != nullptr)
                    newestLive = p.get();

            auto& now = juce::LookAndFeel::getDefaultLookAndFeel();
            EXPECT_EQ (&now, newestLive != nullptr ? &newestLive->lookAndFeel : &applicationLook);
            EXPECT_NE (dynamic_cast<juce::LookAndFeel_V3*> (&now), nullptr);
            // LookAndFeel_V4 derives from LookAndFeel_V3, so the cast above would accept a V4 as
            // well; this line excludes it.
            EXPECT_EQ (dynamic_cast<juce::LookAndFeel_V4*> (&now), nullptr);
        }
    } while (std::next_permutation (order.begin(), order.end()));
}

TEST (EditorComponent, PlainComponentsDrawWithItsV3)
{
    EditorComponent editor;
    // Has no parent and no look of its own, so it falls back to the default.
    juce::Label plain;
    EXPECT_EQ (&plain.getLookAndFeel(), &editor.lookAndFeel);
    EXPECT_EQ (&editor.hardwareControlsComponent->getLookAndFeel(), &editor.lookAndFeel);
    EXPECT_EQ (&editor.arpComponent->getLookAndFeel(), &editor.arpComponent->customLook);
}
