/*
 * Turns the X server's notices about the root window's children into a record of frames and of the
 * client each one holds. The constructor asks for those notices, read() drains them into the two
 * maps, and frameOf() looks only at the maps, so its answer is as fresh as the last read().
 * clientOf() asks the server directly instead, and withdrawFromSupported() rewrites a property of
 * the root window.
 */
#include "FrameWatch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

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
        // The server must have taken in the selection before the constructor returns, or windows
        // other programs create right afterwards could go unreported.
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

    // The round trip brings the events sent so far into the queue, so the loop below leaves none
    // of them unread.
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
                // A client given back to the root is noted with the root as its parent; the root
                // is no key in frames, so frameOf() then returns null.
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

                // A frame created at 0, 0, moved to 15, 60 while unmapped, then mapped and moved
                // to 30, 75 ends with 15, 60 and 30, 75 in mappedAt.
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

FrameWatch::Client FrameWatch::clientOf (unsigned long clientWindow) const
{
    auto* display = connection->display;
    XWindowAttributes attributes;
    Window child;
    Client client;

    // The attributes give a position relative to the parent, which is the frame once there is one,
    // so the client's own corner is translated to the root. If a step fails, viewable stays false
    // and the size 0.
    if (display != nullptr
        && XGetWindowAttributes (display, clientWindow, &attributes)
        && XTranslateCoordinates (display, clientWindow, attributes.root, 0, 0, &client.x, &client.y, &child))
    {
        client.viewable = attributes.map_state == IsViewable;
        client.width = attributes.width;
        client.height = attributes.height;
    }

    return client;
}

bool FrameWatch::withdrawFromSupported (const char* request)
{
    auto* display = connection->display;

    if (display == nullptr)
        return false;

    const auto root = DefaultRootWindow (display);
    const auto supported = XInternAtom (display, "_NET_SUPPORTED", False);
    const auto withdrawn = XInternAtom (display, request, False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;

    if (XGetWindowProperty (display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &remaining, &data) != Success
        || data == nullptr || format != 32)
        return false;

    // Xlib hands over items of format 32 as longs, the size of an Atom, whatever the width of a
    // long.
    std::vector<Atom> atoms (reinterpret_cast<Atom*> (data), reinterpret_cast<Atom*> (data) + count);
    XFree (data);
    const auto listed = std::find (atoms.begin(), atoms.end(), withdrawn) != atoms.end();
    atoms.erase (std::remove (atoms.begin(), atoms.end(), withdrawn), atoms.end());

    XChangeProperty (display, root, supported, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*> (atoms.data()), (int) atoms.size());
    XSync (display, False);
    return listed;
}
