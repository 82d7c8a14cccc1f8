#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The About box's content: the software version over the maker's picture. A click
// on the picture closes the About window.
class AboutComponent : public juce::Component
{
public:
    AboutComponent();
    ~AboutComponent() override;

    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    std::unique_ptr<juce::Label> versionLabel;
    std::unique_ptr<juce::Label> emptyLabel;

private:
    juce::Image aboutImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
};
