/*
 * Puts the dialog interface on JUCE's native message boxes and file choosers. Each call blocks in
 * a modal loop, which JUCE offers only in builds that permit modal loops, so other messages and
 * timers can run before it returns.
 */
#include "app/files/NativeDialogs.h"

void NativeDialogs::showMessage (const juce::String& title, const juce::String& text)
{
    juce::NativeMessageBox::showMessageBox (juce::MessageBoxIconType::NoIcon, title, text);
}

juce::File NativeDialogs::chooseFileToOpen (const juce::String& title,
                                            const juce::File& startingPoint,
                                            const juce::String& pattern)
{
    // The last argument asks for the platform's own chooser instead of JUCE's.
    juce::FileChooser chooser (title, startingPoint, pattern, true);

    if (chooser.browseForFileToOpen())
        return chooser.getResult();

    return {};
}

juce::File NativeDialogs::chooseFileToSave (const juce::String& title,
                                            const juce::File& startingPoint,
                                            const juce::String& pattern)
{
    juce::FileChooser chooser (title, startingPoint, pattern, true);

    // The caller asks about overwriting once it knows the final name.
    if (chooser.browseForFileToSave (false))
        return chooser.getResult();

    return {};
}

bool NativeDialogs::confirmOverwrite (const juce::String& title, const juce::File& file)
{
    // The two nulls are the parent component and the callback. Without a callback the box runs
    // modally and the result is the answer, true for OK; with one, the call would return false at
    // once.
    return juce::NativeMessageBox::showOkCancelBox (juce::MessageBoxIconType::WarningIcon,
                                                    title,
                                                    "\"" + file.getFileName() + "\" already exists.\n\n"
                                                                                "Do you want to replace it?",
                                                    nullptr,
                                                    nullptr);
}
