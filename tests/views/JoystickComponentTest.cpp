/*
 * Tests how the joystick panel rearranges itself when the message type of an axis changes. Both
 * axes are described by the same set of keys, so one set of helpers can record a layout, list the
 * visible rows and compare them with what a type requires. A selection is made in a combo box, its
 * notification waits in the message loop, and the panel changes its layout when that arrives; most
 * tests therefore pump between selecting and checking. The rest cover the fixed children, the
 * starting state, and ids or combos the panel has to ignore.
 */
#include "views/JoystickComponent.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// The values are the item ids in the message type combos, so they can be passed to setSelectedId
// as they are.
enum Type
{
    pitchbend = 1,
    singleCc = 2,
    dualCc = 3
};

// Bounds are recorded for hidden children as well, so a move shows up even where nothing visible
// changed.
struct ChildState
{
    bool visible;
    juce::Rectangle<int> bounds;

    bool operator== (const ChildState& other) const { return visible == other.visible && bounds == other.bounds; }
};

using Layout = std::map<juce::String, ChildState>;

// Holds plain pointers into a panel, so it is valid only while that panel lives. It reads the
// current state on each use and need not be rebuilt after a change.
struct Axis
{
    juce::ComboBox* combo;
    std::map<juce::String, juce::Component*> rows; // everything of the axis but its combo
};

Axis xAxis (JoystickComponent& j)
{
    return { j.xMessageTypeCombo.get(),
             { { "singleIcon", j.xSingleCcIcon.get() }, { "dualIcon", j.xDualCcIcon.get() }, { "firstLabel", j.leftLabel.get() }, { "secondLabel", j.rightLabel.get() }, { "plus", j.xPlusLabel.get() }, { "firstBox", j.xFirstCcBox.get() }, { "secondBox", j.xSecondCcBox.get() } } };
}

// Same keys as for the x axis, with up as the first label and down as the second. The keys follow
// the members, not the rows on screen: with two controllers the first box sits at y 240, beside
// the down label at 241.
Axis yAxis (JoystickComponent& j)
{
    return { j.yMessageTypeCombo.get(),
             { { "singleIcon", j.ySingleCcIcon.get() }, { "dualIcon", j.yDualCcIcon.get() }, { "firstLabel", j.upLabel.get() }, { "secondLabel", j.downLabel.get() }, { "plus", j.yPlusLabel.get() }, { "firstBox", j.yFirstCcBox.get() }, { "secondBox", j.ySecondCcBox.get() } } };
}

// Adds the combo too, so comparing two layouts also proves that the combo stayed in place and
// visible.
Layout layoutOf (const Axis& axis)
{
    Layout layout;
    for (auto& [key, child] : axis.rows)
        layout[key] = { child->isVisible(), child->getBounds() };
    layout["combo"] = { axis.combo->isVisible(), axis.combo->getBounds() };
    return layout;
}

// Leaves the combo out, because it is shown for every type and would add nothing to the
// comparison.
juce::StringArray visibleRows (const Axis& axis)
{
    juce::StringArray names;
    for (auto& [key, child] : axis.rows)
        if (child->isVisible())
            names.add (key);
    names.sort (false);
    return names;
}

// Applies the same sort as visibleRows, so the expected names can be written in any order.
juce::StringArray sorted (juce::StringArray names)
{
    names.sort (false);
    return names;
}

// What each message type shows of an axis, and where its boxes sit.
struct Expected
{
    juce::StringArray visible;
    juce::Rectangle<int> firstBox, secondBox; // empty: not checked (hidden box keeps old bounds)
};

// Axis 0 is x and any other value is treated as y. The type must be one of the three enum values,
// since whatever is not pitchbend or a single controller is handled as dual.
Expected expectedFor (int axis, int type)
{
    const juce::Rectangle<int> none;

    // Pitchbend has no controller numbers to edit, so nothing but the combo remains visible.
    if (type == pitchbend)
        return { {}, none, none };

    // One box serves both directions: the plus sign appears, the second box is hidden, and the
    // first is centred between the labels. On x it sits at 155, halfway between the dual positions
    // 143 and 167.
    if (type == singleCc)
        return { sorted ({ "singleIcon", "firstLabel", "secondLabel", "plus", "firstBox" }),
                 axis == 0 ? juce::Rectangle<int> (93, 155, 48, 14) : juce::Rectangle<int> (93, 228, 48, 14),
                 none };

    // The plus sign gives way to the second box. On x the first box is the upper one, at 143
    // against 167; on y it is the lower one, at 240 against 216.
    return { sorted ({ "dualIcon", "firstLabel", "secondLabel", "firstBox", "secondBox" }),
             axis == 0 ? juce::Rectangle<int> (93, 143, 48, 14) : juce::Rectangle<int> (93, 240, 48, 14),
             axis == 0 ? juce::Rectangle<int> (93, 167, 48, 14) : juce::Rectangle<int> (93, 216, 48, 14) };
}

void expectLayout (const Axis& axis, int axisIndex, int type)
{
    const auto expected = expectedFor (axisIndex, type);
    // Compares the complete list, so a row that should be hidden but is not fails just like a
    // missing one.
    EXPECT_EQ (visibleRows (axis), expected.visible);

    if (! expected.firstBox.isEmpty())
    {
        EXPECT_EQ (axis.rows.at ("firstBox")->getBounds(), expected.firstBox);
    }
    if (! expected.secondBox.isEmpty())
    {
        EXPECT_EQ (axis.rows.at ("secondBox")->getBounds(), expected.secondBox);
    }
}

struct CountingComboListener : juce::ComboBox::Listener
{
    void comboBoxChanged (juce::ComboBox*) override { ++calls; }
    int calls = 0;
};
} // namespace

TEST (JoystickComponent, ChildrenInDeclarationOrder)
{
    JoystickComponent j;

    struct Row
    {
        juce::Component* child;
        const char* name;
        juce::Rectangle<int> bounds; // empty: placed by message type
    };

    // An empty rectangle marks the three boxes whose place depends on the type; the loop skips
    // their bounds and expectLayout checks them elsewhere.
    const juce::Rectangle<int> byType;
    const Row rows[] = {
        { j.xSingleCcIcon.get(), "new component", { 11, 150, 34, 24 } },
        { j.xMessageTypeCombo.get(), "X Axis Msg Type", { 65, 115, 76, 20 } },
        { j.yMessageTypeCombo.get(), "Y Axis Msg Type", { 65, 189, 76, 20 } },
        { j.xDualCcIcon.get(), "new component", { 11, 137, 34, 49 } },
        { j.yDualCcIcon.get(), "new component", { 11, 211, 34, 49 } },
        { j.ySingleCcIcon.get(), "new component", { 11, 224, 34, 24 } },
        { j.yFirstCcBox.get(), "", { 93, 228, 48, 14 } },
        { j.ySecondCcBox.get(), "", byType },
        { j.leftLabel.get(), "new label", { 54, 145, 40, 16 } },
        { j.rightLabel.get(), "new label", { 45, 168, 56, 15 } },
        { j.xFirstCcBox.get(), "", byType },
        { j.xSecondCcBox.get(), "", byType },
        { j.upLabel.get(), "new label", { 64, 216, 35, 16 } },
        { j.downLabel.get(), "new label", { 43, 241, 51, 15 } },
        { j.xPlusLabel.get(), "new label", { 75, 155, 16, 16 } },
        { j.yPlusLabel.get(), "new label", { 73, 227, 16, 16 } },
    };

    // Stops on a different count, because the loop would otherwise read children that do not
    // exist.
    ASSERT_EQ (j.getNumChildComponents(), (int) std::size (rows));

    for (int i = 0; i < (int) std::size (rows); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (j.getChildComponent (i), rows[i].child);
        EXPECT_EQ (rows[i].child->getName(), rows[i].name);
        if (! rows[i].bounds.isEmpty())
        {
            EXPECT_EQ (rows[i].child->getBounds(), rows[i].bounds);
        }
    }

    EXPECT_EQ (j.getWidth(), 151);
    EXPECT_EQ (j.getHeight(), 270);
    EXPECT_EQ (&j.xMessageTypeCombo->getLookAndFeel(), &j.customLook);
}

TEST (JoystickComponent, LabelsCombosAndBoxesAreSetUp)
{
    JoystickComponent j;

    const std::pair<juce::Label*, const char*> labels[] = {
        { j.leftLabel.get(), "LEFT:" },
        { j.rightLabel.get(), "RIGHT:" },
        { j.upLabel.get(), "UP:" },
        { j.downLabel.get(), "DOWN:" },
        { j.xPlusLabel.get(), "+" },
        { j.yPlusLabel.get(), "+" },
    };

    for (auto& [label, text] : labels)
    {
        SCOPED_TRACE (text);
        EXPECT_EQ (label->getText(), text);
        EXPECT_EQ (label->getFont().getHeight(), 12.0f);
        EXPECT_FALSE (label->isEditable());
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colours::azure);
    }

    for (auto* combo : { j.xMessageTypeCombo.get(), j.yMessageTypeCombo.get() })
    {
        ASSERT_EQ (combo->getNumItems(), 3);
        EXPECT_EQ (combo->getItemText (0), "Pitchbend");
        EXPECT_EQ (combo->getItemText (1), "CC 1");
        EXPECT_EQ (combo->getItemText (2), "CC 2");
        // Index 2 has id 3: ids start at 1, as JUCE reserves 0 for no selection, and they must
        // agree with the enum above.
        EXPECT_EQ (combo->getItemId (2), 3);
        EXPECT_FALSE (combo->isTextEditable());
        EXPECT_EQ (combo->findColour (juce::ComboBox::backgroundColourId), juce::Colours::black);
        EXPECT_EQ (combo->findColour (juce::ComboBox::textColourId), juce::Colours::white);
    }

    // Values outside 0 to 127 are refused, not clamped. Setting 128 on a box holding 0 leaves 0,
    // and setting -1 on a box holding 127 leaves 127; clamping would have given 127 and 0.
    for (auto* box : { j.xFirstCcBox.get(), j.xSecondCcBox.get(), j.yFirstCcBox.get(), j.ySecondCcBox.get() })
    {
        EXPECT_EQ (box->getValue(), 0.0);
        box->setValue (128);
        EXPECT_EQ (box->getValue(), 0.0);
        box->setValue (127);
        EXPECT_EQ (box->getValue(), 127.0);
        box->setValue (-1);
        EXPECT_EQ (box->getValue(), 127.0);
    }

    for (auto* icon : { j.xSingleCcIcon.get(), j.xDualCcIcon.get(), j.ySingleCcIcon.get(), j.yDualCcIcon.get() })
        EXPECT_TRUE (icon->getImage().isValid());
}

TEST (JoystickComponent, StartsWithXPitchbendAndYSingleCcBeforeAndAfterTheLoop)
{
    JoystickComponent j;
    auto x = xAxis (j);
    auto y = yAxis (j);

    // The first round shows that the constructor already produces the right layout, and the second
    // that delivering its pending notifications does not disturb it.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round == 0 ? "before pump" : "after pump");
        EXPECT_EQ (j.xMessageTypeCombo->getText(), "Pitchbend");
        EXPECT_EQ (j.yMessageTypeCombo->getText(), "CC 1");
        EXPECT_TRUE (j.xMessageTypeCombo->isVisible());
        EXPECT_TRUE (j.yMessageTypeCombo->isVisible());
        expectLayout (x, 0, pitchbend);
        expectLayout (y, 1, singleCc);
        EXPECT_EQ (j.yFirstCcBox->getText(), "0");
        tavlo::test::pump();
    }
}

// The constructor selects with asynchronous notification, so a listener added right afterwards,
// before the loop runs, still gets one call for each axis. Code that attaches itself to a new
// panel can learn the initial types this way.
TEST (JoystickComponent, LateListenerLearnsBothFirstSelections)
{
    JoystickComponent j;
    CountingComboListener x, y;
    j.xMessageTypeCombo->addListener (&x);
    j.yMessageTypeCombo->addListener (&y);
    tavlo::test::pump();
    EXPECT_EQ (x.calls, 1);
    EXPECT_EQ (y.calls, 1);
}

// Every change of message type, on each axis: the layout changes only once the
// loop has run, the axis shows what its new type needs, its boxes keep their
// values, and the other axis is left exactly as it was.
TEST (JoystickComponent, EachTypeChangeRelaysOnlyItsAxis)
{
    // Two axes with three starting and three target types make 18 cases, each on a fresh panel so
    // that none inherits the layout of another.
    for (int axisIndex = 0; axisIndex < 2; ++axisIndex)
    {
        for (int from = pitchbend; from <= dualCc; ++from)
        {
            for (int to = pitchbend; to <= dualCc; ++to)
            {
                SCOPED_TRACE ("axis " + juce::String (axisIndex) + " from " + juce::String (from) + " to " + juce::String (to));
                JoystickComponent j;
                // Delivers the notifications left over from construction; otherwise they would mix
                // with the selections made below.
                tavlo::test::pump();

                auto axis = axisIndex == 0 ? xAxis (j) : yAxis (j);
                auto other = axisIndex == 0 ? yAxis (j) : xAxis (j);

                axis.combo->setSelectedId (from, juce::sendNotificationAsync);
                tavlo::test::pump();
                expectLayout (axis, axisIndex, from);

                auto* firstBox = dynamic_cast<NumberBox*> (axis.rows.at ("firstBox"));
                auto* secondBox = dynamic_cast<NumberBox*> (axis.rows.at ("secondBox"));
                // Both boxes get a value even if the current type hides them, so the check at the
                // end also covers values carried through a hidden state.
                firstBox->setValue (21);
                secondBox->setValue (42);

                const auto before = layoutOf (axis);
                const auto otherBefore = layoutOf (other);
                // Added only after the starting type has settled, so it counts the second
                // selection alone.
                CountingComboListener listener;
                axis.combo->addListener (&listener);

                axis.combo->setSelectedId (to, juce::sendNotificationAsync);
                EXPECT_EQ (axis.combo->getSelectedId(), to);
                // The combo already reports the new id here, but the panel must not have reacted
                // yet. Callers that read the layout straight after selecting see the old one.
                EXPECT_TRUE (layoutOf (axis) == before) << "re-laid during the selection call";

                tavlo::test::pump();
                // Selecting the id that is already set is no change for the combo, so it sends
                // nothing.
                EXPECT_EQ (listener.calls, from == to ? 0 : 1);
                expectLayout (axis, axisIndex, to);
                EXPECT_TRUE (layoutOf (other) == otherBefore);
                EXPECT_EQ (firstBox->getValue(), 21.0);
                EXPECT_EQ (secondBox->getValue(), 42.0);
            }
        }
    }
}

TEST (JoystickComponent, SeveralChangesBeforeTheLoopGiveTheLastLayout)
{
    JoystickComponent j;
    tavlo::test::pump();

    // Both selections are made before the loop runs, so the layout must follow the id the combo
    // holds at delivery and show nothing left over from the dual type.
    j.xMessageTypeCombo->setSelectedId (dualCc, juce::sendNotificationAsync);
    j.xMessageTypeCombo->setSelectedId (singleCc, juce::sendNotificationAsync);
    tavlo::test::pump();

    expectLayout (xAxis (j), 0, singleCc);
}

TEST (JoystickComponent, NoSelectionOrUnknownIdsLeaveTheLayout)
{
    JoystickComponent j;
    tavlo::test::pump();
    // Moves x to the dual type, which shows two boxes. From its initial pitchbend state, where all
    // rows are hidden, a mistaken reset to pitchbend would go unnoticed.
    j.xMessageTypeCombo->setSelectedId (dualCc, juce::sendNotificationAsync);
    tavlo::test::pump();

    const auto x = layoutOf (xAxis (j));
    const auto y = layoutOf (yAxis (j));

    // A cleared selection reaches the panel as id 0.
    j.xMessageTypeCombo->setSelectedId (0, juce::sendNotificationAsync);
    j.yMessageTypeCombo->setSelectedId (0, juce::sendNotificationAsync);
    tavlo::test::pump();

    // Direct calls with values just outside the range of types, 0, 4 and -1, and finally a valid
    // type for an axis that does not exist. None of them may move or hide anything.
    j.showXAxisIcons (0);
    j.showYAxisIcons (4);
    j.updateAxisFields (0, 4);
    j.updateAxisFields (1, -1);
    j.updateAxisFields (2, singleCc);

    // A combo that belongs to neither axis. Its id 1 would mean pitchbend, so a panel that looked
    // only at the id and not at the sender would hide the rows of an axis.
    juce::ComboBox stranger;
    stranger.addItem ("x", 1);
    stranger.setSelectedId (1, juce::dontSendNotification);
    j.comboBoxChanged (&stranger);

    EXPECT_TRUE (layoutOf (xAxis (j)) == x);
    EXPECT_TRUE (layoutOf (yAxis (j)) == y);
}
