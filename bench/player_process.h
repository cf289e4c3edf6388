#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "measure.h"

/// The game's own program as a player starts it, watched from outside: its log, its window on the display and what
/// the kernel counts for it.
namespace bench {

/// A line of the log that the game writes to its stderr, with the real seconds since the launch when it came.
struct LogLine {
    double seconds = 0;
    std::string text;
};

/// A connection of our own to the display in DISPLAY, which finds the game's window, sends it input through the
/// window system's test extension (as a real pointer and keyboard would) and counts the pictures shown in it.
class WindowSystem {
public:
    WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;
    ~WindowSystem();

    /// Why the window system cannot be watched or driven here, when it cannot.
    [[nodiscard]] const std::optional<std::string>& Missing() const { return _missing; }
    [[nodiscard]] int Connection() const;

    /// The shown top-level window of that process, if there is one yet; it is watched from then on.
    bool Find(int processId);
    [[nodiscard]] bool HasWindow() const { return _window != 0; }
    /// Reads what the display sent, and counts each picture put into the window. A picture may come in several
    /// requests, one for each part of the window that it changes.
    void Read();
    [[nodiscard]] int Shown() const { return _shown; }

    /// A press and a release of the first button at that point of the window.
    void Tap(int x, int y);
    void PressEscape();

private:
    /// Counts a part of the window put in, x, y, width, height, as part of the picture being put in or as the next.
    void TakePart(std::array<int, 4> part, unsigned long milliseconds);

    struct Library;
    std::unique_ptr<Library> _library;
    std::optional<std::string> _missing;
    unsigned long _window = 0;
    unsigned long _damage = 0;
    int _shown = 0;
    /// The parts of the window that the picture being put in changed so far, as x, y, width, height, and when the
    /// last came, in the display's milliseconds.
    std::vector<std::array<int, 4>> _picture;
    unsigned long _lastPart = 0;
};

/// The game's program, started with a new process and a window of 720 x 1280 on the display in DISPLAY. It quits
/// when this goes.
class PlayerProcess {
public:
    PlayerProcess(const std::filesystem::path& program, const std::filesystem::path& settings,
                  const std::filesystem::path& dataDir, WindowSystem& display);
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;
    ~PlayerProcess();

    /// Reads the log and the display, and finds the window, until `done` is true or so many real seconds have passed
    /// since the launch. False when it timed out or the game quit.
    bool WaitUntil(const std::function<bool()>& done, double timeout);
    /// So many real seconds, reading meanwhile.
    void Pause(double seconds);
    /// The first line from `since` on that matches, if it came.
    [[nodiscard]] const LogLine* Find(std::string_view text, size_t since = 0) const;
    [[nodiscard]] size_t LinesRead() const { return _lines.size(); }
    /// Real seconds since the launch, which is the moment before the program is started.
    [[nodiscard]] double Seconds() const { return _launch.Seconds(); }

    /// User and system time of every thread of it, in seconds.
    [[nodiscard]] double CpuSeconds() const;
    /// In bytes: resident, and proportional (each page shared with other processes counted in part).
    [[nodiscard]] std::pair<double, double> Memory() const;
    [[nodiscard]] int Id() const { return _id; }

    /// Called at each turn of waiting.
    std::function<void()> meanwhile;

private:
    void ReadLog();

    WindowSystem& _display;
    Stopwatch _launch;
    int _id = -1;
    int _log = -1;
    bool _ended = false;
    std::string _unread;
    std::vector<LogLine> _lines;
};

}  // namespace bench
