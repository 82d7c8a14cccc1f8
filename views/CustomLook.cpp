#include "views/CustomLook.h"

namespace
{
// The framework's caret restarts its blink timer whenever its editor's text is set,
// focused or not. A window holds about a hundred number boxes, so showing a program
// would wake the timer thread a hundred times and leave a hundred timers ticking.
// This one blinks only while its editor has the keyboard focus.
class FocusedCaret : public juce::CaretComponent
{
public:
    explicit FocusedCaret (juce::Component* keyFocusOwner)
        : juce::CaretComponent (keyFocusOwner), owner (keyFocusOwner)
    {
        blink.onTick = [this]
        { setVisible (shouldShow() && ! isVisible()); };
    }

    void setCaretPosition (const juce::Rectangle<int>& characterArea) override
    {
        if (shouldShow())
            blink.startTimer (blinkMs);
        else
            blink.stopTimer();

        setVisible (shouldShow());
        setBounds (characterArea.withWidth (2));
    }

private:
    static constexpr int blinkMs = 380;

    struct Blink : juce::Timer
    {
        void timerCallback() override { onTick(); }
        std::function<void()> onTick;
    };

    bool shouldShow() const
    {
        return owner == nullptr
               || (owner->hasKeyboardFocus (false) && ! owner->isCurrentlyBlockedByAnotherModalComponent());
    }

    juce::Component* owner;
    Blink blink;
};
} // namespace

CustomLook::CustomLook() = default;

CustomLook::~CustomLook() = default;

void CustomLook::drawToggleButton (juce::Graphics& g,
                                   juce::ToggleButton& button,
                                   bool isMouseOverButton,
                                   bool isButtonDown)
{
    auto colour = button.findColour (juce::ToggleButton::textColourId);

    if (isMouseOverButton)
    {
        if (isButtonDown)
            colour = colour.brighter (0.4f);
        else
            colour = colour.getBrightness() > 0.5f ? colour.darker (0.1f) : colour.brighter (0.1f);
    }

    g.setColour (colour);
    g.drawRect (0, 0, button.getWidth(), button.getHeight(), 1);
}

static void fillBlackRounded (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colour (0xff000000));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 10.0f);
}

void CustomLook::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor&)
{
    fillBlackRounded (g, width, height);
}

void CustomLook::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&)
{
}

void CustomLook::drawComboBox (juce::Graphics& g,
                               int width,
                               int height,
                               bool,
                               int,
                               int,
                               int,
                               int,
                               juce::ComboBox&)
{
    fillBlackRounded (g, width, height);
}

void CustomLook::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The framework's one-pixel inset, on every side.
    label.setBounds (box.getLocalBounds().reduced (1));
    label.setFont (getComboBoxFont (box));
}

juce::CaretComponent* CustomLook::createCaretComponent (juce::Component* keyFocusOwner)
{
    return new FocusedCaret (keyFocusOwner);
}
