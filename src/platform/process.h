#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// A child program, started without a shell. It is stopped when this object or this process goes.
class Process {
public:
    struct Options {
        std::vector<std::string> arguments;    // the program first, found on the PATH
        std::vector<std::string> environment;  // "NAME=value", added to ours
        bool captureOutput = false;            // for `ReadLine`
        std::filesystem::path logFile;         // takes stderr, and stdout unless captured
    };

    /// Throws `std::system_error` when the program cannot be started.
    explicit Process(const Options& options);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    /// Starts a program that lives on by itself, with its output dropped. False when it cannot be started. When it
    /// ends with a failure within its first seconds, `failed` gets the exit status on the main thread (through
    /// `base::FrameQueue`); a program still running by then is taken to have done its work.
    static bool Launch(const std::vector<std::string>& arguments, std::function<void(int status)> failed = {});

    /// None at the end of the output or after the time-out.
    std::optional<std::string> ReadLine(double timeoutSeconds);
    /// The exit status, or 128 plus the signal; none while it still runs after the time-out.
    std::optional<int> Wait(double timeoutSeconds);
    void Signal(int signal);
    /// Asks it to end, and kills it after five seconds.
    void Stop();

private:
    int _id = -1;
    int _output = -1;
    std::string _unread;
    std::optional<int> _status;
};

}  // namespace platform
