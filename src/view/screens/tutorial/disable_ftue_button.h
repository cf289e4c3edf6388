#pragma once

#include "engine/input/event_handlers.h"
#include "engine/scene/behaviour.h"

namespace tidecrown {

/// Records how long the tutorial's popups are held down. No tool reads it yet.
class DisableFTUEButton final : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    static constexpr float TRIGGER_TIME = 2;  // seconds

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    /// Held for `TRIGGER_TIME` at least.
    [[nodiscard]] bool IsHeldLongEnough() const;
    [[nodiscard]] bool IsHeld() const { return _clickInProgress; }

private:
    double _clickStartTime = 0;
    bool _clickInProgress = false;
};

}  // namespace tidecrown
