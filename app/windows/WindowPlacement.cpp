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
        x->xSendEvent (display, x->xDefaultRootWindow (display), False,
                       SubstructureRedirectMask | SubstructureNotifyMask, reinterpret_cast<XEvent*> (&message));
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

    if (! frame)
        frame = frameOfAnotherWindow (*peer);

    window.centreWithSize (width, height);

    if (! frame)
        return;

    // A window that names its own place has its frame's corner put there (north-west
    // gravity), so the corner goes where it holds the client area where JUCE has it.
    const auto client = juce::Desktop::getInstance().getDisplays().logicalToPhysical (window.getScreenBounds());
    ScopedXLock lock;
    X11Symbols::getInstance()->xMoveResizeWindow (juce::XWindowSystem::getInstance()->getDisplay(), handle,
                                                  client.getX() - frame->getLeft(), client.getY() - frame->getTop(),
                                                  (unsigned int) client.getWidth(), (unsigned int) client.getHeight());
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
    }

    window.setVisible (true);
}
} // namespace WindowPlacement
