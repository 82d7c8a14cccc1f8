#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// Opens a document with the desktop's default application: the launcher
// ("xdg-open") is started with the document's path as one argument, with no shell
// between them, so the document itself is never executed. The launcher's exit
// status is watched from the message loop, because it only knows later whether an
// application took the document.
//
// The launcher is started and reaped here rather than by juce::ChildProcess, which
// reports a child that a signal ended with exit code 0, as if it had succeeded.
class DocumentOpener : private juce::Timer
{
public:
    explicit DocumentOpener (juce::StringArray launcher = { "xdg-open" });
    ~DocumentOpener() override;

    void setLauncher (const juce::StringArray& newLauncher);

    // False when the launcher could not be started. onFailure is called later, on the
    // message thread, if the launcher ends with an error or by a signal.
    bool open (const juce::File& document, std::function<void()> onFailure);

    // Launches whose outcome is not known yet.
    int getNumPending() const { return (int) pending.size(); }

private:
    struct Launch
    {
        int processId;
        std::function<void()> onFailure;
    };

    void timerCallback() override;

    juce::StringArray launcher;
    std::vector<Launch> pending;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DocumentOpener)
};
