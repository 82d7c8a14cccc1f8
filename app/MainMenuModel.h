#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The menus of the menu bar, built from the command manager's commands so that
// item texts, keys and enabled states always follow the command table.
class MainMenuModel : public juce::MenuBarModel
{
public:
    explicit MainMenuModel (juce::ApplicationCommandManager* commandManager);
    ~MainMenuModel() override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;

private:
    juce::PopupMenu makeMenu (std::initializer_list<juce::CommandID> ids) const;

    juce::ApplicationCommandManager* commandManager; // not owned

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainMenuModel)
};
