#pragma once

#include <atomic>
#include <memory>
#include <thread>

// Keeps the display busy while it lasts, as other programs would: on an X connection and
// a thread of its own, small framed windows are mapped, moved and unmapped in turn, and
// painted all the while, in a strip at the right of the screen, below the other windows
// and never taking the focus. Xlib stays in the source file: its macros clash with
// JUCE's names.
class DisplayLoad
{
public:
    DisplayLoad();
    ~DisplayLoad();

    // False when no display could be opened.
    bool isRunning() const;

private:
    void run();

    struct Connection;
    std::unique_ptr<Connection> connection;
    std::atomic<bool> stopping { false };
    std::thread thread;
};
