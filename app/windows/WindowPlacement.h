#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Centres a window with a native title bar on the screen before it is first shown, so
// that the window manager maps it where it stays.
//
// JUCE's X11 windows are placed by their client area but moved by their frame, whose
// size JUCE learns from the window manager only once it has framed the window: placed
// before then, a window has its frame put where its client area belongs, a title bar
// low. So the window manager is asked for the frame while the window is still unmapped
// (another framed window's stands in if it does not answer in time), and the frame is
// put where it holds the client area in the middle of the screen.
namespace WindowPlacement
{
// juce::Component::centreWithSize, for a window on the desktop that is not yet visible.
void centreWithSize (juce::Component& window, int width, int height);

// Shows a window on the desktop where it stands. JUCE sends a window's bounds again with
// its first paint, as it last read them from the server; read while the window manager
// was framing it, they can be the corner of the screen, and the mapped window goes
// there. Painted once before it is mapped, the window sends none.
//
// JUCE can still read them in that moment, and would send them with a paint after it has
// dropped the window's image (three idle seconds): so once the window manager has mapped
// the window, JUCE is made to read them again until it has them as the server does, and
// knows the frame.
// Nothing is asked of the server then, and the window does not move.
void show (juce::Component& window);
} // namespace WindowPlacement
