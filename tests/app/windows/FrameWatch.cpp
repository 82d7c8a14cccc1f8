#include "FrameWatch.h"

#include <X11/Xlib.h>

struct FrameWatch::Connection
{
    Display* display = XOpenDisplay (nullptr);

    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }
};

FrameWatch::FrameWatch()
    : connection (std::make_unique<Connection>())
{
    if (auto* display = connection->display)
    {
        // The window manager's frames are children of the root: their creation,
        // mapping and moves all show here, and so does the reparenting of a client.
        XSelectInput (display, DefaultRootWindow (display), SubstructureNotifyMask);
        XSync (display, False);
    }
}

FrameWatch::~FrameWatch() = default;

bool FrameWatch::isOpen() const
{
    return connection->display != nullptr;
}

void FrameWatch::read()
{
    auto* display = connection->display;

    if (display == nullptr)
        return;

    XSync (display, False);

    while (XPending (display) > 0)
    {
        XEvent event;
        XNextEvent (display, &event);

        switch (event.type)
        {
            case CreateNotify:
            {
                auto& frame = frames[event.xcreatewindow.window];
                frame.id = event.xcreatewindow.window;
                frame.place = { event.xcreatewindow.x, event.xcreatewindow.y };
                break;
            }
            case ReparentNotify:
                framing[event.xreparent.window] = event.xreparent.parent;
                break;
            case MapNotify:
            {
                auto& frame = frames[event.xmap.window];
                frame.mapped = true;
                frame.mappedAt.push_back (frame.place);
                break;
            }
            case UnmapNotify:
                frames[event.xunmap.window].mapped = false;
                break;
            case ConfigureNotify:
            {
                // A restacking repeats the place; only a new one counts as a move.
                auto& frame = frames[event.xconfigure.window];
                const Place place { event.xconfigure.x, event.xconfigure.y };

                if (frame.mapped && (place.x != frame.place.x || place.y != frame.place.y))
                    frame.mappedAt.push_back (place);

                frame.place = place;
                break;
            }
            default:
                break;
        }
    }
}

const FrameWatch::Frame* FrameWatch::frameOf (unsigned long clientWindow) const
{
    const auto found = framing.find (clientWindow);

    if (found == framing.end())
        return nullptr;

    const auto frame = frames.find (found->second);
    return frame == frames.end() ? nullptr : &frame->second;
}
