#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "base/log.h"

namespace tidecrown {

/// How much of the log is also printed to stderr.
enum class LogEcho { Nothing, Problems, Everything };

/// Writes the log to `tidecrown.log` in a folder, and keeps the last run's as `tidecrown.previous.log`.
/// A file that cannot be written costs one line on stderr and nothing more.
class GameLog final : public base::Object {
public:
    GameLog(const std::filesystem::path& folder, LogEcho echo);

    void Write(const std::string& message, const std::string& stackTrace, base::LogType type);

private:
    [[nodiscard]] bool Echoes(base::LogType type) const;

    std::ofstream _file;
    LogEcho _echo;
};

[[nodiscard]] std::string WithoutColorTags(std::string text);

}  // namespace tidecrown
