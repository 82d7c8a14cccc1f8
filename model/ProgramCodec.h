#pragma once

#include <juce_core/juce_core.h>

// Validation and display conversion of a program payload. A position is the byte's
// offset in the framed message or the program file (0xF0 at 0): the payload
// occupies positions 8..115. Stateless; safe on any thread.

// The field type (0..22) of a payload position; std::exception outside 8..115.
int fieldTypeAtPosition (int position);

// Whether a device byte lies in the range of the field type; false for an unknown type.
bool isValidFieldValue (unsigned char value, int fieldType);

// Turns the 108 device bytes of a payload, in place, into the program values array:
// display form, except that entries 10 and 11 stay the two parts of the tempo.
void rawToDisplayValues (juce::Array<int>& values);
