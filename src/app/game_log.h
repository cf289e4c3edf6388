#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "base/log.h"

namespace tidecrown {

/// How much of the log is also printed to stderr.
enum class LogEcho { Nothing, Problems, Everything };

/// Writes the log to `tidecrown.log` in a folder, and keeps the last run's as `tidecrown.previous.log` and those of
/// the runs before it as `tidecrown.previous.2.log` and so on, so that the log of a run that was killed or crashed is
/// still there after a few more starts. A file that grows past its cap is kept as `tidecrown.older.log` and a new one
/// begun, so the logs never hold more than `EARLIER_RUNS_KEPT` + 2 caps. A file that cannot be written costs one line
/// on stderr and nothing more.
class GameLog final : public base::Object {
public:
    static constexpr size_t MAX_FILE_BYTES = size_t{16} << 20;
    static constexpr int EARLIER_RUNS_KEPT = 4;

    /// The log of the run that many starts ago, from 1.
    [[nodiscard]] static std::filesystem::path EarlierRun(const std::filesystem::path& folder, int runsAgo);

    GameLog(const std::filesystem::path& folder, LogEcho echo, size_t maxFileBytes = MAX_FILE_BYTES);

    /// A message is one line, whatever it holds.
    void Write(const std::string& message, const std::string& stackTrace, base::LogType type);

private:
    [[nodiscard]] bool Echoes(base::LogType type) const;
    void Open();
    void Rotate();

    std::filesystem::path _path;
    std::ofstream _file;
    LogEcho _echo;
    size_t _maxFileBytes;
    size_t _written = 0;
};

[[nodiscard]] std::string WithoutColorTags(std::string_view text);

}  // namespace tidecrown
