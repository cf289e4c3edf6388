#pragma once

#include <string>

#include "app/devtools/abstract_debug_menu.h"
#include "base/task.h"

namespace tidecrown {

/// The second page of the developer panel: the tool pages, forced crashes and a restart.
class DebugMenuPage2 final : public AbstractDebugMenu {
protected:
    [[nodiscard]] bool ShouldDrawBackground() const override { return true; }
    void DrawGUI() override;

private:
    static base::Task FatalCrash();
    static base::Task NonFatalCrash();
    static base::Task Restart();
};

/// Sets the scale of game time; it stays until set here again.
class TimescaleDebugging final : public AbstractDebugMenu {
protected:
    [[nodiscard]] bool ShouldDrawBackground() const override { return true; }
    void DrawGUI() override;
    void WhenEnabled() override;

private:
    std::string _timeScale;
};

/// Sets how far the city's camera zooms out.
class VillageCameraDebuging final : public AbstractDebugMenu {
protected:
    [[nodiscard]] bool ShouldDrawBackground() const override { return true; }
    void DrawGUI() override;
    void WhenEnabled() override;

private:
    std::string _maxCameraZoom;
};

}  // namespace tidecrown
