/*
 * Opens and closes the Auto Populate tool and the About box through the window manager of a
 * running application, and checks their look, their lifetime and which editor the tool fills. The
 * manager's getters are the measure of lifetime: a closed window reads as null there. Keys, clicks
 * and close requests enter through the window's peer, so they take the path of real input, and
 * pump then lets the message loop finish what they began. Without a display the tests are skipped.
 */
#include "app/AboutWindow.h"
#include "app/AutoPopToolWindow.h"
#include "app/MainWindow.h"
#include "app/MainWindowManager.h"

#include "ToolTestSupport.h"

#include <BinaryData.h>

using namespace tavlo::test;

namespace
{
// The tool windows as the running application opens and closes them.
class ToolWindowsTest : public RunningAppTest
{
protected:
    void SetUp() override
    {
        RunningAppTest::SetUp();
        // A skip in the base SetUp returns only from that call, so this one still goes on; app is
        // then null and there is no window to fetch.
        if (app != nullptr)
            editor = manager().getWindow (0);
    }

    AutoPolulateToolComponent* toolView()
    {
        // Asks the manager afresh on each call, since the view belongs to a window that may have
        // closed: the result is null once the tool is gone.
        auto* window = manager().getAutoPopToolWindow();
        return window == nullptr ? nullptr : dynamic_cast<AutoPolulateToolComponent*> (window->getContentComponent());
    }

    // A mouse button pressed and released at a point of the window, through its peer
    // as the display delivers it. The window may be gone afterwards.
    static void clickAt (juce::Component& window, juce::Point<float> position)
    {
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
        auto time = juce::Time::currentTimeMillis();
        const auto source = juce::MouseInputSource::InputSourceType::mouse;
        // Moves with no button down first, so the press starts from a known pointer position, then
        // presses and releases. The time rises by 1 ms from event to event to keep them in order.
        peer->handleMouseEvent (source, position, {}, juce::MouseInputSource::defaultPressure, 0.0f, time);
        peer->handleMouseEvent (source, position, juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure, 0.0f, ++time);
        peer->handleMouseEvent (source, position, {}, juce::MouseInputSource::defaultPressure, 0.0f, ++time);
    }

    MainWindow* editor = nullptr;
};

struct ClosingGesture
{
    const char* name;
    void (*perform) (juce::ComponentPeer&);
    bool closes;
};

// Shift Escape is the counter-example: the same key with a modifier must leave the window open, so
// a check of the key code alone would fail here.
const ClosingGesture gestures[] = {
    { "Escape", [] (juce::ComponentPeer& p) { p.handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey)); }, true },
    { "close button", [] (juce::ComponentPeer& p) { p.handleUserClosingWindow(); }, true },
    { "shift Escape", [] (juce::ComponentPeer& p) { p.handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)); }, false },
};

TEST_F (ToolWindowsTest, AutoPopulateOpensCentredWithTheToolAndItsTitle)
{
    manager().showAutoPopTool();
    auto* window = manager().getAutoPopToolWindow();
    ASSERT_NE (window, nullptr);

    EXPECT_EQ (window->getName(), "Auto Populate Tool");
    EXPECT_TRUE (window->isShowing());
    EXPECT_TRUE (window->isUsingNativeTitleBar());
    EXPECT_FALSE (window->isAlwaysOnTop());
    ASSERT_NE (toolView(), nullptr);
    EXPECT_EQ (toolView()->getBounds(), juce::Rectangle<int> (0, 0, 633, 268));
    EXPECT_EQ (window->getContentComponentBorder(), juce::BorderSize<int>());
}

TEST_F (ToolWindowsTest, AutoPopulateClosesOnEscapeAndCloseButtonAndReopensFresh)
{
    for (auto& g : gestures)
    {
        SCOPED_TRACE (g.name);
        manager().showAutoPopTool();
        ASSERT_NE (toolView(), nullptr);
        // Ticked so that a window merely hidden and shown again can be told from a new one, whose
        // box starts clear.
        toolView()->scaleCheckBox->setToggleState (true, juce::dontSendNotification);
        pump();

        g.perform (*manager().getAutoPopToolWindow()->getPeer());
        pump();

        if (! g.closes)
        {
            ASSERT_NE (manager().getAutoPopToolWindow(), nullptr);
            // Closed by hand, since this gesture left the tool open and an entry added after it
            // would find the old one.
            manager().closeAutoPopTool();
            continue;
        }

        EXPECT_EQ (manager().getAutoPopToolWindow(), nullptr);

        manager().showAutoPopTool();
        ASSERT_NE (toolView(), nullptr);
        EXPECT_TRUE (manager().getAutoPopToolWindow()->isShowing());
        EXPECT_FALSE (toolView()->scaleCheckBox->getToggleState()) << "a fresh tool";
        manager().closeAutoPopTool();
    }
}

TEST_F (ToolWindowsTest, AutoPopulateFillsTheWindowThatWasActiveWhenItOpened)
{
    manager().showAutoPopTool();
    auto* window = manager().getAutoPopToolWindow();
    ASSERT_NE (toolView(), nullptr);

    // Asked for again while open, the same tool comes to the front.
    manager().newWindow();
    auto* second = manager().getWindow (1);
    pump (100);
    manager().showAutoPopTool();
    EXPECT_EQ (manager().getAutoPopToolWindow(), window);

    const auto secondBefore = second->getProgramData().getPadBank (0)->getUnchecked (0)->getParam (PadParam::note);
    auto& view = *toolView();
    view.scaleCheckBox->setToggleState (true, juce::dontSendNotification);
    // Combo ids are the note plus 1, so id 61 is note 60, the value expected in the first pad
    // below.
    view.startNoteCombo->setSelectedId (61, juce::sendNotificationAsync);
    pump();
    view.applyBankAButton->triggerClick();
    pump (50);

    // The fill lands in the first editor: asking for the tool again with a second window open did
    // not bind it to that one.
    EXPECT_EQ (editor->getProgramData().getPadBank (0)->getUnchecked (0)->getParam (PadParam::note), 60);
    EXPECT_EQ (second->getProgramData().getPadBank (0)->getUnchecked (0)->getParam (PadParam::note), secondBefore);
}

TEST_F (ToolWindowsTest, AboutShowsTheWholePictureAboveTheOtherWindows)
{
    manager().showAbout();
    auto* window = manager().getAboutWindow();
    ASSERT_NE (window, nullptr);
    pump (100);

    EXPECT_TRUE (window->isShowing());
    EXPECT_TRUE (window->isAlwaysOnTop());
    EXPECT_FALSE (window->isUsingNativeTitleBar());
    EXPECT_EQ (window->getWidth(), 484);
    EXPECT_EQ (window->getHeight(), 267);
    ASSERT_NE (window->getContentComponent(), nullptr);
    EXPECT_EQ (window->getContentComponent()->getBounds(), window->getLocalBounds());

    // What the window shows at its corners is the picture's own corner, over white.
    const auto picture = juce::ImageCache::getFromMemory (BinaryData::about_picture_png, BinaryData::about_picture_pngSize);
    const auto shot = window->createComponentSnapshot (window->getLocalBounds(), true, 1.0f);
    ASSERT_EQ (shot.getWidth(), 484);
    ASSERT_EQ (shot.getHeight(), 267);

    // The last pixel is at the size minus 1: 483 of 484 across and 266 of 267 down.
    for (auto corner : { juce::Point<int> (0, 0), { 483, 0 }, { 0, 266 }, { 483, 266 } })
    {
        // A translucent corner pixel blends with the white behind it, so the comparison is with
        // the blend and not with the raw pixel.
        const auto expected = juce::Colours::white.overlaidWith (picture.getPixelAt (corner.x, corner.y));
        const auto actual = shot.getPixelAt (corner.x, corner.y);
        EXPECT_EQ (actual.getARGB(), expected.getARGB()) << "corner " << corner.toString();
    }

    // A second About command leaves the open box alone.
    manager().showAbout();
    EXPECT_EQ (manager().getAboutWindow(), window);
}

TEST_F (ToolWindowsTest, AboutClosesOnAClickOnThePictureNotOnItsLabels)
{
    manager().showAbout();
    auto* window = manager().getAboutWindow();
    ASSERT_NE (window, nullptr);
    pump (100);

    clickAt (*window, { 60.0f, 257.0f }); // the version label
    clickAt (*window, { 400.0f, 256.0f }); // the empty label
    pump();
    ASSERT_EQ (manager().getAboutWindow(), window);

    // Half of the width of 484 and well above both labels, so the click meets the picture itself.
    clickAt (*window, { 242.0f, 120.0f });
    pump();
    EXPECT_EQ (manager().getAboutWindow(), nullptr);

    // Closing by a click must leave the manager able to open the box again, and closeAbout must
    // clear it just as the click did.
    manager().showAbout();
    EXPECT_NE (manager().getAboutWindow(), nullptr);
    manager().closeAbout();
    EXPECT_EQ (manager().getAboutWindow(), nullptr);
}
} // namespace
