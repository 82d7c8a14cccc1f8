/*
 * Builds a panel of nine image buttons over a frame picture and paints four captions above the
 * button rows. Each button comes from makeButton with one of three image sets, and the
 * constructor's creation order fixes the child order. setSize comes after the buttons exist
 * because it triggers resized, which dereferences all nine of them.
 */
#include "views/HardwareControlsComponent.h"

#include <BinaryData.h>

namespace
{
// Each pointer travels with its byte count, since a plain pointer to embedded image data carries
// no length for the decoder.
struct ImageTriple
{
    const char* normal;
    int normalSize;
    const char* over;
    int overSize;
    const char* down;
    int downSize;
};

const ImageTriple sendImages { BinaryData::send_normal_png, BinaryData::send_normal_pngSize, BinaryData::send_over_png, BinaryData::send_over_pngSize, BinaryData::send_down_png, BinaryData::send_down_pngSize };

const ImageTriple sendToRamImages { BinaryData::send_to_ram_normal_png, BinaryData::send_to_ram_normal_pngSize, BinaryData::send_to_ram_over_png, BinaryData::send_to_ram_over_pngSize, BinaryData::send_to_ram_down_png, BinaryData::send_to_ram_down_pngSize };

const ImageTriple getImages { BinaryData::get_normal_png, BinaryData::get_normal_pngSize, BinaryData::get_over_png, BinaryData::get_over_pngSize, BinaryData::get_down_png, BinaryData::get_down_pngSize };

// Parents the button first, then hands ownership to the caller. JUCE's child list holds a plain
// pointer only, so the result must be stored for the button to stay on the panel.
std::unique_ptr<juce::ImageButton> makeButton (juce::Component& owner, const ImageTriple& images)
{
    auto button = std::make_unique<juce::ImageButton> ("new button");
    owner.addAndMakeVisible (*button);

    const auto transparent = juce::Colour (0x00000000);
    // The three leading flags leave the button's size alone, scale the images to it and keep their
    // proportions, so the bounds given in resized decide. The transparent overlays leave the
    // pictures untinted.
    button->setImages (false, true, true, juce::ImageCache::getFromMemory (images.normal, images.normalSize), 1.0f, transparent, juce::ImageCache::getFromMemory (images.over, images.overSize), 1.0f, transparent, juce::ImageCache::getFromMemory (images.down, images.downSize), 1.0f, transparent, 0.0f);
    return button;
}
} // namespace

HardwareControlsComponent::HardwareControlsComponent()
{
    // Creation order gives child indexes 0 to 3 to SEND, 4 to SEND TO RAM and 5 to 8 to GET;
    // reordering these lines would renumber them for code that walks the children.
    sendButton1 = makeButton (*this, sendImages);
    sendButton2 = makeButton (*this, sendImages);
    sendButton3 = makeButton (*this, sendImages);
    sendButton4 = makeButton (*this, sendImages);
    sendToRamButton = makeButton (*this, sendToRamImages);
    getButton1 = makeButton (*this, getImages);
    getButton2 = makeButton (*this, getImages);
    getButton3 = makeButton (*this, getImages);
    getButton4 = makeButton (*this, getImages);

    backgroundImage = juce::ImageCache::getFromMemory (BinaryData::transfer_frame_png, BinaryData::transfer_frame_pngSize);

    setSize (151, 260);
}

HardwareControlsComponent::~HardwareControlsComponent()
{
    sendButton1.reset();
    sendButton2.reset();
    sendButton3.reset();
    sendButton4.reset();
    sendToRamButton.reset();
    getButton1.reset();
    getButton2.reset();
    getButton3.reset();
    getButton4.reset();
    backgroundImage = {};
}

void HardwareControlsComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.drawImage (backgroundImage, { 0.0f, 3.0f, 151.0f, 257.0f }, juce::RectanglePlacement::centred, false);

    struct Caption
    {
        const char* text;
        int y;
    };

    static const Caption captions[] = { { "PROGRAM 1", 0 }, { "PROGRAM 2", 53 }, { "PROGRAM 3", 108 }, { "PROGRAM 4", 161 } };

    for (const auto& caption : captions)
    {
        g.setColour (juce::Colours::azure);
        g.setFont (juce::Font (15.0f, juce::Font::plain));
        g.drawText (TRANS (caption.text), juce::Rectangle<int> (38, caption.y, 76, 12), juce::Justification::centred, true);
    }
}

void HardwareControlsComponent::resized()
{
    // SEND and GET of one program share a y: SEND ends at x 77 and GET starts at 80, leaving a gap
    // of 3.
    sendButton1->setBounds (14, 20, 63, 24);
    sendButton2->setBounds (14, 76, 63, 24);
    sendButton3->setBounds (14, 129, 63, 24);
    sendButton4->setBounds (14, 184, 63, 24);
    sendToRamButton->setBounds (17, 223, 120, 30);
    getButton1->setBounds (80, 20, 57, 24);
    getButton2->setBounds (80, 76, 57, 24);
    getButton3->setBounds (80, 129, 57, 24);
    getButton4->setBounds (80, 184, 57, 24);
}
