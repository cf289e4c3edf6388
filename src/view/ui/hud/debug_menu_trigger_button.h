#pragma once

#include "base/event.h"
#include "engine/input/event_handlers.h"
#include "engine/scene/behaviour.h"

namespace tidecrown {

/// Held for `triggerTime` on the bottom bar's menu button, it opens the developer panel.
class DebugMenuTriggerButton final : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    static constexpr float triggerTime = 1;  // seconds

    /// How the developer tools open their panel, for the rest of the run.
    static void SetOpener(base::Action<> open);

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

private:
    void EachFrame() override;

    double clickStartTime = 0;
    bool clickInProgress = false;
};

}  // namespace tidecrown
