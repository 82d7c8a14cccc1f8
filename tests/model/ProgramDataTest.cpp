/*
 * Checks how ProgramData and its pad, joystick axis and knob parts store parameters and turn them
 * into device bytes. Values go in through the setters in display form and come back two ways:
 * through the getters, which show what the model kept, and through getBytes or createSysExData,
 * which show what would be sent. Whole programs are compared with allGetters, and in places by
 * their encoded bytes too. The tests share no state, so their order does not matter.
 */
#include "ProgramFixtures.h"

#include "model/ProgramData.h"
#include "model/SysExFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

static_assert (sizeof (ProgramSlot) == 1, "a slot travels as one byte");

namespace
{
std::vector<int> toVector (const juce::Array<unsigned char>& bytes)
{
    return { bytes.begin(), bytes.end() };
}

// Every getter of a program, in one list, so that two programs can be compared whole.
std::vector<int> allGetters (const ProgramData& p)
{
    std::vector<int> v;

    // The ranges here run one step past both ends, so that ids outside the vocabulary, which must
    // read as 0, take part in the comparison too.
    for (int id = -1; id <= GlobalParam::count; ++id)
        v.push_back (p.getGlobalParam (id));

    for (int axis = 0; axis < 2; ++axis)
        for (int param = -1; param <= JoystickParam::count; ++param)
            v.push_back (p.getJoystickParam (axis, param));

    for (int k = -1; k <= ProgramData::knobCount; ++k)
        for (int param = -1; param <= KnobParam::count; ++param)
            v.push_back (p.getKnobParam (k, param));

    for (int bank = 0; bank < 2; ++bank)
        for (auto* pad : *p.getPadBank (bank))
            for (int param = -1; param <= PadParam::count; ++param)
                v.push_back (pad->getParam (param));

    return v;
}
} // namespace

// The device byte is 1 for toggle and 0 for momentary. A value other than exactly 2 must switch
// the pad to momentary rather than be ignored, and it is compared before truncation: 2.5 would
// otherwise become 2 and count as toggle.
TEST (PadData, TriggerTypeIsToggleOnlyForTwo)
{
    const struct
    {
        double value;
        int expectedType;
        unsigned char expectedByte;
    } cases[] = {
        { 2.0, PadTriggerType::toggle, 1 },
        { 1.0, PadTriggerType::momentary, 0 },
        { 0.0, PadTriggerType::momentary, 0 },
        { 5.0, PadTriggerType::momentary, 0 },
        { 2.5, PadTriggerType::momentary, 0 },
    };

    for (const auto& c : cases)
    {
        PadData pad;
        pad.setParam (PadParam::triggerType, PadTriggerType::toggle);
        pad.setParam (PadParam::triggerType, c.value);
        EXPECT_EQ (pad.getParam (PadParam::triggerType), c.expectedType) << c.value;
        EXPECT_EQ (pad.getBytes()[3], c.expectedByte) << c.value;
    }
}

// Program change sits between note and CC. Swapping the two in the encoder alone would show in the
// first check, and swapping them in setFromBytes alone would show when the bytes are read into a
// second pad.
TEST (PadData, BytesRunNoteProgramChangeCcType)
{
    PadData pad;
    pad.setParam (PadParam::note, 60);
    pad.setParam (PadParam::programChange, 5);
    pad.setParam (PadParam::cc, 7);
    pad.setParam (PadParam::triggerType, PadTriggerType::toggle);

    EXPECT_EQ (toVector (pad.getBytes()), (std::vector<int> { 60, 5, 7, 1 }));
    EXPECT_EQ (pad.getParam (PadParam::note), 60);
    EXPECT_EQ (pad.getParam (PadParam::cc), 7);
    EXPECT_EQ (pad.getParam (PadParam::programChange), 5);

    PadData back;
    back.setFromBytes (pad.getBytes());
    EXPECT_EQ (toVector (back.getBytes()), toVector (pad.getBytes()));

    // Bytes the array does not hold count as 0.
    back.setFromBytes ({ 9 });
    EXPECT_EQ (toVector (back.getBytes()), (std::vector<int> { 9, 0, 0, 0 }));
}

TEST (PadData, ValuesTruncateTowardZeroAndKeepTheirWidth)
{
    PadData pad;
    pad.setParam (PadParam::note, 60.9);
    pad.setParam (PadParam::cc, -1.5);
    pad.setParam (PadParam::programChange, 300);

    EXPECT_EQ (pad.getParam (PadParam::note), 60);
    EXPECT_EQ (pad.getParam (PadParam::cc), -1);
    EXPECT_EQ (pad.getParam (PadParam::programChange), 300);

    // Only the low 8 bits go to the device.
    EXPECT_EQ (toVector (pad.getBytes()), (std::vector<int> { 60, 300 & 0xff, 0xff, 0 }));
}

// A value that names none of the three types leaves the axis as it was, unlike a pad's trigger
// type, which falls back to momentary. In the row from dualCc to 0, 0 is the device byte of
// pitchbend, yet the setter takes only the model's own constants, so the axis stays dualCc and
// sends 2.
TEST (JoystickAxisData, MessageTypeHasThreeEncodings)
{
    // Each row starts from an axis set to `from`, then sets `value`.
    const struct
    {
        int from, value, expectedType;
        unsigned char expectedByte;
    } cases[] = {
        { JoystickMessageType::singleCc, JoystickMessageType::pitchbend, JoystickMessageType::pitchbend, 0 },
        { JoystickMessageType::pitchbend, JoystickMessageType::singleCc, JoystickMessageType::singleCc, 1 },
        { JoystickMessageType::pitchbend, JoystickMessageType::dualCc, JoystickMessageType::dualCc, 2 },
        { JoystickMessageType::dualCc, 0, JoystickMessageType::dualCc, 2 },
        { JoystickMessageType::pitchbend, 4, JoystickMessageType::pitchbend, 0 },
        { JoystickMessageType::singleCc, 255, JoystickMessageType::singleCc, 1 },
    };

    for (const auto& c : cases)
    {
        JoystickAxisData axis;
        axis.setParam (JoystickParam::messageType, static_cast<juce::uint8> (c.from));
        axis.setParam (JoystickParam::messageType, static_cast<juce::uint8> (c.value));
        EXPECT_EQ (axis.getParam (JoystickParam::messageType), c.expectedType) << c.from << " then " << c.value;
        EXPECT_EQ (axis.getBytes()[0], c.expectedByte) << c.from << " then " << c.value;
    }
}

TEST (JoystickAxisData, NewAxisIsSingleCcAndBytesRunTypeFirstSecond)
{
    JoystickAxisData axis;
    EXPECT_EQ (axis.getParam (JoystickParam::messageType), JoystickMessageType::singleCc);

    axis.setParam (JoystickParam::firstCc, 11);
    axis.setParam (JoystickParam::secondCc, 12);
    axis.setParam (JoystickParam::messageType, JoystickMessageType::dualCc);
    EXPECT_EQ (toVector (axis.getBytes()), (std::vector<int> { 2, 11, 12 }));

    JoystickAxisData back;
    back.setFromBytes (axis.getBytes());
    EXPECT_EQ (toVector (back.getBytes()), toVector (axis.getBytes()));
}

TEST (KnobData, BytesRunCcLowHigh)
{
    KnobData knob;
    knob.setParam (KnobParam::cc, 74);
    knob.setParam (KnobParam::minValue, 3);
    knob.setParam (KnobParam::maxValue, 127);
    EXPECT_EQ (toVector (knob.getBytes()), (std::vector<int> { 74, 3, 127 }));

    KnobData back;
    back.setFromBytes (knob.getBytes());
    EXPECT_EQ (toVector (back.getBytes()), toVector (knob.getBytes()));
}

// Truncation differs from rounding down for negative values: -12.7 gives -12, not -13. A plain
// cast of NaN or of a double outside int's range is undefined in C++, so the model must test the
// value before converting it.
TEST (ProgramData, GlobalsTruncateTowardZero)
{
    const struct
    {
        double value;
        int expected;
    } cases[] = {
        { 128.9, 128 },
        { -12.7, -12 },
        { -0.5, 0 },
        { 240.0, 240 },
        // Beyond int: saturated rather than undefined.
        { 1.0e20, std::numeric_limits<int>::max() },
        { -1.0e20, std::numeric_limits<int>::min() },
        { std::nan (""), 0 },
    };

    for (const auto& c : cases)
    {
        ProgramData p;
        p.setGlobalParam (GlobalParam::arpTempo, c.value);
        EXPECT_EQ (p.getGlobalParam (GlobalParam::arpTempo), c.expected) << c.value;
    }
}

TEST (ProgramData, NewProgramHoldsZeroEverywhere)
{
    const ProgramData p;

    for (int id = 0; id < GlobalParam::count; ++id)
        EXPECT_EQ (p.getGlobalParam (id), 0) << id;

    for (int bank = 0; bank < 2; ++bank)
    {
        // Stops the test on a wrong pad count, since the loop below would pass on an empty bank
        // without checking anything.
        ASSERT_EQ (p.getPadBank (bank)->size(), ProgramData::padsPerBank);

        for (auto* pad : *p.getPadBank (bank))
            EXPECT_EQ (toVector (pad->getBytes()), (std::vector<int> { 0, 0, 0, 0 }));
    }

    for (int k = 0; k < ProgramData::knobCount; ++k)
        for (int param = 0; param < KnobParam::count; ++param)
            EXPECT_EQ (p.getKnobParam (k, param), 0);

    // Zero is the single-CC type in the axis's own encoding.
    for (int axis = 0; axis < 2; ++axis)
        EXPECT_EQ (p.getJoystickParam (axis, JoystickParam::messageType), JoystickMessageType::singleCc);
}

// A bad id or index must be dropped, not clamped to the nearest good one. With eight pads and
// eight knobs, index 8 is the first past the end, and -1 catches a check that tests only the upper
// bound.
TEST (ProgramData, OutOfVocabularyIdsAndIndicesChangeNothingAndReadZero)
{
    const std::function<void (ProgramData&)> ignoredWrites[] = {
        [] (ProgramData& p)
        { p.setGlobalParam (GlobalParam::count, 5); },
        [] (ProgramData& p)
        { p.setGlobalParam (-1, 5); },
        [] (ProgramData& p)
        { p.setPadParam (0, 8, PadParam::note, 5); },
        [] (ProgramData& p)
        { p.setPadParam (1, -1, PadParam::note, 5); },
        [] (ProgramData& p)
        { p.setPadParam (0, 0, PadParam::count, 5); },
        [] (ProgramData& p)
        { p.setPadParam (1, 7, -1, 5); },
        [] (ProgramData& p)
        { p.setKnobParam (8, KnobParam::cc, 5); },
        [] (ProgramData& p)
        { p.setKnobParam (-1, KnobParam::cc, 5); },
        [] (ProgramData& p)
        { p.setKnobParam (0, KnobParam::count, 5); },
        [] (ProgramData& p)
        { p.setJoystickParam (0, JoystickParam::count, 5); },
        [] (ProgramData& p)
        { p.setJoystickParam (1, -1, 5); },
    };

    const auto reference = tavlo::test::makeDistinctProgram();

    for (size_t i = 0; i < std::size (ignoredWrites); ++i)
    {
        auto p = reference;
        ignoredWrites[i](p);
        EXPECT_EQ (allGetters (p), allGetters (reference)) << "write " << i;
        EXPECT_EQ (toVector (p.createSysExData()), toVector (reference.createSysExData())) << "write " << i;
    }

    // The reference holds nonzero values next to these places, so a read clamped to the nearest
    // valid index would not give 0: knob 7, for example, has CC 107.
    EXPECT_EQ (reference.getGlobalParam (GlobalParam::count), 0);
    EXPECT_EQ (reference.getGlobalParam (-1), 0);
    EXPECT_EQ (reference.getKnobParam (8, KnobParam::cc), 0);
    EXPECT_EQ (reference.getKnobParam (-1, KnobParam::cc), 0);
    EXPECT_EQ (reference.getKnobParam (0, KnobParam::count), 0);
    EXPECT_EQ (reference.getJoystickParam (0, JoystickParam::count), 0);
    EXPECT_EQ (reference.getPadBank (0)->getFirst()->getParam (PadParam::count), 0);
}

// Bank and axis work as a flag, 0 against the rest, and are not range-checked like a pad index:
// bank 2 or -1 writes to bank B instead of being ignored.
TEST (ProgramData, AnyNonZeroBankIsBAndAxisIsY)
{
    for (int other : { 1, 2, -1 })
    {
        ProgramData p;
        p.setPadParam (other, 3, PadParam::note, 99);
        p.setJoystickParam (other, JoystickParam::firstCc, 42);

        EXPECT_EQ (p.getPadBank (1)->getUnchecked (3)->getParam (PadParam::note), 99) << other;
        EXPECT_EQ (p.getPadBank (0)->getUnchecked (3)->getParam (PadParam::note), 0) << other;
        EXPECT_EQ (p.getPadBank (other), p.getPadBank (1)) << other;
        EXPECT_EQ (p.getJoystickParam (1, JoystickParam::firstCc), 42) << other;
        EXPECT_EQ (p.getJoystickParam (0, JoystickParam::firstCc), 0) << other;
    }
}

// A copy must own its pads. If it shared them with the source, writing note 1 to the copy would
// also change the source's first pad, which makeDistinctProgram sets to 30.
TEST (ProgramData, CopiesEqualTheSourceAndStandAlone)
{
    const auto source = tavlo::test::makeDistinctProgram();

    ProgramData constructed (source);
    ProgramData assigned;
    assigned = source;

    for (const auto* copy : { &constructed, &assigned })
    {
        EXPECT_EQ (allGetters (*copy), allGetters (source));
        EXPECT_EQ (toVector (copy->createSysExData()), toVector (source.createSysExData()));
    }

    constructed.setPadParam (0, 0, PadParam::note, 1);
    constructed.setKnobParam (0, KnobParam::cc, 1);
    EXPECT_EQ (source.getPadBank (0)->getFirst()->getParam (PadParam::note), 30);
    EXPECT_EQ (source.getKnobParam (0, KnobParam::cc), 100);

    auto& self = assigned;
    assigned = self;
    EXPECT_EQ (allGetters (assigned), allGetters (source));
}

TEST (ProgramData, EncodesValuesBeyondTheDeviceRangeByTheirLowBits)
{
    // The model stores what it is given; encoding such values must stay defined.
    ProgramData p;

    // The setter saturates, so even ids hold INT_MAX and odd ones INT_MIN. The encoder's offsets
    // then leave int's range, as in INT_MIN - 1 or INT_MAX + 4, which signed arithmetic does not
    // define. The bytes below are those of arithmetic that wraps at 32 bits.
    for (int id = 0; id < GlobalParam::count; ++id)
        p.setGlobalParam (id, id % 2 == 0 ? 1.0e20 : -1.0e20);

    p.setPadParam (0, 0, PadParam::note, std::numeric_limits<int>::min());
    p.setPadParam (0, 0, PadParam::cc, std::numeric_limits<int>::max());

    const auto bytes = p.createSysExData();
    ASSERT_EQ (bytes.size(), programMessageSize);

    // INT_MAX is 0x7fffffff and INT_MIN 0x80000000: channel (even id) - 1 gives 0xfe,
    // keybed octave (id 12, INT_MAX) + 4 gives 0x03, transpose (id 11, INT_MIN) + 12 gives 0x0c.
    EXPECT_EQ (bytes[7], 0xfe);
    EXPECT_EQ (bytes[9], 0x03);
    EXPECT_EQ (bytes[114], 0x0c);
    // Bytes 26 and 28 are the note and CC of the first pad in bank A: 7 header bytes plus payload
    // entries 19 and 21. Pads have no offset, so the low bytes of INT_MIN and INT_MAX go out as
    // they are.
    EXPECT_EQ (bytes[26], 0x00);
    EXPECT_EQ (bytes[28], 0xff);
}
