#include "views/PanelCombo.h"

namespace PanelCombo
{
std::unique_ptr<juce::ComboBox> create (juce::Component& owner,
                                        juce::ComboBox::Listener& listener,
                                        const juce::String& componentName,
                                        const juce::StringArray& items)
{
    auto combo = std::make_unique<juce::ComboBox> (componentName);
    owner.addAndMakeVisible (*combo);
    combo->setEditableText (false);
    combo->setJustificationType (juce::Justification::centredLeft);
    combo->setTextWhenNothingSelected ({});
    combo->setTextWhenNoChoicesAvailable (TRANS ("(no choices)"));

    int id = 1;
    for (const auto& item : items)
        combo->addItem (TRANS (item), id++);

    combo->addListener (&listener);
    return combo;
}

void setColours (juce::ComboBox& combo)
{
    combo.setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);
    combo.setColour (juce::ComboBox::textColourId, juce::Colours::white);
}
} // namespace PanelCombo
