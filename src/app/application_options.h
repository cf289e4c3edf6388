#pragma once

#include <filesystem>
#include <optional>

#include "app/game_log.h"
#include "engine/loop/loop.h"

namespace tidecrown {

struct ApplicationOptions {
    /// Empty takes the user's own settings file if there is one, and else the installed defaults.
    std::filesystem::path settingsFile;
    /// Empty keeps the files in the XDG folders.
    std::filesystem::path dataDir;
    std::optional<engine::IVec2> size;
    engine::LoopMode mode = engine::LoopMode::Window;
    LogEcho echo = LogEcho::Problems;
};

}  // namespace tidecrown
