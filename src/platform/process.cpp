#include "platform/process.h"

#include <chrono>
#include <csignal>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "base/frame_queue.h"

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

SteadyClock::time_point After(double seconds) {
    return SteadyClock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
}

std::vector<char*> Pointers(const std::vector<std::string>& texts, char** inherited = nullptr) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) {
        pointers.push_back(const_cast<char*>(text.c_str()));
    }
    for (; inherited && *inherited; ++inherited) {
        const std::string_view entry = *inherited;
        const std::string_view name = entry.substr(0, entry.find('=') + 1);
        if (std::ranges::none_of(texts, [name](const std::string& text) { return text.starts_with(name); })) {
            pointers.push_back(*inherited);
        }
    }
    pointers.push_back(nullptr);
    return pointers;
}

/// Forks and runs the program; `prepare` runs in the child, and so may only make system calls.
template <class Prepare>
int Spawn(const Process::Options& options, Prepare prepare) {
    const std::vector<char*> arguments = Pointers(options.arguments);
    const std::vector<char*> environment = Pointers(options.environment, environ);
    const std::string purpose = "Cannot start " + options.arguments.at(0);

    int report[2];  // closed by a successful exec, written to by a failed one
    const int id = pipe2(report, O_CLOEXEC) == 0 ? fork() : -1;
    if (id < 0) {
        throw std::system_error(errno, std::generic_category(), purpose);
    }
    if (id == 0) {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
        prepare();
        execvpe(arguments[0], arguments.data(), environment.data());
        const int reason = errno;
        _exit(write(report[1], &reason, sizeof reason) > 0 ? 127 : 126);
    }

    close(report[1]);
    int reason = 0;
    const bool failed = TEMP_FAILURE_RETRY(read(report[0], &reason, sizeof reason)) > 0;
    close(report[0]);
    if (failed) {
        waitpid(id, nullptr, 0);
        throw std::system_error(reason, std::generic_category(), purpose);
    }
    return id;
}

constexpr int EARLY_END_CHECKS = 60;
constexpr timespec EARLY_END_INTERVAL{.tv_sec = 0, .tv_nsec = 50'000'000};

/// In the middle process, which may only make system calls: ends with the program's failure if it comes within the
/// first three seconds, and with success otherwise, leaving the program to live on.
[[noreturn]] void ReportEarlyEnd(int program) {
    close_range(STDERR_FILENO + 1, ~0U, 0);  // the parent learns of the exec from the closing of its report pipe
    for (int check = 0; program > 0 && check < EARLY_END_CHECKS; ++check) {
        int status = 0;
        if (waitpid(program, &status, WNOHANG) == program) {
            _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        }
        nanosleep(&EARLY_END_INTERVAL, nullptr);
    }
    _exit(0);
}

/// Reaps the middle process of `Launch` without waiting for it, once a frame.
void WatchLaunched(int middle, std::function<void(int status)> failed) {
    base::FrameQueue::Post([middle, failed = std::move(failed)]() mutable {
        int status = 0;
        const int ended = waitpid(middle, &status, WNOHANG);
        if (ended == 0) {
            WatchLaunched(middle, std::move(failed));
        } else if (ended == middle && WIFEXITED(status) && WEXITSTATUS(status) != 0 && failed) {
            failed(WEXITSTATUS(status));
        }
    });
}

}  // namespace

Process::Process(const Options& options) {
    int output[2] = {-1, -1};
    if (options.captureOutput && pipe2(output, O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot make a pipe");
    }
    try {
        _id = Spawn(options, [&] {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (const int log = open(options.logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
                log >= 0) {
                dup2(log, STDOUT_FILENO);
                dup2(log, STDERR_FILENO);
            }
            if (options.captureOutput) {
                dup2(output[1], STDOUT_FILENO);
            }
        });
    } catch (const std::system_error&) {
        close(output[0]);
        close(output[1]);
        throw;
    }
    close(output[1]);
    _output = output[0];
}

Process::~Process() {
    Stop();
    close(_output);
}

bool Process::Launch(const std::vector<std::string>& arguments, std::function<void(int status)> failed) {
    try {
        const int middle = Spawn({.arguments = arguments}, [] {
            setsid();
            const int program = fork();
            if (program == 0) {
                if (const int nothing = open("/dev/null", O_RDWR); nothing >= 0) {
                    dup2(nothing, STDOUT_FILENO);
                    dup2(nothing, STDERR_FILENO);
                }
                return;  // the grandchild runs the program and is nobody's to wait for
            }
            ReportEarlyEnd(program);
        });
        WatchLaunched(middle, std::move(failed));
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

std::optional<std::string> Process::ReadLine(double timeoutSeconds) {
    const auto deadline = After(timeoutSeconds);
    while (_unread.find('\n') == std::string::npos) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
        pollfd waiting{.fd = _output, .events = POLLIN};
        char buffer[4096];
        if (TEMP_FAILURE_RETRY(poll(&waiting, 1, static_cast<int>(std::max<long>(left, 0)))) <= 0) {
            return std::nullopt;
        }
        const ssize_t count = read(_output, buffer, sizeof buffer);
        if (count <= 0) {
            return std::nullopt;
        }
        _unread.append(buffer, count);
    }
    std::string line = _unread.substr(0, _unread.find('\n'));
    _unread.erase(0, line.size() + 1);
    return line;
}

std::optional<int> Process::Wait(double timeoutSeconds) {
    const auto deadline = After(timeoutSeconds);
    while (!_status) {
        if (int status = 0; waitpid(_id, &status, WNOHANG) == _id) {
            _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        } else if (SteadyClock::now() >= deadline) {
            break;
        } else {
            poll(nullptr, 0, 2);
        }
    }
    return _status;
}

void Process::Signal(int signal) {
    if (!_status) {
        kill(_id, signal);
    }
}

void Process::Stop() {
    constexpr double GRACE_SECONDS = 5;

    Signal(SIGTERM);
    if (!Wait(GRACE_SECONDS)) {
        Signal(SIGKILL);
        Wait(GRACE_SECONDS);
    }
}

}  // namespace platform
