#pragma once

#include "model/game/flow_state.h"

namespace tidecrown {

/// The game's main loop: ticks the screens and the managers once a frame, in a fixed order.
class GameState : public FlowState {
public:
    /// Seconds for which the UI stays deaf after loading.
    static constexpr float INTERRACTION_DELAY = 0.8F;

    void Enter() override;
    void UpdateState(float deltaTime) override;
};

/// The player's port city.
class VillageState final : public GameState {
public:
    void Enter() override;
    void Exit() override;
};

/// The shared sea map.
class KingdomState final : public GameState {
public:
    void Enter() override;
    void UpdateState(float deltaTime) override;
    void Exit() override;
};

}  // namespace tidecrown
