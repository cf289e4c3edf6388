#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "base/log.h"

namespace tidecrown {

/// How much of the log is also printed to stderr.
enum class LogEcho { Nothing, Problems, Everything };

/// Writes the log to `tidecrown.log` in a folder, and keeps the last run's as `tidecrown.previous.log`. A file that
/// grows past its cap is kept as `tidecrown.older.log` and a new one begun, so the logs never hold more than three
/// caps. A file that cannot be written costs one line on stderr and nothing more.
class GameLog final : public base::Object {
public:
    static constexpr size_t MAX_FILE_BYTES = size_t{16} << 20;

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
