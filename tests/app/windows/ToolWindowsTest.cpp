#include "app/windows/AboutWindow.h"
#include "app/windows/AutoPopToolWindow.h"
#include "app/windows/DeviceManagerWindow.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MainWindowManager.h"
#include "app/windows/ProgramIcon.h"

#include "../AppTestSupport.h"
#include "DisplayLoad.h"
#include "FrameWatch.h"

#include <BinaryData.h>

using namespace tavlo::test;

namespace
{
// A window's native window, as Xlib names it.
unsigned long nativeIdOf (juce::Component& window)
{
    return (unsigned long) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle();
}

// A client window's area as the server has it, in physical pixels.
juce::Rectangle<int> areaOf (const FrameWatch::Client& client)
{
    return { client.x, client.y, client.width, client.height };
}

// The tool windows as the running application opens and closes them.
class ToolWindowsTest : public AppTest
{
protected:
    void SetUp() override
    {
        if (! haveDisplay())
            GTEST_SKIP() << "needs a display";

        start();
        editor = &window (0);
    }

    AutoPolulateToolComponent* toolView()
    {
        auto* tool = manager().getAutoPopToolWindow();
        return tool == nullptr ? nullptr : dynamic_cast<AutoPolulateToolComponent*> (tool->getContentComponent());
    }

    // A mouse button pressed and released at a point of the window, through its peer
    // as the display delivers it. The window may be gone afterwards.
    static void clickAt (juce::Component& window, juce::Point<float> position)
    {
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
        auto time = juce::Time::currentTimeMillis();
        const auto source = juce::MouseInputSource::InputSourceType::mouse;
        peer->handleMouseEvent (source, position, {}, juce::MouseInputSource::defaultPressure, 0.0f, time);
        peer->handleMouseEvent (source, position, juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure, 0.0f, ++time);
        peer->handleMouseEvent (source, position, {}, juce::MouseInputSource::defaultPressure, 0.0f, ++time);
    }

    // The icon a window's native window carries, as the window manager reads it: the
    // width, the height, then each pixel's ARGB value, row by row.
    static std::vector<juce::uint32> nativeIcon (juce::Component& window)
    {
        auto* peer = window.getPeer();

        if (peer == nullptr)
            return {};

        const auto id = juce::String ((juce::pointer_sized_uint) peer->getNativeHandle());
        juce::ChildProcess xprop;

        if (! xprop.start (juce::StringArray { "xprop", "-id", id, "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON" }))
            return {};

        juce::StringArray numbers;
        numbers.addTokens (xprop.readAllProcessOutput().fromFirstOccurrenceOf ("=", false, false), ",", {});

        std::vector<juce::uint32> values;

        for (auto& number : numbers)
            values.push_back ((juce::uint32) number.trim().getLargeIntValue());

        return values;
    }

    MainWindow* editor = nullptr;
};

struct ClosingGesture
{
    const char* name;
    void (*perform) (juce::ComponentPeer&);
    bool closes;
};

const ClosingGesture gestures[] = {
    { "Escape", [] (juce::ComponentPeer& p)
      { p.handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey)); },
      true },
    { "close button", [] (juce::ComponentPeer& p)
      { p.handleUserClosingWindow(); },
      true },
    { "shift Escape", [] (juce::ComponentPeer& p)
      { p.handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)); },
      false },
};

TEST_F (ToolWindowsTest, AutoPopulateOpensWithTheToolAndItsTitle)
{
    manager().showAutoPopTool();
    auto* tool = manager().getAutoPopToolWindow();
    ASSERT_NE (tool, nullptr);

    EXPECT_EQ (tool->getName(), "Auto Populate Tool");
    EXPECT_TRUE (tool->isShowing());
    EXPECT_TRUE (tool->isUsingNativeTitleBar());
    EXPECT_FALSE (tool->isAlwaysOnTop());
    ASSERT_NE (toolView(), nullptr);
    EXPECT_EQ (toolView()->getBounds(), juce::Rectangle<int> (0, 0, 633, 268));
    EXPECT_EQ (tool->getContentComponentBorder(), juce::BorderSize<int>());
}

struct Tool
{
    const char* name;
    juce::Component* (*open) (MainWindowManager&);
    void (MainWindowManager::*close)();
    juce::Point<int> size; // width, height
};

const Tool tools[] = {
    { "Auto Populate", [] (MainWindowManager& m) -> juce::Component*
      { m.showAutoPopTool(); return m.getAutoPopToolWindow(); },
      &MainWindowManager::closeAutoPopTool,
      { 633, 268 } },
    { "Device Setup", [] (MainWindowManager& m) -> juce::Component*
      { m.showDeviceManager(); return m.getDeviceManagerWindow(); },
      &MainWindowManager::closeDeviceManager,
      { 360, 425 } },
    { "About", [] (MainWindowManager& m) -> juce::Component*
      { m.showAbout(); return m.getAboutWindow(); },
      &MainWindowManager::closeAbout,
      { 484, 267 } },
};

TEST_F (ToolWindowsTest, ToolWindowsOpenCentredOnTheScreen)
{
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea.toFloat();

    for (auto& tool : tools)
    {
        SCOPED_TRACE (tool.name);
        auto* window = tool.open (manager());
        ASSERT_NE (window, nullptr);

        // The client area, where the window manager put it; the title bar lies outside.
        const auto placed = placedScreenBounds (*window);
        EXPECT_EQ (placed.getWidth(), tool.size.x);
        EXPECT_EQ (placed.getHeight(), tool.size.y);
        EXPECT_NEAR (placed.toFloat().getCentreX(), screen.getCentreX(), 1.0f) << placed.toString();
        EXPECT_NEAR (placed.toFloat().getCentreY(), screen.getCentreY(), 1.0f) << placed.toString();

        (manager().*tool.close)();
    }
}

TEST_F (ToolWindowsTest, ToolWindowsOpenCentredWhereTheWindowManagerTellsNoFrameBeforehand)
{
    // What the window manager says it answers is changed for every program on the display.
    if (juce::SystemStats::getEnvironmentVariable ("TAVLO_TEST_OWN_DISPLAY", {}) != "1")
        GTEST_SKIP() << "needs a display of its own (TAVLO_TEST_OWN_DISPLAY=1)";

    FrameWatch watch;
    ASSERT_TRUE (watch.isOpen());
    ASSERT_TRUE (watch.withdrawFromSupported ("_NET_REQUEST_FRAME_EXTENTS"));

    // The editor's frame stands in for the one the window manager would have told.
    ASSERT_TRUE (pumpUntil ([this]
                            {
                                auto frame = editor->getPeer()->getFrameSizeIfPresent();
                                return frame && ! frame->isEmpty(); }));

    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea.toFloat();
    const auto& displays = juce::Desktop::getInstance().getDisplays();

    for (auto& tool : tools)
    {
        SCOPED_TRACE (tool.name);
        auto* window = tool.open (manager());
        ASSERT_NE (window, nullptr);
        const auto id = nativeIdOf (*window);

        const auto expectCentred = [&] (const char* when)
        {
            SCOPED_TRACE (when);
            const auto placed = displays.physicalToLogical (areaOf (watch.clientOf (id)));
            EXPECT_NEAR (placed.toFloat().getCentreX(), screen.getCentreX(), 1.0f) << placed.toString();
            EXPECT_NEAR (placed.toFloat().getCentreY(), screen.getCentreY(), 1.0f) << placed.toString();
            EXPECT_EQ (window->getScreenBounds(), placed);
        };

        placedScreenBounds (*window);
        expectCentred ("placed");

        // JUCE sends its bounds again when it paints after dropping an idle window's image.
        pump (3500);
        window->repaint();
        pump (300);
        expectCentred ("repainted");

        (manager().*tool.close)();
    }
}

TEST_F (ToolWindowsTest, ToolWindowsAreMappedWhereTheyStayAndNeverMoved)
{
    // A window mapped before it is placed shows, until it moves, whatever the screen
    // held where it was mapped.
    FrameWatch watch;
    ASSERT_TRUE (watch.isOpen());

    for (auto& tool : tools)
    {
        for (int opening = 1; opening <= 5; ++opening)
        {
            SCOPED_TRACE (juce::String (tool.name) + ", opening " + juce::String (opening));
            auto* window = tool.open (manager());
            ASSERT_NE (window, nullptr);
            ASSERT_NE (window->getPeer(), nullptr);
            const auto client = nativeIdOf (*window);

            const auto mapped = pumpUntil ([&]
                                           {
                                               watch.read();
                                               auto* frame = watch.frameOf (client);
                                               return frame != nullptr && frame->mapped; });
            ASSERT_TRUE (mapped) << "the window manager mapped no frame";

            // Still for a while, as a window moved back once framed would not be.
            placedScreenBounds (*window);
            watch.read();

            auto* frame = watch.frameOf (client);
            ASSERT_NE (frame, nullptr);
            juce::StringArray places;

            for (auto place : frame->mappedAt)
                places.add (juce::String (place.x) + "," + juce::String (place.y));

            EXPECT_EQ (places.size(), 1) << "the frame stood at " << places.joinIntoString (" then ");

            (manager().*tool.close)();
        }
    }
}

TEST_F (ToolWindowsTest, JuceHasEachWindowWhereTheServerHasItWhileTheDisplayIsBusy)
{
    // JUCE reads a window's place whenever it hears of it from the server, and the window
    // manager may still be framing it then; after three idle seconds JUCE drops the
    // window's image, and with the next paint sends what it read. Other windows keep the
    // window manager busy, which widens its gap between framing a window and moving the
    // frame.
    FrameWatch watch;
    ASSERT_TRUE (watch.isOpen());

    // Made here rather than through the manager, which holds one of each: all of a batch
    // stay open, for one idle wait.
    const std::pair<const char*, std::function<std::unique_ptr<juce::Component>()>> batches[] = {
        { "About", []
          { return std::make_unique<AboutWindow>(); } },
        { "Auto Populate", [this]
          { return std::make_unique<AutoPopToolWindow> (editor); } },
        { "Device Setup", [this]
          { return std::make_unique<DeviceManagerWindow> (&manager()); } },
    };

    constexpr int openings = 15;

    // JUCE's bounds for the window, its peer's and its component's, in the server's pixels.
    const auto juceHas = [] (juce::Component& w, const FrameWatch::Client& server)
    {
        const auto& displays = juce::Desktop::getInstance().getDisplays();
        return displays.logicalToPhysical (w.getPeer()->getBounds()) == areaOf (server)
               && displays.logicalToPhysical (w.getScreenBounds()) == areaOf (server);
    };

    const auto describe = [] (juce::Component& w, const FrameWatch::Client& server)
    {
        return "JUCE has " + w.getPeer()->getBounds().toString() + ", the server "
               + areaOf (server).toString();
    };

    for (auto& [tool, make] : batches)
    {
        struct Opened
        {
            juce::String name;
            juce::Component* window;
            FrameWatch::Client placed;
        };

        std::vector<std::unique_ptr<juce::Component>> windows;
        std::vector<Opened> opened;

        {
            DisplayLoad load;
            ASSERT_TRUE (load.isRunning());

            for (int opening = 1; opening <= openings; ++opening)
            {
                // An editor window among them, placed by the manager as the application does.
                const auto isEditor = opening == openings / 2;
                const auto name = juce::String (isEditor ? "editor" : tool) + ", opening " + juce::String (opening);
                SCOPED_TRACE (name);

                if (isEditor)
                    manager().newWindow();

                auto* w = isEditor ? &window (manager().getNumWindows() - 1) : windows.emplace_back (make()).get();
                ASSERT_NE (w->getPeer(), nullptr);
                const auto id = nativeIdOf (*w);

                ASSERT_TRUE (pumpUntil ([&]
                                        { return watch.clientOf (id).viewable; }))
                    << "the window manager mapped no window";

                // Read from now on, JUCE's bounds are right: it is given the time to read them.
                pumpUntil ([&]
                           { return juceHas (*w, watch.clientOf (id)); },
                           2000);
                const auto placed = watch.clientOf (id);
                EXPECT_TRUE (juceHas (*w, placed)) << describe (*w, placed);
                opened.push_back ({ name, w, placed });
            }
        }

        pump (3500);

        for (auto& o : opened)
            o.window->repaint();

        pump (300);

        for (auto& o : opened)
        {
            SCOPED_TRACE (o.name + ", repainted");
            const auto now = watch.clientOf (nativeIdOf (*o.window));
            EXPECT_TRUE (now.x == o.placed.x && now.y == o.placed.y)
                << "moved from " << o.placed.x << "," << o.placed.y << " to " << now.x << "," << now.y;
            EXPECT_TRUE (juceHas (*o.window, now)) << describe (*o.window, now);
        }
    }
}

TEST_F (ToolWindowsTest, AutoPopulateClosesOnEscapeAndCloseButtonAndReopensFresh)
{
    for (auto& g : gestures)
    {
        SCOPED_TRACE (g.name);
        manager().showAutoPopTool();
        ASSERT_NE (toolView(), nullptr);
        toolView()->scaleCheckBox->setToggleState (true, juce::dontSendNotification);

        // Keys reach the window that has the focus.
        ASSERT_TRUE (activate (*manager().getAutoPopToolWindow()));
        g.perform (*manager().getAutoPopToolWindow()->getPeer());
        pump();

        if (! g.closes)
        {
            ASSERT_NE (manager().getAutoPopToolWindow(), nullptr);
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
    ASSERT_TRUE (activate (*editor));
    manager().showAutoPopTool();
    auto* tool = manager().getAutoPopToolWindow();
    ASSERT_NE (toolView(), nullptr);

    // Asked for again while open, the same tool comes to the front.
    manager().newWindow();
    auto* second = &window (1);
    ASSERT_TRUE (activate (*second));
    manager().showAutoPopTool();
    EXPECT_EQ (manager().getAutoPopToolWindow(), tool);

    const auto secondBefore = second->getProgramData().getPadBank (0)->getUnchecked (0)->getParam (PadParam::note);
    auto& view = *toolView();
    view.scaleCheckBox->setToggleState (true, juce::dontSendNotification);
    view.startNoteCombo->setSelectedId (61, juce::sendNotificationAsync);
    pump();
    view.applyBankAButton->triggerClick();
    pump (50);

    EXPECT_EQ (editor->getProgramData().getPadBank (0)->getUnchecked (0)->getParam (PadParam::note), 60);
    EXPECT_EQ (second->getProgramData().getPadBank (0)->getUnchecked (0)->getParam (PadParam::note), secondBefore);
}

TEST_F (ToolWindowsTest, AboutShowsTheWholePictureAboveTheOtherWindows)
{
    manager().showAbout();
    auto* about = manager().getAboutWindow();
    ASSERT_NE (about, nullptr);
    pump (100);

    EXPECT_TRUE (about->isShowing());
    EXPECT_TRUE (about->isAlwaysOnTop());
    EXPECT_FALSE (about->isUsingNativeTitleBar());
    EXPECT_EQ (about->getWidth(), 484);
    EXPECT_EQ (about->getHeight(), 267);
    ASSERT_NE (about->getContentComponent(), nullptr);
    EXPECT_EQ (about->getContentComponent()->getBounds(), about->getLocalBounds());

    // What the about shows at its corners is the picture's own corner, over white.
    const auto picture = juce::ImageCache::getFromMemory (BinaryData::about_picture_png, BinaryData::about_picture_pngSize);
    const auto shot = about->createComponentSnapshot (about->getLocalBounds(), true, 1.0f);
    ASSERT_EQ (shot.getWidth(), 484);
    ASSERT_EQ (shot.getHeight(), 267);

    for (auto corner : { juce::Point<int> (0, 0), { 483, 0 }, { 0, 266 }, { 483, 266 } })
    {
        const auto expected = juce::Colours::white.overlaidWith (picture.getPixelAt (corner.x, corner.y));
        const auto actual = shot.getPixelAt (corner.x, corner.y);
        EXPECT_EQ (actual.getARGB(), expected.getARGB()) << "corner " << corner.toString();
    }

    // A second About command leaves the open box alone.
    manager().showAbout();
    EXPECT_EQ (manager().getAboutWindow(), about);
}

TEST_F (ToolWindowsTest, AboutClosesOnAClickOnThePictureNotOnItsLabels)
{
    manager().showAbout();
    auto* about = manager().getAboutWindow();
    ASSERT_NE (about, nullptr);
    pump (100);

    clickAt (*about, { 60.0f, 257.0f }); // the version label
    clickAt (*about, { 400.0f, 256.0f }); // the empty label
    pump();
    ASSERT_EQ (manager().getAboutWindow(), about);

    clickAt (*about, { 242.0f, 120.0f });
    pump();
    EXPECT_EQ (manager().getAboutWindow(), nullptr);

    manager().showAbout();
    EXPECT_NE (manager().getAboutWindow(), nullptr);
    manager().closeAbout();
    EXPECT_EQ (manager().getAboutWindow(), nullptr);
}
TEST_F (ToolWindowsTest, EveryWindowCarriesTheProgramIcon)
{
    // The installed picture: a red body with rounded corners round a charcoal face.
    const auto icon = ProgramIcon::get();
    ASSERT_EQ (icon.getWidth(), ProgramIcon::size);
    EXPECT_EQ (icon.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (icon.getPixelAt (4, 32).getARGB(), 0xffc1272d);
    EXPECT_EQ (icon.getPixelAt (32, 32).getARGB(), 0xff2c2c2c);

    std::vector<juce::uint32> expected { (juce::uint32) icon.getWidth(), (juce::uint32) icon.getHeight() };

    for (int y = 0; y < icon.getHeight(); ++y)
        for (int x = 0; x < icon.getWidth(); ++x)
            expected.push_back (icon.getPixelAt (x, y).getARGB());

    manager().showAutoPopTool();
    manager().showDeviceManager();
    manager().showAbout();

    const std::pair<const char*, juce::Component*> windows[] = {
        { "editor", editor },
        { "Auto Populate", manager().getAutoPopToolWindow() },
        { "Device Setup", manager().getDeviceManagerWindow() },
        { "About", manager().getAboutWindow() },
    };

    for (auto [name, window] : windows)
    {
        ASSERT_NE (window, nullptr) << name;
        EXPECT_TRUE (nativeIcon (*window) == expected) << name;
    }
}
} // namespace
