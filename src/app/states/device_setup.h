#pragma once

#include "model/game/flow_state.h"

namespace tidecrown {

/// Picks the graphics quality that the device can bear, and asks the player before a damaged or lost id is replaced.
class DeviceSetup final : public FlowState {
public:
    static constexpr int TARGET_FRAME_RATE = 30;

    /// `memory` in megabytes, `frequency` in megahertz, `refreshRate` in hertz.
    static void ChooseQuality(int memory, int frequency, int refreshRate);

    void Enter() override;
    [[nodiscard]] bool CanRestart() const override { return false; }

private:
    static void DownscaleResolution(int maxSize);
    /// True while the player is asked.
    static bool AskAboutTheId();
};

}  // namespace tidecrown
