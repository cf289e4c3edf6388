#pragma once

#include <exception>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "base/event.h"

namespace base {

enum class LogType { Error, Assert, Warning, Log, Exception };

/// Where logged messages go. Called on the thread that logs.
class LogHandler {
public:
    virtual ~LogHandler() = default;
    virtual void LogFormat(LogType type, const std::string& message) = 0;
    virtual void LogException(const std::exception& exception) = 0;
};

/// With one argument the text is logged as it is; with more it is a format.
class Log {
public:
    static void Write(LogType type, std::string_view message);
    static void Info(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    /// On the main thread this ends the game.
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    static void Exception(const std::exception& exception);
    /// For a `catch (...)` block.
    static void CurrentException();

    template <class First, class... Rest>
    static void Info(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
        Write(LogType::Log, fmt::vformat(format, fmt::make_format_args(first, rest...)));
    }
    template <class First, class... Rest>
    static void Warning(fmt::format_string<const First&, const Rest&...> format, const First& first,
                        const Rest&... rest) {
        Write(LogType::Warning, fmt::vformat(format, fmt::make_format_args(first, rest...)));
    }
    template <class First, class... Rest>
    static void Error(fmt::format_string<const First&, const Rest&...> format, const First& first,
                      const Rest&... rest) {
        Write(LogType::Error, fmt::vformat(format, fmt::make_format_args(first, rest...)));
    }

    static LogHandler& Handler();
    /// The handler must outlive its use. Null puts the default one back, which writes to the
    /// device log and, on the main thread, raises `OnMainThreadMessage`.
    static void SetHandler(LogHandler* handler);
    /// Message, stack trace and type of whatever reached the default handler on the main thread.
    static Event<const std::string&, const std::string&, LogType>& OnMainThreadMessage();

    /// Replaces the device log, which is stderr at first. Calls are serialised.
    static void SetDeviceLog(Action<LogType, const std::string&> write);
    /// Sees every message of every thread before the handler does. Calls are serialised.
    static void SetObserver(Action<LogType, const std::string&> observer);

    /// Whether the log also takes what is bulky and seldom needed, such as the bodies of requests and answers.
    [[nodiscard]] static bool IsVerbose();
    static void SetVerbose(bool verbose);
};

/// Text from outside the game, fit for the log: its first `maxBytes` at most, never cutting a character, with
/// control characters written as escapes, so that no sender can fill the log or forge a line of it.
[[nodiscard]] std::string LogExcerpt(std::string_view text, size_t maxBytes = 256);
/// Control characters written as escapes, so that one message stays one line.
[[nodiscard]] std::string EscapeControls(std::string_view text);

[[nodiscard]] bool IsMainThread();
[[nodiscard]] std::string StackTrace();
/// The class name that a `typeid` stands for, without its namespace.
[[nodiscard]] std::string ClassName(const std::type_info& type);

/// Runs a callback and logs an exception that leaves it.
template <class F>
void CatchAndLog(F&& callback) noexcept {
    try {
        callback();
    } catch (...) {
        Log::CurrentException();
    }
}

}  // namespace base
