#pragma once

#include <string>

#include "base/task.h"
#include "model/game/flow_state.h"

namespace engine {
class SceneLoad;
}

namespace tidecrown {

class GameConfiguration;

/// Prepares the shader variants of the game configuration, one collection a frame and once a run.
class WarmUpShaders final : public FlowState {
public:
    void Enter() override;
    void UpdateState(float deltaTime) override;
    [[nodiscard]] float Progress() const override;

private:
    base::Ref<GameConfiguration> _gameConfig;
    size_t _currentVariant = 0;
    size_t _variantsCount = 1;
};

/// Puts the main scene in the place of the start scene, unless an earlier pass has done so.
class LoadMainScene final : public FlowState {
public:
    void Enter() override;
    [[nodiscard]] float Progress() const override;

private:
    base::Task LoadSceneCoroutine(std::string sceneName);

    base::Ref<engine::SceneLoad> _async;
    bool _sceneIsLoaded = false;
    double _sceneLoadDuration = 1;  // seconds, one at least
    double _sceneLoadEndTime = 0;
};

/// Waits for the player's data and the design data, fills the managers and enters play.
class LoadUserData final : public FlowState {
public:
    void Enter() override;
    void Exit() override;
    [[nodiscard]] float Progress() const override { return static_cast<float>(_currentPhase) / TOTAL_PHASES; }

private:
    static constexpr float TOTAL_PHASES = 3;

    base::Task ChangeToVillage();

    int _currentPhase = 0;
};

}  // namespace tidecrown
