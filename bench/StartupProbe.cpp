// Starts a program and measures the time from process start until its first
// top-level window whose title begins with a given text is mapped, then, after the
// program has settled, its resident and proportional memory. Prints one line:
//     startup_ms=<ms> rss_kb=<kB> pss_kb=<kB>
// Usage: tavlo_startup_probe [--title TEXT] [--settle MS] [--timeout MS] -- program [args...]
// With --round-trips N instead, it times N requests that wait for the X server's
// reply and prints their median: round_trip_us=<us>. JUCE makes such a request for
// every text editor it creates, so this is what the display costs the window cases.
// The program is then stopped with SIGINT (JUCE quits cleanly on it), SIGKILL
// if it is still running after two seconds.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
double nowMs()
{
    timespec t {};
    clock_gettime (CLOCK_MONOTONIC, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
}

std::string stringProperty (Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;

    if (XGetWindowProperty (display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after, &data) == Success
        && data != nullptr && format == 8)
        text.assign (reinterpret_cast<const char*> (data), count);

    if (data != nullptr)
        XFree (data);

    return text;
}

// JUCE writes the title as WM_NAME in UTF-8, which XFetchName does not return.
std::string windowTitle (Display* display, Window window, Atom netWmName)
{
    auto title = stringProperty (display, window, netWmName);
    return title.empty() ? stringProperty (display, window, XA_WM_NAME) : title;
}

// The top-level windows that clients create, followed through the window
// manager's reparenting by their own ids. Watched by events rather than polled:
// the X server is shared with the program under test.
class WindowWatch
{
public:
    WindowWatch (Display* d, std::string titlePrefix)
        : display (d), prefix (std::move (titlePrefix)),
          netWmName (XInternAtom (d, "_NET_WM_NAME", False))
    {
        XSelectInput (display, DefaultRootWindow (display), SubstructureNotifyMask);
        XSync (display, False);
    }

    // Handles the events that have arrived, waiting for at most waitMs for one;
    // true once a watched window with the title is viewable.
    bool poll (int waitMs)
    {
        pollfd fd { ConnectionNumber (display), POLLIN, 0 };

        if (XPending (display) == 0)
            ::poll (&fd, 1, waitMs);

        bool recheck = false;

        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);

            if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow (display))
            {
                const auto window = event.xcreatewindow.window;
                XSelectInput (display, window, StructureNotifyMask | PropertyChangeMask);
                candidates.push_back (window);
            }

            recheck = recheck || event.type == CreateNotify || event.type == MapNotify
                      || event.type == PropertyNotify || event.type == ReparentNotify;
        }

        // Windows created before the first event was selected are not missed:
        // the watch starts before the program does.
        if (recheck)
            for (const auto window : candidates)
                if (isViewable (window) && windowTitle (display, window, netWmName).rfind (prefix, 0) == 0)
                    return true;

        return false;
    }

private:
    bool isViewable (Window window) const
    {
        XWindowAttributes attributes {};
        return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
    }

    Display* display;
    std::string prefix;
    Atom netWmName;
    std::vector<Window> candidates;
};

long memoryField (pid_t pid, const char* field)
{
    std::ifstream in ("/proc/" + std::to_string (pid) + "/smaps_rollup");
    std::string key;
    long value = -1;

    while (in >> key)
    {
        if (key == field)
        {
            in >> value;
            return value;
        }

        in.ignore (4096, '\n');
    }

    return -1;
}

void stop (pid_t pid)
{
    kill (pid, SIGINT);

    for (int i = 0; i < 200; ++i)
    {
        if (waitpid (pid, nullptr, WNOHANG) == pid)
            return;

        usleep (10000);
    }

    kill (pid, SIGKILL);
    waitpid (pid, nullptr, 0);
}

// A window may go away between listing and asking for its attributes.
int ignoreXError (Display*, XErrorEvent*) { return 0; }

[[noreturn]] void usage()
{
    std::fprintf (stderr,
                  "usage: tavlo_startup_probe [--title TEXT] [--settle MS] [--timeout MS] -- program [args...]\n"
                  "       tavlo_startup_probe --round-trips N\n");
    std::exit (2);
}
// The median time of one request answered by the X server, as JUCE asks for the
// pointer's position.
int measureRoundTrips (int count)
{
    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr || count <= 0)
    {
        std::fprintf (stderr, "tavlo_startup_probe: no display\n");
        return 1;
    }

    std::vector<double> times;
    const Window root = DefaultRootWindow (display);

    for (int n = 0; n < count; ++n)
    {
        Window rootReturn, child;
        int rootX, rootY, x, y;
        unsigned int mask;
        const double start = nowMs();
        XQueryPointer (display, root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
        times.push_back (nowMs() - start);
    }

    std::sort (times.begin(), times.end());
    std::printf ("round_trip_us=%.1f\n", times[times.size() / 2] * 1000.0);
    XCloseDisplay (display);
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    std::string prefix;
    int settleMs = 2000;
    int timeoutMs = 20000;
    int i = 1;

    if (argc == 3 && std::string (argv[1]) == "--round-trips")
        return measureRoundTrips (std::atoi (argv[2]));

    for (; i < argc; ++i)
    {
        const std::string arg = argv[i];

        if (arg == "--")
        {
            ++i;
            break;
        }

        if (i + 1 >= argc)
            usage();

        if (arg == "--title")
            prefix = argv[++i];
        else if (arg == "--settle")
            settleMs = std::atoi (argv[++i]);
        else if (arg == "--timeout")
            timeoutMs = std::atoi (argv[++i]);
        else
            usage();
    }

    if (i >= argc)
        usage();

    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr)
    {
        std::fprintf (stderr, "tavlo_startup_probe: no display\n");
        return 1;
    }

    XSetErrorHandler (ignoreXError);
    WindowWatch watch (display, prefix);

    const double start = nowMs();
    const pid_t pid = fork();

    if (pid < 0)
        return 1;

    if (pid == 0)
    {
        execvp (argv[i], argv + i);
        std::_Exit (127);
    }

    double mapped = -1.0;

    while (nowMs() - start < timeoutMs)
    {
        if (watch.poll (5))
        {
            mapped = nowMs();
            break;
        }

        if (waitpid (pid, nullptr, WNOHANG) == pid)
        {
            std::fprintf (stderr, "tavlo_startup_probe: %s ended before its window appeared\n", argv[i]);
            return 1;
        }
    }

    if (mapped < 0.0)
    {
        std::fprintf (stderr, "tavlo_startup_probe: no window titled \"%s...\" within %d ms\n", prefix.c_str(), timeoutMs);
        stop (pid);
        return 1;
    }

    usleep ((useconds_t) settleMs * 1000u);
    const long rss = memoryField (pid, "Rss:");
    const long pss = memoryField (pid, "Pss:");
    stop (pid);
    XCloseDisplay (display);

    std::printf ("startup_ms=%.1f rss_kb=%ld pss_kb=%ld\n", mapped - start, rss, pss);
    return 0;
}
