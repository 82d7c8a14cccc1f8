/*
 * Creates once every row that either axis might need, then shows, hides and moves these children
 * as the message types change. A combo change reaches comboBoxChanged, which passes the selected
 * id to that axis's icon method and to updateAxisFields. Fixed places are set in resized, while
 * the number boxes are placed by updateAxisFields, except for Y's starting box, which the
 * constructor places. All the children must exist before setSize, because that call runs resized.
 */
#include "views/JoystickComponent.h"

#include "model/ProgramParams.h"
#include "views/PanelCombo.h"
#include "views/TavloFonts.h"

#include <BinaryData.h>

namespace
{
// The combo ids are the message types.
constexpr int pitchbend = JoystickMessageType::pitchbend;
constexpr int singleCc = JoystickMessageType::singleCc;
constexpr int dualCc = JoystickMessageType::dualCc;

// The icon is parented without being shown, then takes the requested visibility. The picture is
// set later, in the constructor.
std::unique_ptr<juce::ImageComponent> makeIcon (juce::Component& owner, bool visible)
{
    auto icon = std::make_unique<juce::ImageComponent> (juce::String());
    owner.addChildComponent (*icon);
    icon->setVisible (visible);
    icon->setName ("new component");
    return icon;
}

// The box stays hidden and without bounds here; it gets a place only when its axis needs it.
std::unique_ptr<NumberBox> makeBox (juce::Component& owner)
{
    auto box = std::make_unique<NumberBox> ("Note Value");
    owner.addChildComponent (*box);
    NumberBox::applyStandardConfiguration (*box);
    return box;
}

// The text is translated once, at creation. The label cannot be edited by clicking, so the two
// TextEditor colours would matter only if an editor were opened from code.
std::unique_ptr<juce::Label> makeLabel (juce::Component& owner, const char* text, bool visible)
{
    auto label = std::make_unique<juce::Label> ("new label", TRANS (text));
    owner.addChildComponent (*label);
    label->setVisible (visible);
    label->setFont (TavloFonts::helvetica (12.0f));
    label->setJustificationType (juce::Justification::centredLeft);
    label->setEditable (false, false, false);
    label->setColour (juce::Label::textColourId, juce::Colours::azure);
    label->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    return label;
}

juce::Image loadImage (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

JoystickComponent::JoystickComponent()
{
    xSingleCcIcon = makeIcon (*this, false);

    const juce::StringArray messageTypeItems { "Pitchbend", "CC 1", "CC 2" };
    xMessageTypeCombo = PanelCombo::create (*this, *this, "X Axis Msg Type", messageTypeItems);
    yMessageTypeCombo = PanelCombo::create (*this, *this, "Y Axis Msg Type", messageTypeItems);

    xDualCcIcon = makeIcon (*this, false);
    yDualCcIcon = makeIcon (*this, false);
    ySingleCcIcon = makeIcon (*this, true);

    yFirstCcBox = makeBox (*this);
    ySecondCcBox = makeBox (*this);

    leftLabel = makeLabel (*this, "LEFT:", false);
    rightLabel = makeLabel (*this, "RIGHT:", false);

    xFirstCcBox = makeBox (*this);
    xSecondCcBox = makeBox (*this);

    upLabel = makeLabel (*this, "UP:", false);
    downLabel = makeLabel (*this, "DOWN:", true);
    xPlusLabel = makeLabel (*this, "+", false);
    yPlusLabel = makeLabel (*this, "+", false);

    backgroundImage = loadImage (BinaryData::joystick_background_png, BinaryData::joystick_background_pngSize);

    xSingleCcIcon->setImage (loadImage (BinaryData::joystick_x_single_cc_png, BinaryData::joystick_x_single_cc_pngSize));
    xDualCcIcon->setImage (loadImage (BinaryData::joystick_x_dual_cc_png, BinaryData::joystick_x_dual_cc_pngSize));
    ySingleCcIcon->setImage (loadImage (BinaryData::joystick_y_single_cc_png, BinaryData::joystick_y_single_cc_pngSize));
    yDualCcIcon->setImage (loadImage (BinaryData::joystick_y_dual_cc_png, BinaryData::joystick_y_dual_cc_pngSize));

    PanelCombo::setColours (*xMessageTypeCombo);
    PanelCombo::setColours (*yMessageTypeCombo);

    // Overrides the visibility flags passed to the helpers above: both axes begin with only their
    // combo showing, and the lines further down switch on what Y needs.
    for (auto* child : getChildren())
        if (child != xMessageTypeCombo.get() && child != yMessageTypeCombo.get())
            child->setVisible (false);

    // The limits go in before the value because setValue checks against them. 0 to 127 is the
    // range of a MIDI controller number.
    for (auto* box : { xFirstCcBox.get(), xSecondCcBox.get(), yFirstCcBox.get(), ySecondCcBox.get() })
    {
        box->setMinimum (0);
        box->setMaximum (127);
        box->setValue (0);
    }

    // Children without a look-and-feel of their own inherit this one; the number boxes set their
    // own and keep it.
    setLookAndFeel (&customLook);

    // The asynchronous notification runs comboBoxChanged later from the message loop, after this
    // constructor has finished. For pitchbend it hides the X rows, which are already hidden here.
    xMessageTypeCombo->setSelectedId (pitchbend, juce::sendNotificationAsync);

    // Y starts in "CC 1"; laid out here so the panel is right before the
    // pending notification arrives.
    ySingleCcIcon->setVisible (true);
    upLabel->setVisible (true);
    // The same rectangle as Y's firstBoxSingle in updateAxisFields. Change both together, or the
    // box will jump when the pending notification is handled.
    yFirstCcBox->setBounds (93, 228, 48, 14);
    yFirstCcBox->setVisible (true);
    downLabel->setVisible (true);
    yPlusLabel->setVisible (true);

    yMessageTypeCombo->setSelectedId (singleCc, juce::sendNotificationAsync);

    setSize (151, 270);
}

JoystickComponent::~JoystickComponent()
{
    // Detached first because customLook is a member and dies before the Component base, which must
    // not still refer to it.
    setLookAndFeel (nullptr);

    xSingleCcIcon.reset();
    xMessageTypeCombo.reset();
    yMessageTypeCombo.reset();
    xDualCcIcon.reset();
    yDualCcIcon.reset();
    ySingleCcIcon.reset();
    yFirstCcBox.reset();
    ySecondCcBox.reset();
    leftLabel.reset();
    rightLabel.reset();
    xFirstCcBox.reset();
    xSecondCcBox.reset();
    upLabel.reset();
    downLabel.reset();
    xPlusLabel.reset();
    yPlusLabel.reset();
    backgroundImage = {};
}

void JoystickComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    // Stretches the whole source picture to the panel's fixed 151 by 270, whatever the picture's
    // own size.
    g.drawImage (backgroundImage, 0, 0, 151, 270, 0, 0, backgroundImage.getWidth(), backgroundImage.getHeight());

    struct Caption
    {
        const char* text;
        juce::Rectangle<int> area;
    };

    // Built on the first paint and kept. The texts are stored untranslated and go through TRANS on
    // each paint.
    static const Caption captions[] = {
        { "JOYSTICK", { 43, 98, 64, 15 } },
        { "X AXIS", { 8, 118, 40, 15 } },
        { "Y AXIS", { 8, 193, 40, 15 } },
    };

    for (const auto& caption : captions)
    {
        g.setColour (juce::Colours::azure);
        g.setFont (TavloFonts::helvetica (12.0f));
        g.drawText (TRANS (caption.text), caption.area, juce::Justification::centred, true);
    }
}

// The number boxes are left out because their places depend on the message type. The single and
// dual icons of an axis overlap on purpose, as at most one of them is shown.
void JoystickComponent::resized()
{
    xSingleCcIcon->setBounds (11, 150, 34, 24);
    xMessageTypeCombo->setBounds (65, 115, 76, 20);
    yMessageTypeCombo->setBounds (65, 189, 76, 20);
    xDualCcIcon->setBounds (11, 137, 34, 49);
    yDualCcIcon->setBounds (11, 211, 34, 49);
    ySingleCcIcon->setBounds (11, 224, 34, 24);
    leftLabel->setBounds (54, 145, 40, 16);
    rightLabel->setBounds (45, 168, 56, 15);
    upLabel->setBounds (64, 216, 35, 16);
    downLabel->setBounds (43, 241, 51, 15);
    xPlusLabel->setBounds (75, 155, 16, 16);
    yPlusLabel->setBounds (73, 227, 16, 16);
}

// Compares by pointer to find the axis, then updates icons and fields with the same id so that
// they stay in step.
void JoystickComponent::comboBoxChanged (juce::ComboBox* comboBoxThatHasChanged)
{
    if (comboBoxThatHasChanged == xMessageTypeCombo.get())
    {
        showXAxisIcons (xMessageTypeCombo->getSelectedId());
        updateAxisFields (0, xMessageTypeCombo->getSelectedId());
    }
    else if (comboBoxThatHasChanged == yMessageTypeCombo.get())
    {
        showYAxisIcons (yMessageTypeCombo->getSelectedId());
        updateAxisFields (1, yMessageTypeCombo->getSelectedId());
    }
}

// Pitchbend hides both icons and each CC type shows one. An id outside the known range changes
// nothing, so the axis keeps its last valid look.
void JoystickComponent::showAxisIcons (juce::Component& singleCcIcon, juce::Component& dualCcIcon, int messageType)
{
    if (messageType < pitchbend || messageType > dualCc)
        return;

    singleCcIcon.setVisible (messageType == singleCc);
    dualCcIcon.setVisible (messageType == dualCc);
}

void JoystickComponent::showXAxisIcons (int messageType)
{
    showAxisIcons (*xSingleCcIcon, *xDualCcIcon, messageType);
}

void JoystickComponent::showYAxisIcons (int messageType)
{
    showAxisIcons (*ySingleCcIcon, *yDualCcIcon, messageType);
}

// Axis 0 is X and axis 1 is Y. One table of pointers and rectangles per axis lets the same placing
// and showing steps serve both.
void JoystickComponent::updateAxisFields (int axis, int messageType)
{
    struct AxisRows
    {
        juce::Label* firstLabel;
        juce::Label* secondLabel;
        juce::Label* plusLabel;
        NumberBox* firstBox;
        NumberBox* secondBox;
        // With two CCs the boxes sit 12 above and 12 below the single place: X goes from y 155 to
        // 143 and 167, Y from 228 to 240 and 216.
        juce::Rectangle<int> firstBoxSingle, firstBoxDual, secondBoxDual;
    };

    if ((axis != 0 && axis != 1) || messageType < pitchbend || messageType > dualCc)
        return;

    // X lists LEFT above RIGHT, Y lists UP above DOWN; the first CC of Y is DOWN,
    // so with two CCs its first box is the lower one.
    const AxisRows rows = axis == 0
                              ? AxisRows { leftLabel.get(), rightLabel.get(), xPlusLabel.get(), xFirstCcBox.get(), xSecondCcBox.get(), { 93, 155, 48, 14 }, { 93, 143, 48, 14 }, { 93, 167, 48, 14 } }
                              : AxisRows { upLabel.get(), downLabel.get(), yPlusLabel.get(), yFirstCcBox.get(), ySecondCcBox.get(), { 93, 228, 48, 14 }, { 93, 240, 48, 14 }, { 93, 216, 48, 14 } };

    // Boxes move before anything is shown, so none is ever seen at its old place.
    if (messageType == singleCc)
    {
        rows.firstBox->setBounds (rows.firstBoxSingle);
    }
    else if (messageType == dualCc)
    {
        // For Y the first box moves to y 240, beside DOWN at 241, and the second to 216, level
        // with UP.
        rows.firstBox->setBounds (rows.firstBoxDual);
        rows.secondBox->setBounds (rows.secondBoxDual);
    }

    // Pitchbend needs no controller number, so the whole group is hidden. Hidden boxes keep their
    // values and show them again when a CC type returns.
    const auto anyCc = messageType != pitchbend;
    rows.firstLabel->setVisible (anyCc);
    rows.secondLabel->setVisible (anyCc);
    // The plus sign stands beside the single box, and the second box would cover part of that
    // area, so the two are never shown together by this method.
    rows.plusLabel->setVisible (messageType == singleCc);
    rows.firstBox->setVisible (anyCc);
    rows.secondBox->setVisible (messageType == dualCc);
}
