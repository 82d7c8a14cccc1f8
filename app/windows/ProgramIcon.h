#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The program's icon on its windows: the picture that the desktop entry installs,
// drawn from the same file.
namespace ProgramIcon
{
constexpr int size = 64;

juce::Image get();

// The icon belongs to the native window, which JUCE replaces now and then (for a
// native title bar, or to keep a window on top), so a window's createNewPeer gives
// each new one the icon. Returns the peer.
juce::ComponentPeer* giveTo (juce::ComponentPeer* peer);
} // namespace ProgramIcon
