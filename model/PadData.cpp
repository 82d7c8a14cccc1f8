/*
 * Stores a pad's values as plain ints and converts them to and from four device bytes. The trigger
 * type is kept as a 0 or 1 flag, which is already the device form, so only setParam and getParam
 * translate it to the display ids.
 */
#include "model/PadData.h"

#include "model/ProgramParams.h"
#include "model/Truncation.h"

void PadData::setParam (int param, double value)
{
    switch (param)
    {
        case PadParam::note:
            note = truncateTowardZero (value);
            break;
        case PadParam::cc:
            cc = truncateTowardZero (value);
            break;
        case PadParam::programChange:
            programChange = truncateTowardZero (value);
            break;
        case PadParam::triggerType:
            // The comparison is exact and comes before any truncation: 2.0 gives toggle, while 2.5
            // or 1.0 gives momentary.
            isToggle = (value == static_cast<double> (PadTriggerType::toggle)) ? 1 : 0;
            break;
        default:
            break;
    }
}

int PadData::getParam (int param) const
{
    switch (param)
    {
        case PadParam::note:
            return note;
        case PadParam::cc:
            return cc;
        case PadParam::programChange:
            return programChange;
        case PadParam::triggerType:
            return isToggle != 0 ? PadTriggerType::toggle : PadTriggerType::momentary;
        default:
            return 0;
    }
}

juce::Array<unsigned char> PadData::getBytes() const
{
    // Program change goes before CC here, unlike in PadParam. The casts keep the low 8 bits, so a
    // note of 300 would leave as 44.
    return { static_cast<unsigned char> (note),
             static_cast<unsigned char> (programChange),
             static_cast<unsigned char> (cc),
             static_cast<unsigned char> (isToggle != 0 ? 1 : 0) };
}

void PadData::setFromBytes (const juce::Array<unsigned char>& bytes)
{
    // Array's operator[] gives 0 for an index it does not hold.
    note = bytes[0];
    programChange = bytes[1];
    cc = bytes[2];
    // Every nonzero byte counts as toggle, so a 5 read here is written back as 1.
    isToggle = bytes[3] != 0 ? 1 : 0;
}
