#pragma once

#include <juce_core/juce_core.h>

// The scales the Auto Populate tool can lay over a bank of pads. The numbers are
// fixed; the tool's scale combo box lists the same scales in another order.
enum class ScaleCode : int
{
    chromaticUp = 0,
    chromaticDown = 1,
    major = 2,
    minor = 3,
    phrygian = 4,
    melodicMinor = 5,
    harmonicMinor = 6,
    mixolydian = 7,
    lydian = 8,
    dorian = 9,
    locrian = 10
};

// The note of the pad at `index` for a start note and a scale code, in 8-bit
// arithmetic: a run that passes 0 or 255 wraps. A code that names no scale gives
// the start note.
juce::uint8 scaleNote (juce::uint8 start, juce::uint8 index, int code);

// The scale of an item id of the scale combo box; any other id (0 when nothing is
// selected) gives locrian.
ScaleCode scaleCodeForComboId (int comboId);
