#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The application's commands. Every menu item and key shortcut is one of these,
// all handled by the application object.
namespace CommandIDs
{
enum : juce::CommandID
{
    newWindow = 0x200010,
    openFile = 0x200020,
    closeWindow = 0x200030,
    saveFile = 0x200040,
    saveFileAs = 0x200050,
    sendProgram1 = 0x200060,
    sendProgram2 = 0x200061,
    sendProgram3 = 0x200062,
    sendProgram4 = 0x200063,
    sendProgramRam = 0x200064,
    requestProgram1 = 0x200070,
    requestProgram2 = 0x200071,
    requestProgram3 = 0x200072,
    requestProgram4 = 0x200073,
    requestProgramRam = 0x200074,
    showAbout = 0x200080,
    quit = 0x200090,
    pasteAll = 0x200110,
    pastePadBankA = 0x200120,
    pastePadBankB = 0x200130,
    pastePadBankAB = 0x200140,
    pasteKnobs = 0x200150,
    pasteKeyboard = 0x200160,
    pasteJoystick = 0x200170,
    copyProgram = 0x200180,
    showAutoPopTool = 0x200210,
    showDeviceManager = 0x200310,
    minimiseWindow = 0x200410,
    bringAllToFront = 0x200420,
    openUserGuide = 0x200510
};

// One row of the command table.
struct Entry
{
    juce::CommandID id;
    const char* shortName;
    juce::juce_wchar key; // 0: no default key press
    int modifiers;
    bool needsUnminimisedWindow; // the Send and Get commands
};

// The thirty commands in registration order (Quit and Open Userguide last).
const std::vector<Entry>& table();

// The table's row for an id, or null.
const Entry* find (juce::CommandID id);

// The default key press of a row; invalid when it has none.
juce::KeyPress defaultKeyPress (const Entry& entry);
} // namespace CommandIDs
