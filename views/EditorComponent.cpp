#include "views/EditorComponent.h"

#include <BinaryData.h>

namespace
{
// JUCE falls back to a fresh V4 when the default look-and-feel dies, which
// would change how every plain component draws. So when a panel whose
// look-and-feel is the default goes, the default passes to the newest panel
// still alive, or back to what was the default before any panel existed.
struct DefaultLookHandOver
{
    juce::Array<EditorComponent*> livePanels; // in construction order
    juce::WeakReference<juce::LookAndFeel> defaultBeforePanels;

    void panelCreated (EditorComponent& panel)
    {
        if (livePanels.isEmpty())
            defaultBeforePanels = &juce::LookAndFeel::getDefaultLookAndFeel();

        livePanels.add (&panel);
        juce::LookAndFeel::setDefaultLookAndFeel (&panel.lookAndFeel);
    }

    void panelGoing (EditorComponent& panel)
    {
        livePanels.removeFirstMatchingValue (&panel);

        if (&juce::LookAndFeel::getDefaultLookAndFeel() == &panel.lookAndFeel)
        {
            if (auto* newest = livePanels.getLast())
                juce::LookAndFeel::setDefaultLookAndFeel (&newest->lookAndFeel);
            else
                juce::LookAndFeel::setDefaultLookAndFeel (defaultBeforePanels.get());
        }

        // Holding no reference while no panel lives lets the application's
        // look-and-feel go without JUCE's dangling-reference assertion.
        if (livePanels.isEmpty())
            defaultBeforePanels = nullptr;
    }
};

DefaultLookHandOver& handOver()
{
    static DefaultLookHandOver instance;
    return instance;
}

juce::Image loadImage (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

EditorComponent::EditorComponent()
{
    handOver().panelCreated (*this);

    backgroundImage = loadImage (BinaryData::editor_body_png, BinaryData::editor_body_pngSize);
    padBankBImage = loadImage (BinaryData::pad_bank_b_frame_png, BinaryData::pad_bank_b_frame_pngSize);
    padBankAImage = loadImage (BinaryData::pad_bank_a_frame_png, BinaryData::pad_bank_a_frame_pngSize);

    keybedComponent = std::make_unique<KeybedComponent>();
    joystickComponent = std::make_unique<JoystickComponent>();
    padBankA = std::make_unique<PadBankComponent> ("BANK A", &padBankAImage);
    padBankB = std::make_unique<PadBankComponent> ("BANK B", &padBankBImage);
    padBankA->setName ("Pad Bank A");
    padBankB->setName ("Pad Bank B");
    arpComponent = std::make_unique<ArpComponent>();
    hardwareControlsComponent = std::make_unique<HardwareControlsComponent>();
    knobBankComponent = std::make_unique<KnobBankComponent>();
    chanSelectionComponent = std::make_unique<ChanSelectionComponent>();

    // Back to front.
    addAndMakeVisible (*joystickComponent);
    addAndMakeVisible (*keybedComponent);
    addAndMakeVisible (*padBankA);
    addAndMakeVisible (*padBankB);
    addAndMakeVisible (*arpComponent);
    addAndMakeVisible (*hardwareControlsComponent);
    addAndMakeVisible (*knobBankComponent);
    addAndMakeVisible (*chanSelectionComponent);

    setSize (1200, 750);

    // The backdrop covers the panel whole: what lies behind needs no painting.
    setOpaque (true);
}

EditorComponent::~EditorComponent()
{
    handOver().panelGoing (*this);

    // The banks borrow the frame images, so every panel goes before them.
    padBankA.reset();
    padBankB.reset();
    arpComponent.reset();
    keybedComponent.reset();
    hardwareControlsComponent.reset();
    joystickComponent.reset();
    knobBankComponent.reset();
    chanSelectionComponent.reset();
}

void EditorComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.drawImage (backgroundImage, 0, 0, proportionOfWidth (1.0f), proportionOfHeight (1.0f), 0, 0, backgroundImage.getWidth(), backgroundImage.getHeight(), false);
}

void EditorComponent::resized()
{
    // Fixed places on the body, whatever the panel's own size.
    padBankA->setTopLeftPosition (220, 110);
    padBankB->setTopLeftPosition (220, 385);
    knobBankComponent->setTopLeftPosition (730, 110);
    keybedComponent->setTopLeftPosition (730, 440);
    arpComponent->setTopLeftPosition (730, 546);
    joystickComponent->setTopLeftPosition (50, 102);
    hardwareControlsComponent->setTopLeftPosition (50, 387);
    chanSelectionComponent->setTopLeftPosition (220, 650);
}
