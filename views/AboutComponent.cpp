/*
 * Shows a cached picture in a fixed 484 by 267 view, with one label for the version text and one
 * left blank. The constructor creates both labels before setSize(), because the size change runs
 * resized(), which dereferences them.
 */
#include "views/AboutComponent.h"

#include "app/TavloEditorApplication.h"

#include <BinaryData.h>

namespace
{
juce::String applicationVersion()
{
    if (auto* app = getApp())
        return app->getApplicationVersion();

    // Without an application object the label still gets a version, the one compiled into the
    // program.
    return JUCE_APPLICATION_VERSION_STRING;
}

std::unique_ptr<juce::Label> makeLabel (juce::Component& parent, const juce::String& text)
{
    auto label = std::make_unique<juce::Label> ("new label", text);
    // The parent shows the label but does not own it; the returned pointer does.
    parent.addAndMakeVisible (*label);
    label->setFont (juce::Font (15.0f, juce::Font::plain));
    label->setJustificationType (juce::Justification::centredLeft);
    label->setEditable (false, false, false);

    // The picture is white whatever the default look is, so the text is always black.
    label->setColour (juce::Label::textColourId, juce::Colours::black);
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    return label;
}
} // namespace

AboutComponent::AboutComponent()
{
    versionLabel = makeLabel (*this, TRANS ("Software Version: ") + applicationVersion());
    emptyLabel = makeLabel (*this, {});
    aboutImage = juce::ImageCache::getFromMemory (BinaryData::about_picture_png, BinaryData::about_picture_pngSize);
    setSize (484, 267);
}

AboutComponent::~AboutComponent()
{
    versionLabel.reset();
    emptyLabel.reset();
}

void AboutComponent::mouseUp (const juce::MouseEvent&)
{
    // Deletes the window and this view with it: touch nothing afterwards.
    if (auto* app = getApp())
        app->windowManager.closeAbout();
}

void AboutComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::white);
    g.setColour (juce::Colours::black);
    // The whole picture is stretched or shrunk to the view, whatever its own pixel size.
    g.drawImage (aboutImage, 0, 0, 484, 267, 0, 0, aboutImage.getWidth(), aboutImage.getHeight());
}

void AboutComponent::resized()
{
    versionLabel->setBounds (2, 249, 190, 16);
    emptyLabel->setBounds (312, 248, 168, 16);
}
