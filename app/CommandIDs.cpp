/*
 * Holds the fixed table of commands with their names, default keys and flags, plus the lookups on
 * it. find searches the table by id, and defaultKeyPress turns a row into a JUCE key press.
 */
#include "app/CommandIDs.h"

namespace CommandIDs
{
namespace
{
    // JUCE maps commandModifier to Cmd on macOS and to Ctrl on other platforms.
    constexpr int command = juce::ModifierKeys::commandModifier;
    constexpr int commandShift = juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier;
} // namespace

// Names are not unique: "Program: 1" appears once for sending and once for requesting, so a row
// must be identified by its id.
const std::vector<Entry>& table()
{
    // Built on the first call and kept until the program ends, so the row pointers that find
    // returns stay valid.
    static const std::vector<Entry> entries {
        { newWindow, "New Window", 'n', command, false },
        { openFile, "Open", 'o', command, false },
        { closeWindow, "Close Window", 'w', command, false },
        { saveFile, "Save", 's', command, false },
        { saveFileAs, "Save As", 0, 0, false },
        { sendProgram1, "Program: 1", 0, 0, true },
        { sendProgram2, "Program: 2", 0, 0, true },
        { sendProgram3, "Program: 3", 0, 0, true },
        { sendProgram4, "Program: 4", 0, 0, true },
        { sendProgramRam, "RAM", 0, 0, true },
        { requestProgram1, "Program: 1", 0, 0, true },
        { requestProgram2, "Program: 2", 0, 0, true },
        { requestProgram3, "Program: 3", 0, 0, true },
        { requestProgram4, "Program: 4", 0, 0, true },
        { requestProgramRam, "RAM", 0, 0, true },
        { showAbout, "About", 0, 0, false },
        { pasteAll, "All", 'v', commandShift, false },
        { pastePadBankA, "Pad Bank A", 0, 0, false },
        { pastePadBankB, "Pad Bank B", 0, 0, false },
        { pastePadBankAB, "Pad Bank A & B", 0, 0, false },
        { pasteKnobs, "Knobs", 0, 0, false },
        { pasteKeyboard, "Keyboard", 0, 0, false },
        { pasteJoystick, "Joystick", 0, 0, false },
        { copyProgram, "Copy Program", 'c', commandShift, false },
        { showAutoPopTool, "Auto Populate", 0, 0, false },
        { showDeviceManager, "Device Setup", 0, 0, false },
        { minimiseWindow, "Minimize", 'm', command, false },
        { bringAllToFront, "Bring All to Front", 0, 0, false },
        { quit, "Quit", 'q', command, false },
        { openUserGuide, "Open Userguide", 'h', command, false },
    };
    return entries;
}

const Entry* find (juce::CommandID id)
{
    // The rows must be bound by reference: a copy would leave the returned pointer dangling.
    for (auto& entry : table())
        if (entry.id == id)
            return &entry;

    return nullptr;
}

juce::KeyPress defaultKeyPress (const Entry& entry)
{
    // A default-constructed KeyPress is invalid, which marks a command without a shortcut.
    if (entry.key == 0)
        return {};

    return juce::KeyPress ((int) entry.key, juce::ModifierKeys (entry.modifiers), 0);
}
} // namespace CommandIDs
