// Declares JUCE's X11 layer (its display, atoms and Xlib entry points) and with it
// Xlib's macros, which clash with names elsewhere: this file alone is compiled so.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "app/windows/WindowPlacement.h"

#include <algorithm>

#if JUCE_LINUX || JUCE_BSD
namespace
{
using juce::X11Symbols;
using juce::XWindowSystemUtilities::Atoms;
using juce::XWindowSystemUtilities::GetXProperty;
using juce::XWindowSystemUtilities::ScopedXLock;
using Frame = juce::ComponentPeer::OptionalBorderSize;

// The answer comes within a millisecond or two; a window manager that gives none must
// not hold a window back for long.
constexpr juce::uint32 answerTimeoutMs = 250;

// Only a window manager that lists the request answers it: asking another would only wait.
bool windowManagerAnswers (::Display* display, Atom request)
{
    const auto supported = Atoms::getIfExists (display, "_NET_SUPPORTED");

    if (supported == None || request == None)
        return false;

    GetXProperty property (display, X11Symbols::getInstance()->xDefaultRootWindow (display), supported, 0, 4096, false, XA_ATOM);

    if (! property.success || property.actualFormat != 32)
        return false;

    const auto* atoms = juce::unalignedPointerCast<const Atom*> (property.data);
    return std::find (atoms, atoms + property.numItems, request) != atoms + property.numItems;
}

// The frame the window manager will give an unmapped window, in physical pixels: asked
// for, then read from the window, where the answer is written.
Frame askWindowManager (::Window window)
{
    auto* system = juce::XWindowSystem::getInstance();
    auto* display = system->getDisplay();
    const auto request = Atoms::getIfExists (display, "_NET_REQUEST_FRAME_EXTENTS");

    if (! windowManagerAnswers (display, request))
        return {};

    {
        XClientMessageEvent message {};
        message.type = ClientMessage;
        message.display = display;
        message.window = window;
        message.message_type = request;
        message.format = 32;

        ScopedXLock lock;
        auto* x = X11Symbols::getInstance();
        x->xSendEvent (display, x->xDefaultRootWindow (display), False, SubstructureRedirectMask | SubstructureNotifyMask, reinterpret_cast<XEvent*> (&message));
        x->xFlush (display);
    }

    for (const auto giveUpAt = juce::Time::getMillisecondCounter() + answerTimeoutMs;;)
    {
        if (auto frame = system->getBorderSize (window))
            return frame;

        if (juce::Time::getMillisecondCounter() > giveUpAt)
            return {};

        juce::Thread::sleep (1);
    }
}

// For a window manager that does not answer: the frame of another window with a title
// bar, as it decorates them alike.
Frame frameOfAnotherWindow (const juce::ComponentPeer& peer)
{
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
    {
        auto* other = juce::ComponentPeer::getPeer (i);

        if (other == &peer || (other->getStyleFlags() & juce::ComponentPeer::windowHasTitleBar) == 0)
            continue;

        if (auto frame = other->getFrameSizeIfPresent(); frame && ! frame->isEmpty())
            return Frame (frame->multipliedBy (other->getPlatformScaleFactor()));
    }

    return {};
}

// Where the frame must stand for the client area to be where JUCE has it: a window that
// names its own place has its frame's corner put there (north-west gravity).
void putFrameRoundClient (juce::Component& window, ::Window handle, const juce::BorderSize<int>& frame)
{
    const auto client = juce::Desktop::getInstance().getDisplays().logicalToPhysical (window.getScreenBounds());
    ScopedXLock lock;
    X11Symbols::getInstance()->xMoveResizeWindow (juce::XWindowSystem::getInstance()->getDisplay(), handle, client.getX() - frame.getLeft(), client.getY() - frame.getTop(), (unsigned int) client.getWidth(), (unsigned int) client.getHeight());
}

// A frame that stood in for the window manager's answer, kept for show's first paint,
// which sends JUCE's own bounds again and with them a frame JUCE does not know.
const juce::Identifier standInFrameProperty ("WindowPlacement.standInFrame");

void keepStandInFrame (juce::Component& window, const juce::BorderSize<int>& frame)
{
    window.getProperties().set (standInFrameProperty,
                                juce::Array<juce::var> { frame.getTop(), frame.getLeft(), frame.getBottom(), frame.getRight() });
}

Frame takeStandInFrame (juce::Component& window)
{
    const auto kept = window.getProperties()[standInFrameProperty];
    window.getProperties().remove (standInFrameProperty);

    if (auto* sides = kept.getArray(); sides != nullptr && sides->size() == 4)
        return Frame ({ (*sides)[0], (*sides)[1], (*sides)[2], (*sides)[3] });

    return {};
}

// A window as the server has it: whether it is on the screen (it and its frame mapped),
// and its client area in root coordinates, in physical pixels.
struct OnServer
{
    bool viewable = false;
    juce::Rectangle<int> bounds;
};

OnServer onServer (::Window window)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    auto* x = X11Symbols::getInstance();
    ScopedXLock lock;
    XWindowAttributes attributes {};
    ::Window child = None;
    int rootX = 0, rootY = 0;

    if (! x->xGetWindowAttributes (display, window, &attributes)
        || ! x->xTranslateCoordinates (display, window, attributes.root, 0, 0, &rootX, &rootY, &child))
        return {};

    return { attributes.map_state == IsViewable, { rootX, rootY, attributes.width, attributes.height } };
}

// JUCE reads a window's bounds and frame afresh whenever it hears that the window was
// configured. Sent with no event mask, the notice goes to this program alone, and
// nothing is asked of the server or the window manager: the window stays where it is.
void askJuceToReadAgain (::Window window, juce::Rectangle<int> bounds)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    XConfigureEvent notice {};
    notice.type = ConfigureNotify;
    notice.display = display;
    notice.event = window;
    notice.window = window;
    notice.x = bounds.getX();
    notice.y = bounds.getY();
    notice.width = bounds.getWidth();
    notice.height = bounds.getHeight();
    notice.above = None;

    ScopedXLock lock;
    auto* x = X11Symbols::getInstance();
    x->xSendEvent (display, window, False, NoEventMask, reinterpret_cast<XEvent*> (&notice));
    x->xFlush (display);
}

// JUCE handles X events when its connection brings news. A round trip made outside its
// handler takes in the events that came before the reply, and those wait, unseen,
// until something else comes: a window's exposure or its frame among them.
bool eventsWaiting()
{
    ScopedXLock lock;
    return X11Symbols::getInstance()->xEventsQueued (juce::XWindowSystem::getInstance()->getDisplay(), QueuedAlready) > 0;
}

// Brings JUCE to the events that wait, with a message of a kind it does not know, which
// it passes over. Nothing else is read: before the window manager has mapped the window,
// the server may not yet have the size JUCE asked for, and JUCE would take that up.
void wakeJuce (::Window window)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    XClientMessageEvent message {};
    message.type = ClientMessage;
    message.display = display;
    message.window = window;
    message.message_type = Atoms::getCreating (display, "TAVLO_EDITOR_WAKE");
    message.format = 32;

    ScopedXLock lock;
    auto* x = X11Symbols::getInstance();
    x->xSendEvent (display, window, False, NoEventMask, reinterpret_cast<XEvent*> (&message));
    x->xFlush (display);
}

// The window manager maps a window within milliseconds, a busy one within tens; one that
// never maps it must not have it watched for long.
constexpr int mapCheckIntervalMs = 10;
constexpr juce::uint32 mapTimeoutMs = 5000;

// JUCE reads a window's bounds each time it hears of it, and it hears of the reparenting
// while the window manager still has the frame where it made it, at the corner of the
// screen; a frame moved without moving anything inside it sends nothing more. What JUCE
// read then, it sends again when it paints after dropping its image (three idle
// seconds), and the window goes there. Once the window is on the screen, where the
// window manager has put it for good, JUCE is asked to read again until it has it where
// the server has it.
void adoptServerBoundsOnceMapped (juce::Component::SafePointer<juce::Component> window, juce::uint32 giveUpAt)
{
    auto* peer = window != nullptr ? window->getPeer() : nullptr;

    if (peer == nullptr || peer->getNativeHandle() == nullptr)
        return;

    const auto handle = (::Window) peer->getNativeHandle();
    const auto server = onServer (handle);
    // JUCE reads the frame with the bounds, and may have read before the window manager
    // had written it.
    const auto framed = (peer->getStyleFlags() & juce::ComponentPeer::windowHasTitleBar) == 0
                        || static_cast<bool> (peer->getFrameSizeIfPresent());
    // Compared as JUCE converts what it reads, so that a scale that does not divide evenly
    // still lets them agree.
    const auto agreed = server.viewable && framed
                        && juce::Desktop::getInstance().getDisplays().physicalToLogical (server.bounds) == peer->getBounds();

    if (server.viewable && ! agreed)
        askJuceToReadAgain (handle, server.bounds);
    else if (eventsWaiting())
        wakeJuce (handle);

    if (! agreed && juce::Time::getMillisecondCounter() < giveUpAt)
        juce::Timer::callAfterDelay (mapCheckIntervalMs, [window, giveUpAt]
                                     { adoptServerBoundsOnceMapped (window, giveUpAt); });
}
} // namespace
#endif

namespace WindowPlacement
{
void centreWithSize (juce::Component& window, int width, int height)
{
#if JUCE_LINUX || JUCE_BSD
    auto* peer = window.getPeer();

    // JUCE allows for a frame it knows, and a window without a title bar has none: no
    // other window's frame may stand in for it.
    if (peer == nullptr || peer->getNativeHandle() == nullptr || peer->getFrameSizeIfPresent()
        || (peer->getStyleFlags() & juce::ComponentPeer::windowHasTitleBar) == 0)
    {
        window.centreWithSize (width, height);
        return;
    }

    // Asked before the move, the frame is read by JUCE after it: JUCE then knows it, but
    // has moved the window by its client area.
    const auto handle = (::Window) peer->getNativeHandle();
    auto frame = askWindowManager (handle);
    const auto answered = static_cast<bool> (frame);

    if (! answered)
        frame = frameOfAnotherWindow (*peer);

    window.centreWithSize (width, height);

    if (! frame)
        return;

    putFrameRoundClient (window, handle, *frame);

    if (! answered)
        keepStandInFrame (window, *frame);
#else
    window.centreWithSize (width, height);
#endif
}

void show (juce::Component& window)
{
    if (auto* peer = window.getPeer())
    {
        peer->repaint (window.getLocalBounds());
        peer->performAnyPendingRepaintsNow();

#if JUCE_LINUX || JUCE_BSD
        if (auto frame = takeStandInFrame (window); frame && peer->getNativeHandle() != nullptr)
            putFrameRoundClient (window, (::Window) peer->getNativeHandle(), *frame);
#endif
    }

    window.setVisible (true);

#if JUCE_LINUX || JUCE_BSD
    adoptServerBoundsOnceMapped (&window, juce::Time::getMillisecondCounter() + mapTimeoutMs);
#endif
}
} // namespace WindowPlacement
