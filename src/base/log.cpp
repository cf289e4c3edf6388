/*
 * Sends each message to an observer first and then to the current handler; the default handler
 * writes to the device log and, on the main thread, raises an event with a stack trace. The sinks,
 * the fallback handler and the event are created on first use and never freed. Exceptions take the
 * same route, and one thrown by the logging itself goes straight to the device log. The helpers
 * below turn text, addresses and type names into something readable on one line.
 */
#include "base/log.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include "base/program_symbols.h"

namespace base {
namespace {

// Taken while statics are initialised, so the thread that runs this initialiser is the one that
// counts as main.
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
    // Recursive because `_write` runs under the lock: a callback that logs comes back into `Write`
    // on the same thread and would deadlock on a plain mutex.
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

// The demangler allocates its result with malloc, hence `std::free`. It returns null for a name
// that is not mangled, such as that of a C function, and the name is then passed on as it is.
std::string Demangle(const char* name) {
    const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, nullptr),
                                                            &std::free);
    return plain ? plain.get() : name;
}

/// The program's own functions from its file, a library's from what it exports.
std::string NameOf(void* address) {
    if (const std::optional<std::string> own = ProgramSymbols::NameAt(address)) {
        return Demangle(own->c_str());
    }
    // Reached for addresses that `ProgramSymbols` does not know. An address outside every loaded
    // library gives an empty name.
    Dl_info info{};
    if (dladdr(address, &info) == 0) {
        return "";
    }
    // Counted from where the library was loaded, so it stays the same from run to run: base 0x7000
    // and address 0x7123 give "+0x123".
    const auto offset = static_cast<char*>(address) - static_cast<char*>(info.dli_fbase);
    return info.dli_sname ? Demangle(info.dli_sname) : fmt::format("{}+{:#x}", info.dli_fname, offset);
}

std::string Describe(const std::exception& exception) {
    return ClassName(typeid(exception)) + ": " + exception.what();
}

class DefaultHandler final : public LogHandler {
public:
    void LogFormat(LogType type, const std::string& message) override {
        DeviceLog().Write(type, message);
        // Listeners are checked first so that a stack trace is gathered only when somebody will
        // receive it.
        if (IsMainThread() && Log::OnMainThreadMessage().HasListeners()) {
            Log::OnMainThreadMessage().Raise(message, StackTrace(), type);
        }
    }
    void LogException(const std::exception& exception) override { LogFormat(LogType::Exception, Describe(exception)); }
};

// Null stands for the default handler. Atomic because any thread may log while another one swaps
// the handler.
std::atomic<LogHandler*> currentHandler = nullptr;
std::atomic<bool> verbose = false;

}  // namespace

void Log::Write(LogType type, std::string_view message) {
    const std::string text(message);
    Observer().Write(type, text);
    Handler().LogFormat(type, text);
}

// The observer gets the described text, while the handler gets the exception itself and chooses
// its own wording.
void Log::Exception(const std::exception& exception) {
    Observer().Write(LogType::Exception, Describe(exception));
    Handler().LogException(exception);
}

// Works only while an exception is being handled, since a bare `throw` without one ends the
// program. The inner try recovers the exception's type; the outer one catches what the observer or
// the handler throws in turn and bypasses both, so a failing handler is not called again.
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
    // Read once into a local, so that a `SetHandler(nullptr)` from another thread cannot slip in
    // between the test and the use.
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

bool Log::IsVerbose() {
    return verbose;
}

void Log::SetVerbose(bool isVerbose) {
    verbose = isVerbose;
}

std::string LogExcerpt(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return EscapeControls(text);
    }
    // Steps back over UTF-8 continuation bytes to the start of a character. With a limit of 4,
    // "abcé" takes 5 bytes and byte 4 is the second half of "é", so the cut moves to 3 and the
    // result is "abc... (5 bytes)". The limit counts bytes before escaping, so the escaped text
    // can be longer.
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return fmt::format("{}... ({} bytes)", EscapeControls(text.substr(0, cut)), text.size());
}

namespace {

/// The length of a character at the start of `text` that ends a line or turns the text's direction in some
/// viewer: the C1 controls, the line and paragraph separators, and the bidirectional embeddings, overrides and
/// isolates. 0 for any other.
size_t InvisibleBreakAt(std::string_view text) {
    // Reads 0 past the end, so a character that is cut short matches none of the ranges below.
    const auto byte = [&](size_t index) { return index < text.size() ? static_cast<unsigned char>(text[index]) : 0; };
    if (byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F) {
        return 2;
    }
    const bool separatorOrOverride = byte(1) == 0x80 && byte(2) >= 0xA8 && byte(2) <= 0xAE;  // U+2028 to U+202E
    const bool isolate = byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9;              // U+2066 to U+2069
    return byte(0) == 0xE2 && (separatorOrOverride || isolate) ? 3 : 0;
}

/// Of a two- or three-byte character.
unsigned CodePointOf(std::string_view character) {
    // Six payload bits of a continuation byte. E2 80 A8 becomes 2 << 12 | 0 << 6 | 0x28, which is
    // 0x2028.
    const auto byte = [&](size_t index) { return static_cast<unsigned char>(character[index]) & 0x3FU; };
    return character.size() == 2 ? (static_cast<unsigned char>(character[0]) & 0x1FU) << 6 | byte(1)
                                 : (static_cast<unsigned char>(character[0]) & 0x0FU) << 12 | byte(1) << 6 | byte(2);
}

}  // namespace

std::string EscapeControls(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        const auto byte = static_cast<unsigned char>(character);
        // Must come before the test for printable bytes, which would let the lead bytes C2 and E2
        // through. The loop itself adds the last step, hence `length - 1`.
        if (const size_t length = InvisibleBreakAt(text.substr(index)); length > 0) {
            escaped += fmt::format("\\u{:04x}", CodePointOf(text.substr(index, length)));
            index += length - 1;
        } else if (byte >= ' ' && byte != 0x7F) {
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

    // Looking a name up searches a whole symbol table, and the same callers log again and again.
    thread_local std::unordered_map<void*, std::string> names;
    std::string trace;
    // Leaves out the first frame, which is this function; the `min` keeps the span valid when no
    // frames were found.
    for (void* address : std::span(addresses).first(count).subspan(std::min(count, 1))) {
        // The cache belongs to one thread and so needs no lock. Only an address new to this thread
        // is looked up.
        auto [entry, isNew] = names.try_emplace(address);
        if (isNew) {
            entry->second = NameOf(address);
        }
        trace += entry->second + "\n";
    }
    return trace;
}

std::string ClassName(const std::type_info& type) {
    const std::string name = Demangle(type.name());
    // Searches backwards from the first '<', so that scopes inside template arguments do not
    // count: "base::Box<base::Item>" gives "Box<base::Item>". Without a '<' the whole name is
    // searched.
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace base
