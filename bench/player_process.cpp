/*
 * Starts the game as a child process and follows it from outside: through its log on a pipe, its
 * window on the X display and its figures under /proc. WaitUntil is the pump that the rest depends
 * on. Each round it waits briefly for log text or X events, cuts the log into lines stamped with a
 * time, looks for the window until there is one, and turns damage events into a count of pictures
 * shown. A search of the log therefore sees only what an earlier round has read. Taps and key
 * presses go the other way, as faked input through the X server.
 */
#include "player_process.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Last, as its macros (None, Bool, Status) would change what comes after.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

extern char** environ;

namespace bench {
namespace {

/// What the damage extension sends when a drawable is drawn into, as its client library lays it out.
struct DamageNotify {
    // Read views the bytes of an XEvent through this struct, so the order and the types of the
    // members are fixed: a change to one shifts all that follow it.
    int type;
    unsigned long serial;
    Bool sendEvent;
    ::Display* display;
    Drawable drawable;
    XID damage;
    int level;
    Bool more;  // more rectangles of the same request follow
    Time timestamp;
    XRectangle area;
    XRectangle geometry;
};

// The level at which the server reports each rectangle as it is drawn, without waiting for earlier
// damage to be subtracted.
constexpr int DAMAGE_RAW_RECTANGLES = 0;
constexpr int DAMAGE_NOTIFY = 0;  // after the extension's first event
// Seconds; the longest that one round of WaitUntil sleeps, so a condition that no log line or
// event announces is still looked at about every 10 ms.
constexpr double PAUSE_STEP = 0.01;
constexpr int STOP_PATIENCE = 20;  // seconds

// Null when the library is not installed. Symbol passes that on as a null function, which the
// constructor of WindowSystem turns into a reason instead of a crash.
void* Open(const char* name) {
    return dlopen(name, RTLD_NOW | RTLD_LOCAL);
}

template <typename Function>
Function* Symbol(void* library, const char* name) {
    return library ? reinterpret_cast<Function*>(dlsym(library, name)) : nullptr;
}

double TicksToSeconds(long long ticks) {
    static const long PER_SECOND = sysconf(_SC_CLK_TCK);
    return static_cast<double>(ticks) / static_cast<double>(PER_SECOND);
}

}  // namespace

/// The test and damage extensions' client libraries, taken at run time: the game's setup installs them with the
/// graphics driver, without the headers to build against.
struct WindowSystem::Library {
    ::Display* display = nullptr;
    // Members are initialised in the order they are declared, so both handles have to stand before
    // the functions that are looked up in them.
    void* test = Open("libXtst.so.6");
    void* damage = Open("libXdamage.so.1");
    Bool (*fakeMotion)(::Display*, int, int, int,
                       unsigned long) = Symbol<Bool(::Display*, int, int, int, unsigned long)>(test,
                                                                                               "XTestFakeMotionEvent");
    Bool (*fakeButton)(::Display*, unsigned, Bool,
                       unsigned long) = Symbol<Bool(::Display*, unsigned, Bool, unsigned long)>(test,
                                                                                                "XTestFakeButtonEvent");
    Bool (*fakeKey)(::Display*, unsigned, Bool,
                    unsigned long) = Symbol<Bool(::Display*, unsigned, Bool, unsigned long)>(test, "XTestFakeKeyEvent");
    Bool (*queryDamage)(::Display*, int*, int*) = Symbol<Bool(::Display*, int*, int*)>(damage, "XDamageQueryExtension");
    XID (*createDamage)(::Display*, Drawable, int) = Symbol<XID(::Display*, Drawable, int)>(damage, "XDamageCreate");
    int damageEvent = 0;

    // The connection closes before the libraries go: they hang hooks of their own on it, which
    // XCloseDisplay calls and which must still be loaded then.
    ~Library() {
        if (display) {
            XCloseDisplay(display);
        }
        for (void* library : {test, damage}) {
            if (library) {
                dlclose(library);
            }
        }
    }
};

WindowSystem::WindowSystem() : _library(std::make_unique<Library>()) {
    // A window that went while it was asked about is no reason to end this process, as Xlib would.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    Library& x = *_library;
    // Each test rests on the ones before it: the display is opened only once all functions are
    // there, and the damage extension is asked for only on an open display. The first thing
    // lacking is the reason kept. The last test also fills in damageEvent, the number that the
    // server gave the extension's first event.
    if (!x.fakeMotion || !x.fakeButton || !x.fakeKey) {
        _missing = "no client library of the window system's test extension (libXtst.so.6)";
    } else if (!x.queryDamage || !x.createDamage) {
        _missing = "no client library of the window system's damage extension (libXdamage.so.1)";
    } else if (x.display = XOpenDisplay(nullptr); !x.display) {
        _missing = "the display in DISPLAY does not open";
    } else if (int error = 0; !x.queryDamage(x.display, &x.damageEvent, &error)) {
        _missing = "the display has no damage extension";
    }
}

// The damage goes with the connection.
WindowSystem::~WindowSystem() = default;

int WindowSystem::Connection() const {
    return ConnectionNumber(_library->display);
}

// Looks through the direct children of the root window for a visible one that names this process
// as its owner. A new game has none for a while, so false means not yet, and WaitUntil asks again
// each round.
bool WindowSystem::Find(int processId) {
    ::Display* display = _library->display;
    // True asks only for an atom that exists already; there is none until some client has used the
    // name.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) {
        return false;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        return false;
    }
    for (unsigned index = 0; index < count && !_window; ++index) {
        XWindowAttributes attributes{};
        // A window that closed since the tree was read fails here and is passed over.
        if (!XGetWindowAttributes(display, children[index], &attributes) || attributes.map_state != IsViewable) {
            continue;
        }
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long left = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display, children[index], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &left, &value) == Success &&
            value) {
            // Xlib hands over items of format 32 as unsigned longs, even where a long has 64 bits,
            // hence the cast.
            if (format == 32 && items == 1 && static_cast<int>(*reinterpret_cast<unsigned long*>(value)) == processId) {
                _window = children[index];
            }
            XFree(value);
        }
    }
    if (children) {
        XFree(children);
    }
    if (_window) {
        // Reports begin here, so pictures drawn before the window was found are not counted.
        _damage = _library->createDamage(display, _window, DAMAGE_RAW_RECTANGLES);
        XFlush(display);
    }
    return _window != 0;
}

void WindowSystem::Read() {
    ::Display* display = _library->display;
    // Takes only what has already arrived, so this does not block.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == _library->damageEvent + DAMAGE_NOTIFY) {
            const auto& damage = reinterpret_cast<const DamageNotify&>(event);
            if (damage.drawable == _window) {
                TakePart({damage.area.x, damage.area.y, damage.area.width, damage.area.height}, damage.timestamp);
            }
        }
    }
}

void WindowSystem::TakePart(std::array<int, 4> part, unsigned long milliseconds) {
    // The parts of one picture lie apart and come one after another; a part over one already taken, or one that
    // comes later than the game puts them in, is the next picture's.
    constexpr unsigned long APART = 16;
    const auto overlaps = [&](const std::array<int, 4>& other) {
        // The comparisons are strict, so parts that merely share an edge do not overlap.
        return part[0] < other[0] + other[2] && other[0] < part[0] + part[2] && part[1] < other[1] + other[3] &&
               other[1] < part[1] + part[3];
    };
    // For example, the upper half of the window at 100 ms and the lower half at 104 ms make one
    // picture; the upper half again at 110 ms overlaps and starts the second. The gap is taken
    // from the latest part, not the first. A picture counts from its first part on, before the
    // rest of it has come.
    if (_picture.empty() || milliseconds - _lastPart > APART || std::ranges::any_of(_picture, overlaps)) {
        ++_shown;
        _picture.clear();
    }
    _picture.push_back(part);
    _lastPart = milliseconds;
}

void WindowSystem::Tap(int x, int y) {
    ::Display* display = _library->display;
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // The test extension moves the pointer in coordinates of the screen, while x and y are
    // relative to the window.
    XTranslateCoordinates(display, _window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    // The pointer moves first, as a button event has no position of its own and lands where the
    // pointer is. The last argument is a delay, and CurrentTime is 0, so there is none.
    _library->fakeMotion(display, DefaultScreen(display), rootX, rootY, CurrentTime);
    _library->fakeButton(display, 1, True, CurrentTime);
    _library->fakeButton(display, 1, False, CurrentTime);
    XFlush(display);
}

void WindowSystem::PressEscape() {
    ::Display* display = _library->display;
    // The extension takes key codes, which depend on the keyboard's layout. No window is named:
    // the key goes to the one that has the focus.
    const unsigned key = XKeysymToKeycode(display, XK_Escape);
    _library->fakeKey(display, key, True, CurrentTime);
    _library->fakeKey(display, key, False, CurrentTime);
    XFlush(display);
}

PlayerProcess::PlayerProcess(const std::filesystem::path& program, const std::filesystem::path& settings,
                             const std::filesystem::path& dataDir, WindowSystem& display)
    : _display(display) {
    int log[2];
    // Neither end outlives the exec in the child under its own number; only the copy that becomes
    // its standard error does, as dup2 does not carry the flag over.
    if (pipe2(log, O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "a pipe for the game's log");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, log[1], STDERR_FILENO);
    const std::vector<std::string> arguments = {program.string(), "--settings", settings.string(), "--data-dir",
                                                dataDir.string(), "--size",     "720x1280",        "--verbose"};
    // These point into the strings of `arguments`, which must stay unchanged until the spawn is
    // done.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // Started just before the spawn, so that the launch itself is part of the time.
    _launch = Stopwatch();
    // The error comes back as the result, not in errno.
    const int failed = posix_spawn(&_id, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy of the writing end open, the pipe would never report its end, and ReadLog
    // would not notice that the game has gone.
    close(log[1]);
    if (failed != 0) {
        close(log[0]);
        throw std::system_error(failed, std::generic_category(), "starting " + program.string());
    }
    _log = log[0];
    // ReadLog reads until nothing is left, which would otherwise block on a quiet game.
    fcntl(_log, F_SETFL, O_NONBLOCK);
}

// Asks the game to stop and gives it about 20 s, in 2000 steps of 10 ms, before killing it. Either
// way it is waited for, so that no zombie stays behind.
PlayerProcess::~PlayerProcess() {
    kill(_id, SIGTERM);
    for (int wait = 0; wait < STOP_PATIENCE * 100; ++wait) {
        if (waitpid(_id, nullptr, WNOHANG) == _id) {
            close(_log);
            return;
        }
        // Its log is drained meanwhile, so that a full pipe does not hold it up on the way out.
        ReadLog();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(_id, SIGKILL);
    waitpid(_id, nullptr, 0);
    close(_log);
}

void PlayerProcess::ReadLog() {
    char buffer[65536];
    while (true) {
        const ssize_t count = read(_log, buffer, sizeof buffer);
        // Zero means that the last writer has closed the pipe; an empty pipe that is still open
        // gives -1 instead.
        if (count == 0) {
            _ended = true;
        }
        if (count <= 0) {
            break;
        }
        _unread.append(buffer, static_cast<size_t>(count));
    }
    // Lines that arrive in one go share this time, which is when they were read, not when they
    // were written. Text after the last line break stays in _unread until the rest of its line
    // comes.
    const double now = Seconds();
    size_t end = 0;
    while ((end = _unread.find('\n')) != std::string::npos) {
        _lines.push_back({now, _unread.substr(0, end)});
        _unread.erase(0, end + 1);
    }
}

// `timeout` is a moment on the clock of Seconds(), not a length of time from now. The condition is
// looked at first, so one that already holds succeeds even after the game has ended.
bool PlayerProcess::WaitUntil(const std::function<bool()>& done, double timeout) {
    while (!done()) {
        if (_ended || Seconds() > timeout) {
            return false;
        }
        std::vector<pollfd> watched = {{.fd = _log, .events = POLLIN}};
        if (!_display.Missing()) {
            watched.push_back({.fd = _display.Connection(), .events = POLLIN});
        }
        poll(watched.data(), watched.size(), static_cast<int>(1000 * PAUSE_STEP));
        // The log first: a line that the game wrote before it showed a picture is read before that picture.
        ReadLog();
        if (!_display.HasWindow()) {
            _display.Find(_id);
        }
        // Done each round, whatever poll said: while Find waits for replies, Xlib may move events
        // from the socket into its own queue, where poll does not see them.
        _display.Read();
        if (meanwhile) {
            meanwhile();
        }
    }
    return true;
}

void PlayerProcess::Pause(double seconds) {
    const double until = Seconds() + seconds;
    // The extra second keeps the timeout from coming before the end of the pause. If the game
    // ends, the pause is cut short.
    WaitUntil([&] { return Seconds() >= until; }, until + 1);
}

// `since` is an index into the lines read so far, so a caller can pass over those it knows
// already.
const LogLine* PlayerProcess::Find(std::string_view text, size_t since) const {
    for (size_t index = since; index < _lines.size(); ++index) {
        if (_lines[index].text.find(text) != std::string::npos) {
            return &_lines[index];
        }
    }
    return nullptr;
}

double PlayerProcess::CpuSeconds() const {
    std::ifstream file(fmt::format("/proc/{}/stat", _id));
    // The name may itself hold spaces and brackets, so the fields are counted from the last
    // closing one.
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // After the name in brackets: the state is the 3rd field, user and system time the 14th and 15th.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    // Drops fields 3 to 13, eleven words, so that the next two are the times.
    for (int index = 3; index < 14; ++index) {
        fields >> field;
    }
    long long user = 0;
    long long system = 0;
    fields >> user >> system;
    return TicksToSeconds(user + system);
}

// In bytes. The first figure counts shared pages in full, the second only this process's share of
// them. Both stay 0 if the file cannot be read.
std::pair<double, double> PlayerProcess::Memory() const {
    std::ifstream file(fmt::format("/proc/{}/smaps_rollup", _id));
    double resident = 0;
    double proportional = 0;
    std::string name;
    double kilobytes = 0;
    std::string unit;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        // The heading line with the address range has no number in second place, so it falls
        // through here.
        if (fields >> name >> kilobytes >> unit) {
            if (name == "Rss:") {
                resident = 1024 * kilobytes;
            } else if (name == "Pss:") {
                proportional = 1024 * kilobytes;
            }
        }
    }
    return {resident, proportional};
}

}  // namespace bench
