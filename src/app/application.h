#pragma once

#include <optional>

#include "app/application_options.h"

namespace tidecrown {

/// One run of the game: the settings, the log, the loop and the start scene. When it goes, it quits
/// in order and leaves nothing behind, so that another can follow in the same process.
class Application {
public:
    /// Throws, with a message for the player, when the settings are wrong or there is no display.
    explicit Application(const ApplicationOptions& options);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    /// The flow starts with its first frame.
    [[nodiscard]] engine::Loop& GetLoop() { return *_loop; }

private:
    void Start(const ApplicationOptions& options);
    void Shutdown();

    base::Ref<GameLog> _log;
    std::optional<engine::Loop> _loop;
};

/// Plays until the game quits, and gives the process's exit status.
[[nodiscard]] int RunApplication(const ApplicationOptions& options);

}  // namespace tidecrown
