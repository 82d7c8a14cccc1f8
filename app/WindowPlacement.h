#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Centres a window with a native title bar on the screen, and puts it back there
// once the window manager has framed it, if that shifted it.
//
// JUCE's X11 windows are placed by their client area but moved by their frame,
// whose size JUCE learns from the window manager only once it has framed the
// window. A window placed before then has its frame put at the point meant for its
// client area, which lands a title bar lower and a border to the right. JUCE tells
// nobody when it learns the frame, so it is looked for.
class WindowPlacement : private juce::Timer
{
public:
    WindowPlacement() = default;
    ~WindowPlacement() override;

    // juce::Component::centreWithSize, for a window on the desktop.
    void centreWithSize (juce::Component& window, int width, int height);

private:
    void timerCallback() override;

    juce::Component::SafePointer<juce::Component> watched;
    juce::Rectangle<int> placed;
    juce::uint32 giveUpAt = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowPlacement)
};
