/*
 * Sits in the logger as its handler while the object lives and feeds one event from both the
 * handler's calls and the logger's main-thread messages. Exceptions go on to the handler that was
 * there before.
 */
#include "model/game/custom_log_handler.h"

#include "base/globals.h"

namespace tidecrown {

CustomLogHandler& CustomLogHandler::Instance() {
    return base::Global<CustomLogHandler>();
}

void CustomLogHandler::Hook() {
    Instance()._mainThread = std::this_thread::get_id();
}

// The previous handler must be read before `SetHandler` replaces it, or `LogException` would call
// itself without end.
CustomLogHandler::CustomLogHandler() : _defaultLogHandler(base::Log::Handler()) {
    base::Log::SetHandler(this);
    base::Log::OnMainThreadMessage().Add(this, &CustomLogHandler::OnLogMessageReceived);
}

CustomLogHandler::~CustomLogHandler() {
    base::Log::SetHandler(&_defaultLogHandler);
    base::Log::OnMainThreadMessage().RemoveAll(this);
}

void CustomLogHandler::LogFormat(base::LogType type, const std::string& message) {
    // Asking for listeners first spares the stack trace when nobody would receive it.
    if (std::this_thread::get_id() == _mainThread && LogMessageReceived.HasListeners()) {
        LogMessageReceived.Raise(message, IsCrash(type) ? base::StackTrace() : std::string(), type);
    }
}

void CustomLogHandler::LogException(const std::exception& exception) {
    _defaultLogHandler.LogException(exception);
}

void CustomLogHandler::OnLogMessageReceived(const std::string& reason, const std::string& stackTrace,
                                            base::LogType type) {
    if (IsCrash(type)) {
        LogMessageReceived.Raise(reason, stackTrace, type);
    }
}

}  // namespace tidecrown
