#pragma once

#include "engine/input/event_handlers.h"
#include "engine/scene/behaviour.h"

namespace tidecrown {

/// Held for `triggerTime` on the bottom bar's menu button, it opens the developer panel.
class DebugMenuTriggerButton final : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    static constexpr float triggerTime = 1;  // seconds

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

private:
    void EachFrame() override;

    double clickStartTime = 0;
    bool clickInProgress = false;
};

}  // namespace tidecrown
