/*
 * Writes time-stamped messages to a log file and echoes some of them to stderr. The constructor
 * moves the logs of earlier runs along by one name and opens a fresh file; Write begins another
 * when the next message would pass the size cap. Errors from moving files go into a discarded
 * error code, so a missing log, as on a first start, does no harm.
 */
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

GameLog::GameLog(const std::filesystem::path& folder, LogEcho echo, size_t maxFileBytes)
    : _path(folder / "tidecrown.log"), _echo(echo), _maxFileBytes(maxFileBytes) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // Works from the oldest down, so that each log has moved before its name is reused: 3 becomes
    // 4, 2 becomes 3, 1 becomes 2, and then the last run's log becomes 1. The other way round,
    // logs would be overwritten before they had moved.
    for (int runsAgo = EARLIER_RUNS_KEPT; runsAgo > 1; --runsAgo) {
        std::filesystem::rename(EarlierRun(folder, runsAgo - 1), EarlierRun(folder, runsAgo), ignored);
    }
    std::filesystem::rename(_path, EarlierRun(folder, 1), ignored);
    Open();
}

std::filesystem::path GameLog::EarlierRun(const std::filesystem::path& folder, int runsAgo) {
    return folder /
           (runsAgo == 1 ? std::string("tidecrown.previous.log") : fmt::format("tidecrown.previous.{}.log", runsAgo));
}

void GameLog::Open() {
    std::error_code ignored;
    _file.open(_path);
    std::filesystem::permissions(_path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 ignored);
    if (!_file) {
        fmt::print(stderr, "warning: cannot write the log to {}\n", _path.string());
    }
}

void GameLog::Rotate() {
    std::error_code ignored;
    _file.close();
    std::filesystem::rename(_path, _path.parent_path() / "tidecrown.older.log", ignored);
    _written = 0;
    Open();
}

void GameLog::Write(const std::string& message, const std::string& stackTrace, base::LogType type) {
    // Colour tags go first, then control characters are escaped, so a line break inside a message
    // cannot begin a new line.
    const std::string line = fmt::format("{}: {}\n", TYPE_NAMES.at(static_cast<size_t>(type)),
                                         base::EscapeControls(WithoutColorTags(message)));
    const std::string stamp = base::FormatIso8601(base::Clock::UtcNow());
    // The test on _written keeps a message larger than the cap from rotating an empty file; it is
    // written whole instead.
    if (_written + stamp.size() + line.size() + stackTrace.size() > _maxFileBytes && _written > 0) {
        Rotate();
    }
    // Flushed each time, so the last lines before a crash are not left in the stream's buffer.
    _file << stamp << ' ' << line << stackTrace << std::flush;
    _written += stamp.size() + 1 + line.size() + stackTrace.size();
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

std::string WithoutColorTags(std::string_view text) {
    constexpr std::string_view OPEN = "<color=";
    constexpr std::string_view CLOSE = "</color>";

    std::string plain;
    plain.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        if (text.substr(at, OPEN.size()) == OPEN) {
            const size_t end = text.find('>', at);
            if (end == std::string_view::npos) {
                // Without a closing bracket this is no complete tag, so the rest is kept as it
                // stands.
                plain += text.substr(at);
                break;
            }
            at = end + 1;
        } else if (text.substr(at, CLOSE.size()) == CLOSE) {
            at += CLOSE.size();
        } else {
            plain += text[at++];
        }
    }
    return plain;
}

}  // namespace tidecrown
