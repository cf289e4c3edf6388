#pragma once

#include <string>
#include <thread>

#include "base/log.h"

namespace tidecrown {

/// Takes over the logger and passes what is logged on the main thread to its subscribers. Only
/// exceptions still reach the device log.
class CustomLogHandler final : public base::Object, public base::LogHandler {
public:
    static CustomLogHandler& Instance();
    /// Installs the handler, with the calling thread as the main one.
    static void Hook();

    CustomLogHandler();
    ~CustomLogHandler() override;

    void LogFormat(base::LogType type, const std::string& message) override;
    void LogException(const std::exception& exception) override;

    /// Message, stack trace and type. Only errors and exceptions carry a stack trace.
    base::Event<const std::string&, const std::string&, base::LogType> LogMessageReceived;

private:
    void OnLogMessageReceived(const std::string& reason, const std::string& stackTrace, base::LogType type);

    base::LogHandler& _defaultLogHandler;
    std::thread::id _mainThread = std::this_thread::get_id();
};

/// The kinds of message that end the game.
[[nodiscard]] constexpr bool IsCrash(base::LogType type) {
    return type == base::LogType::Error || type == base::LogType::Exception;
}

}  // namespace tidecrown
