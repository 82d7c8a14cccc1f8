/*
 * Keeps a knob's three numbers and moves them unchanged between parameter ids and device bytes.
 * Both ways in take single bytes, so the narrowing casts on the way out lose nothing.
 */
#include "model/KnobData.h"

#include "model/ProgramParams.h"

void KnobData::setParam (int param, juce::uint8 value)
{
    switch (param)
    {
        case KnobParam::cc:
            cc = value;
            break;
        case KnobParam::minValue:
            minValue = value;
            break;
        case KnobParam::maxValue:
            maxValue = value;
            break;
        default:
            break;
    }
}

juce::uint8 KnobData::getParam (int param) const
{
    switch (param)
    {
        case KnobParam::cc:
            return static_cast<juce::uint8> (cc);
        case KnobParam::minValue:
            return static_cast<juce::uint8> (minValue);
        case KnobParam::maxValue:
            return static_cast<juce::uint8> (maxValue);
        default:
            return 0;
    }
}

// The order CC, minimum, maximum is the payload order and must match setFromBytes.
juce::Array<unsigned char> KnobData::getBytes() const
{
    return { static_cast<unsigned char> (cc),
             static_cast<unsigned char> (minValue),
             static_cast<unsigned char> (maxValue) };
}

void KnobData::setFromBytes (const juce::Array<unsigned char>& bytes)
{
    // Index 0 to 2 mirrors getBytes; a missing byte reads as 0, so a short array clears the
    // remaining fields.
    cc = bytes[0];
    minValue = bytes[1];
    maxValue = bytes[2];
}
