#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace PanelCombo
{
// A combo box that remakes its text label only when what the label is made from
// changed: its look-and-feel or its text and highlight colours. A combo box otherwise
// remakes it twice for every look-and-feel change that passes through it, and each
// time costs two round trips to the X server while its window shows. Every new editor
// window changes the default look-and-feel, which passes through every open window,
// although the panels' boxes draw with their panel's own look and stay as they were.
std::unique_ptr<juce::ComboBox> makeBox (const juce::String& componentName);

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
