#include "views/CustomLook.h"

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
