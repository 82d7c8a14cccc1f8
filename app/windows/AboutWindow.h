#pragma once

#include "views/AboutComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The About box: the About view alone, centred, without title bar or border, above
// the other windows. A click closes it.
class AboutWindow : public juce::ResizableWindow
{
public:
    AboutWindow();
    ~AboutWindow() override;

    void mouseUp (const juce::MouseEvent& event) override;

    // Without a native title bar the window would draw a border over the picture's edges.
    juce::BorderSize<int> getBorderThickness() override;

private:
    // Every native window of this one carries the program's icon.
    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindowToAttachTo) override;

    AboutComponent aboutComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutWindow)
};
