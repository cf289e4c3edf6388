#include "app/game_log.h"

#include <array>
#include <cstdio>

#include "base/clock.h"
#include "base/dates.h"
#include "base/text.h"

namespace tidecrown {
namespace {

/// By `base::LogType`.
constexpr std::array<std::string_view, 5> TYPE_NAMES = {"error", "assert", "warning", "info", "exception"};

}  // namespace

GameLog::GameLog(const std::filesystem::path& folder, LogEcho echo) : _echo(echo) {
    namespace fs = std::filesystem;
    const fs::path path = folder / "tidecrown.log";
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    fs::rename(path, folder / "tidecrown.previous.log", ignored);
    _file.open(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ignored);
    if (!_file) {
        fmt::print(stderr, "warning: cannot write the log to {}\n", path.string());
    }
}

void GameLog::Write(const std::string& message, const std::string& stackTrace, base::LogType type) {
    const std::string line =
        fmt::format("{}: {}\n", TYPE_NAMES.at(static_cast<size_t>(type)), WithoutColorTags(message));
    _file << base::FormatIso8601(base::Clock::UtcNow()) << ' ' << line << stackTrace << std::flush;
    if (Echoes(type)) {
        std::fputs(line.c_str(), stderr);
    }
}

bool GameLog::Echoes(base::LogType type) const {
    if (type == base::LogType::Exception) {
        return false;  // the device log has printed it
    }
    return _echo == LogEcho::Everything || (_echo == LogEcho::Problems && type != base::LogType::Log);
}

std::string WithoutColorTags(std::string text) {
    for (size_t open = text.find("<color="); open != std::string::npos; open = text.find("<color=", open)) {
        const size_t close = text.find('>', open);
        if (close == std::string::npos) {
            break;
        }
        text.erase(open, close - open + 1);
    }
    return base::ReplaceAll(text, "</color>", "");
}

}  // namespace tidecrown
