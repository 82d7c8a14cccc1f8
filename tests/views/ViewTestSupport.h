#pragma once

#include "views/NumberBox.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tavlo::test
{
// Records every value a number box reports, in order; stands in for the controller.
struct BoxRecorder : NumberBox::Listener
{
    struct Heard
    {
        NumberBox* box;
        double value;
    };

    void numberBoxChanged (NumberBox* box) override
    {
        heard.push_back ({ box, box->getValue() });

        if (onChange != nullptr)
            onChange (box);
    }

    std::vector<double> valuesFrom (const NumberBox& box) const
    {
        std::vector<double> values;
        for (auto& h : heard)
            if (h.box == &box)
                values.push_back (h.value);
        return values;
    }

    std::vector<Heard> heard;
    std::function<void (NumberBox*)> onChange;
};

// Counts the notifications a combo box delivers.
struct ComboRecorder : juce::ComboBox::Listener
{
    void comboBoxChanged (juce::ComboBox* box) override { selections.push_back (box->getSelectedId()); }

    std::vector<int> selections;
};

// Replaces the box's text by typing it key by key, as a user would. A user types
// only once the message loop has run, which settles the editor's pending updates
// (a text set by code is re-applied from the loop and would overwrite typing).
inline void typeInto (juce::TextEditor& editor, const juce::String& text)
{
    pump();
    editor.selectAll();
    for (auto c : text)
        editor.keyPressed (juce::KeyPress ((int) c, juce::ModifierKeys(), c));
}

// The text editor posts its return and focus-loss callbacks; pumping delivers them.
inline void pressReturn (juce::TextEditor& editor)
{
    editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pump();
}

inline void loseFocus (juce::TextEditor& editor)
{
    editor.focusLost (juce::Component::focusChangedDirectly);
    pump();
}

inline void commitTyped (NumberBox& box, const juce::String& text)
{
    typeInto (box, text);
    pressReturn (box);
}

struct Placed
{
    juce::Component* child;
    juce::Rectangle<int> bounds;
};

// Checks that the children are visible, at their bounds and in creation order.
inline void expectChildren (juce::Component& parent, std::initializer_list<Placed> children)
{
    int index = 0;
    for (auto& c : children)
    {
        EXPECT_EQ (c.child->getBounds(), c.bounds) << "child " << index;
        EXPECT_TRUE (c.child->isVisible()) << "child " << index;
        EXPECT_EQ (parent.getIndexOfChildComponent (c.child), index) << "creation order";
        ++index;
    }
}

// Both ends of the range are accepted and the values just beyond them refused.
inline void expectRange (NumberBox& box, int minimum, int maximum)
{
    for (auto accepted : { minimum, maximum })
    {
        box.setValue (accepted);
        EXPECT_EQ (box.getValue(), accepted);
    }

    for (auto refused : { minimum - 1, maximum + 1 })
    {
        box.setValue (refused);
        EXPECT_EQ (box.getValue(), maximum) << refused << " must be refused";
    }
}

inline juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}
} // namespace tavlo::test
