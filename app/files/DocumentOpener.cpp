/*
 * Starts one launcher process per document and polls for its end. open adds each started child to
 * pending and starts the timer; timerCallback collects the children that ended, drops their
 * entries and reports failures, and the timer stops once the list is empty. pending has no lock,
 * so open belongs on the message thread, where the timer calls back.
 */
#include "app/files/DocumentOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

DocumentOpener::DocumentOpener (juce::StringArray launcherCommand)
    : launcher (std::move (launcherCommand))
{
}

DocumentOpener::~DocumentOpener()
{
    // Launches still pending are not waited for, and their onFailure is never called.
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

    std::vector<char*> argv;

    // argv points into the strings of arguments, which must stay alive and unchanged until the
    // spawn call returns.
    for (auto& argument : arguments)
        argv.push_back (const_cast<char*> (argument.toRawUTF8()));

    argv.push_back (nullptr);

    // No output is read, so none goes to a pipe: a full pipe would stall the launcher.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    pid_t processId = 0;
    const auto started = posix_spawnp (&processId, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy (&actions);

    if (! started)
        return false;

    pending.push_back ({ (int) processId, std::move (onFailure) });
    startTimer (200);
    return true;
}

void DocumentOpener::timerCallback()
{
    // Callbacks run after the loop, since one that calls open would change pending and invalidate
    // the iterator.
    std::vector<std::function<void()>> failures;

    for (auto it = pending.begin(); it != pending.end();)
    {
        int status = 0;
        const auto ended = waitpid ((pid_t) it->processId, &status, WNOHANG);

        if (ended == 0)
        {
            ++it;
            continue;
        }

        // Exit code 3 or an end by signal both count as failure. When waitpid itself fails, the
        // entry is dropped without a report.
        const bool succeeded = WIFEXITED (status) && WEXITSTATUS (status) == 0;

        if (ended > 0 && ! succeeded && it->onFailure != nullptr)
            failures.push_back (std::move (it->onFailure));

        it = pending.erase (it);
    }

    if (pending.empty())
        stopTimer();

    // A failure may show a modal box, which runs the message loop and this timer again.
    for (auto& failure : failures)
        failure();
}
