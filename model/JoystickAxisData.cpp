/*
 * Holds an axis's message type in a stored encoding and translates it at the edges. setParam and
 * getParam map between the display ids and the stored values, and the byte methods go through
 * them, shifting by one to reach the device form, so the mapping lives in one place. The two CC
 * numbers pass through unchanged.
 */
#include "model/JoystickAxisData.h"

#include "model/ProgramParams.h"

void JoystickAxisData::setParam (int param, juce::uint8 value)
{
    switch (param)
    {
        case JoystickParam::messageType:
            switch (value)
            {
                case JoystickMessageType::pitchbend:
                    messageType = storedPitchbend;
                    break;
                case JoystickMessageType::singleCc:
                    messageType = storedSingleCc;
                    break;
                case JoystickMessageType::dualCc:
                    messageType = storedDualCc;
                    break;
                default:
                    break;
            }
            break;

        case JoystickParam::secondCc:
            secondCc = value;
            break;
        case JoystickParam::firstCc:
            firstCc = value;
            break;
        default:
            break;
    }
}

int JoystickAxisData::getParam (int param) const
{
    switch (param)
    {
        case JoystickParam::messageType:
            switch (messageType)
            {
                case storedPitchbend:
                    return JoystickMessageType::pitchbend;
                case storedSingleCc:
                    return JoystickMessageType::singleCc;
                // Only dual CC gets here, because setParam writes no stored value but the three
                // named ones.
                default:
                    return JoystickMessageType::dualCc;
            }

        case JoystickParam::secondCc:
            return secondCc;
        case JoystickParam::firstCc:
            return firstCc;
        default:
            return 0;
    }
}

juce::Array<unsigned char> JoystickAxisData::getBytes() const
{
    // The device counts the message type from 0 in display order.
    return { static_cast<unsigned char> (getParam (JoystickParam::messageType) - 1),
             static_cast<unsigned char> (firstCc),
             static_cast<unsigned char> (secondCc) };
}

// Type byte 2 becomes display 3 and is stored as 1. Byte 255 wraps to 0 in the cast, which
// setParam ignores. An empty array reads as zeros, giving pitchbend with both CCs 0.
void JoystickAxisData::setFromBytes (const juce::Array<unsigned char>& bytes)
{
    // The inverse of getBytes; a type byte outside the device range keeps the type.
    setParam (JoystickParam::messageType, static_cast<juce::uint8> (bytes[0] + 1));
    firstCc = bytes[1];
    secondCc = bytes[2];
}
