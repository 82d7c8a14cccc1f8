#pragma once

#include <map>
#include <memory>
#include <vector>

// Watches, on an X connection of its own, how the window manager frames the top-level
// windows: which frame holds a client window, and every place that frame stood at
// while mapped. Xlib stays in the source file: its macros clash with JUCE's names.
class FrameWatch
{
public:
    FrameWatch();
    ~FrameWatch();

    // False when no display could be opened.
    bool isOpen() const;

    // Takes in what the server has reported so far.
    void read();

    struct Place
    {
        int x, y;
    };

    struct Frame
    {
        unsigned long id = 0;
        bool mapped = false;
        Place place { 0, 0 }; // where the frame stands now
        std::vector<Place> mappedAt; // where it stood when mapped, then after each move while mapped
    };

    // The frame that holds a client window, once the window manager has framed it.
    const Frame* frameOf (unsigned long clientWindow) const;

    // A client window as the server has it now: on the screen (its frame and it mapped),
    // and its area in root coordinates.
    struct Client
    {
        bool viewable = false;
        int x = 0, y = 0, width = 0, height = 0;
    };

    Client clientOf (unsigned long clientWindow) const;

    // Takes a request off the list of those the window manager says it answers, for every
    // program on the display: for a display of the test's own only.
    bool withdrawFromSupported (const char* request);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
    std::map<unsigned long, Frame> frames; // by frame window
    std::map<unsigned long, unsigned long> framing; // client window -> frame window
};
