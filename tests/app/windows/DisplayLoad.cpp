#include "DisplayLoad.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <random>
#include <vector>

struct DisplayLoad::Connection
{
    Display* display = XOpenDisplay (nullptr);
    std::vector<Window> windows;

    ~Connection()
    {
        if (display == nullptr)
            return;

        for (auto w : windows)
            XDestroyWindow (display, w);

        XCloseDisplay (display);
    }
};

namespace
{
constexpr int numWindows = 8, width = 120, height = 90;

// Small paints keep the server busy, so that the many round trips the window manager makes
// while it frames a window take longer; they send no other program any event.
constexpr int paintsPerBurst = 1000, burstIntervalMs = 2;

// Every program hears of each move of a window on the screen, and JUCE answers each with
// a few round trips per window it has: requests to the window manager are spaced out.
constexpr int actionIntervalMs = 20;

// Right of every window the tests place, and clear of the centre of a 1920-wide screen.
constexpr int stripLeft = 1400;

void setAtom (Display* display, Window window, const char* property, const char* value)
{
    auto atom = XInternAtom (display, value, False);
    XChangeProperty (display, window, XInternAtom (display, property, False), XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*> (&atom), 1);
}

Window makeWindow (Display* display, int x, int y)
{
    const auto screen = DefaultScreen (display);
    const auto window = XCreateSimpleWindow (display, RootWindow (display, screen), x, y, width, height, 0, BlackPixel (display, screen), WhitePixel (display, screen));

    // A window that takes no input is never given the focus, which the window tests
    // beside this one rely on.
    XWMHints hints {};
    hints.flags = InputHint;
    hints.input = False;
    XSetWMHints (display, window, &hints);

    XSizeHints size {};
    size.flags = USPosition | USSize;
    size.x = x;
    size.y = y;
    size.width = width;
    size.height = height;
    XSetWMNormalHints (display, window, &size);

    setAtom (display, window, "_NET_WM_STATE", "_NET_WM_STATE_BELOW");
    XStoreName (display, window, "display load");
    XSelectInput (display, window, StructureNotifyMask);
    return window;
}

// Waits a while for the window manager to have done what was asked of it, so that what
// is asked never piles up ahead of what the tests ask: the load widens the window
// manager's gaps, it must not stall it.
void waitFor (Display* display, Window window, int eventType)
{
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds (200);

    while (std::chrono::steady_clock::now() < giveUpAt)
    {
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);

            if (event.xany.window == window && event.type == eventType)
                return;
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
}
} // namespace

DisplayLoad::DisplayLoad()
    : connection (std::make_unique<Connection>())
{
    if (connection->display != nullptr)
        thread = std::thread ([this]
                              { run(); });
}

DisplayLoad::~DisplayLoad()
{
    stopping = true;

    if (thread.joinable())
        thread.join();
}

bool DisplayLoad::isRunning() const
{
    return connection->display != nullptr;
}

void DisplayLoad::run()
{
    auto* display = connection->display;
    const auto screen = DefaultScreen (display);
    const auto screenHeight = DisplayHeight (display, screen);
    std::minstd_rand random (7);
    std::uniform_int_distribution<int> across (stripLeft, stripLeft + 400), down (0, screenHeight - height);

    for (int i = 0; i < numWindows; ++i)
        connection->windows.push_back (makeWindow (display, across (random), down (random)));

    const auto gc = XCreateGC (display, RootWindow (display, screen), 0, nullptr);
    std::vector<bool> mapped (numWindows, false);

    auto nextAction = std::chrono::steady_clock::now();

    for (unsigned long step = 0; ! stopping; ++step)
    {
        if (std::chrono::steady_clock::now() >= nextAction)
        {
            nextAction = std::chrono::steady_clock::now() + std::chrono::milliseconds (actionIntervalMs);
            const auto i = (size_t) (step % numWindows);
            const auto window = connection->windows[i];

            if (! mapped[i])
            {
                XMapWindow (display, window);
                waitFor (display, window, MapNotify);
                mapped[i] = true;
            }
            else if (step % 3 == 0)
            {
                // Given back to the root once the window manager lets it go.
                XUnmapWindow (display, window);
                waitFor (display, window, ReparentNotify);
                mapped[i] = false;
            }
            else
            {
                XMoveWindow (display, window, across (random), down (random));
                waitFor (display, window, ConfigureNotify);
            }
        }

        for (int k = 0; k < paintsPerBurst; ++k)
        {
            const auto j = (size_t) random() % numWindows;

            if (! mapped[j])
                continue;

            XSetForeground (display, gc, (unsigned long) random() & 0xffffff);
            XFillRectangle (display, connection->windows[j], gc, (int) (random() % width), (int) (random() % height), width / 2, height / 2);
        }

        XSync (display, False);
        std::this_thread::sleep_for (std::chrono::milliseconds (burstIntervalMs));
    }

    XFreeGC (display, gc);
}
