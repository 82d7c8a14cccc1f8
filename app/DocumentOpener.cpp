#include "app/DocumentOpener.h"

DocumentOpener::DocumentOpener (juce::StringArray launcherCommand)
    : launcher (std::move (launcherCommand))
{
}

DocumentOpener::~DocumentOpener()
{
    stopTimer();
}

void DocumentOpener::setLauncher (const juce::StringArray& newLauncher)
{
    launcher = newLauncher;
}

bool DocumentOpener::open (const juce::File& document, std::function<void()> onFailure)
{
    if (launcher.isEmpty())
        return false;

    auto arguments = launcher;
    arguments.add (document.getFullPathName());

    auto process = std::make_unique<juce::ChildProcess>();

    // No output is read, so none is asked for: a full pipe would stall the launcher.
    if (! process->start (arguments, 0))
        return false;

    pending.push_back ({ std::move (process), std::move (onFailure) });
    startTimer (200);
    return true;
}

void DocumentOpener::timerCallback()
{
    std::vector<std::function<void()>> failures;

    for (auto it = pending.begin(); it != pending.end();)
    {
        if (it->process->isRunning())
        {
            ++it;
            continue;
        }

        if (it->process->getExitCode() != 0 && it->onFailure != nullptr)
            failures.push_back (std::move (it->onFailure));

        it = pending.erase (it);
    }

    if (pending.empty())
        stopTimer();

    // A failure may show a modal box, which runs the message loop and this timer again.
    for (auto& failure : failures)
        failure();
}
