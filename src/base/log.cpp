#include "base/log.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

namespace base {
namespace {

const std::thread::id MAIN_THREAD = std::this_thread::get_id();

/// A replaceable callback that any thread may call, one at a time.
class Sink {
public:
    explicit Sink(Action<LogType, const std::string&> write = nullptr) : _write(std::move(write)) {}

    void Set(Action<LogType, const std::string&> write) {
        const std::scoped_lock lock(_mutex);
        _write = std::move(write);
    }
    void Write(LogType type, const std::string& message) {
        const std::scoped_lock lock(_mutex);
        CallIfSet(_write, type, message);
    }

private:
    std::recursive_mutex _mutex;
    Action<LogType, const std::string&> _write;
};

// The log outlives every static object, since their destructors may use it.
Sink& DeviceLog() {
    static auto* sink =
        new Sink([](LogType, const std::string& message) { std::fputs((message + "\n").c_str(), stderr); });
    return *sink;
}

Sink& Observer() {
    static auto* sink = new Sink;
    return *sink;
}

std::string Demangle(const char* name) {
    const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, nullptr),
                                                            &std::free);
    return plain ? plain.get() : name;
}

std::string Describe(const std::exception& exception) {
    return ClassName(typeid(exception)) + ": " + exception.what();
}

class DefaultHandler final : public LogHandler {
public:
    void LogFormat(LogType type, const std::string& message) override {
        DeviceLog().Write(type, message);
        if (IsMainThread() && Log::OnMainThreadMessage().HasListeners()) {
            Log::OnMainThreadMessage().Raise(message, StackTrace(), type);
        }
    }
    void LogException(const std::exception& exception) override { LogFormat(LogType::Exception, Describe(exception)); }
};

std::atomic<LogHandler*> currentHandler = nullptr;

}  // namespace

void Log::Write(LogType type, std::string_view message) {
    const std::string text(message);
    Observer().Write(type, text);
    Handler().LogFormat(type, text);
}

void Log::Exception(const std::exception& exception) {
    Observer().Write(LogType::Exception, Describe(exception));
    Handler().LogException(exception);
}

void Log::CurrentException() {
    try {
        try {
            throw;
        } catch (const std::exception& exception) {
            Exception(exception);
        } catch (...) {
            Exception(std::runtime_error("Unknown exception"));
        }
    } catch (const std::exception& second) {
        DeviceLog().Write(LogType::Exception, "While logging an exception: " + Describe(second));
    }
}

LogHandler& Log::Handler() {
    static auto* fallback = new DefaultHandler;
    LogHandler* handler = currentHandler;
    return handler ? *handler : *fallback;
}

void Log::SetHandler(LogHandler* handler) {
    currentHandler = handler;
}

Event<const std::string&, const std::string&, LogType>& Log::OnMainThreadMessage() {
    static auto* event = new Event<const std::string&, const std::string&, LogType>;
    return *event;
}

void Log::SetDeviceLog(Action<LogType, const std::string&> write) {
    DeviceLog().Set(std::move(write));
}

void Log::SetObserver(Action<LogType, const std::string&> observer) {
    Observer().Set(std::move(observer));
}

std::string LogExcerpt(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return EscapeControls(text);
    }
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return fmt::format("{}... ({} bytes)", EscapeControls(text.substr(0, cut)), text.size());
}

std::string EscapeControls(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte >= ' ' && byte != 0x7F) {
            escaped += character;
        } else if (character == '\n') {
            escaped += "\\n";
        } else if (character == '\r') {
            escaped += "\\r";
        } else if (character == '\t') {
            escaped += "\\t";
        } else {
            escaped += fmt::format("\\x{:02x}", byte);
        }
    }
    return escaped;
}

bool IsMainThread() {
    return std::this_thread::get_id() == MAIN_THREAD;
}

std::string StackTrace() {
    std::array<void*, 32> addresses{};
    const int count = backtrace(addresses.data(), static_cast<int>(addresses.size()));

    // Looking a name up walks the whole symbol table, and the same callers log again and again.
    thread_local std::unordered_map<void*, std::string> names;
    std::string trace;
    for (void* address : std::span(addresses).first(count).subspan(std::min(count, 1))) {
        auto [entry, isNew] = names.try_emplace(address);
        if (Dl_info info{}; isNew && dladdr(address, &info) != 0) {
            const auto offset = static_cast<char*>(address) - static_cast<char*>(info.dli_fbase);
            entry->second = info.dli_sname ? Demangle(info.dli_sname) : fmt::format("{}+{:#x}", info.dli_fname, offset);
        }
        trace += entry->second + "\n";
    }
    return trace;
}

std::string ClassName(const std::type_info& type) {
    const std::string name = Demangle(type.name());
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace base

void NotBuiltYet(std::string_view what) {
    static std::mutex mutex;
    static auto* reported = new std::set<std::string, std::less<>>;
    {
        const std::scoped_lock lock(mutex);
        if (reported->contains(what)) {
            return;
        }
        reported->emplace(what);
    }
    base::Log::Warning("Not built yet: {}", what);
}
