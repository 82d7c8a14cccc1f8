#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace PanelCombo
{
// Creates a combo box as the panels want it: added visible to its owner, text not
// editable, justified left, empty when nothing is selected, the items given ids
// from 1 (texts translated), and the listener registered.
std::unique_ptr<juce::ComboBox> create (juce::Component& owner,
                                        juce::ComboBox::Listener& listener,
                                        const juce::String& componentName,
                                        const juce::StringArray& items);

// Black background and white text, as every panel's combo boxes have.
void setColours (juce::ComboBox& combo);
} // namespace PanelCombo
