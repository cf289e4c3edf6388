#pragma once

#include "engine/scene/behaviour.h"
#include "model/game/game_flow_state.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tidecrown {

/// Shows how far the flow has come. Fields: loadingBar, loadingProgressText, loadingLog,
/// bundlesLoadingBar, loadingProgressSpeed.
class LoadingScreen final : public engine::Behaviour {
public:
    void DescribeFields(engine::Fields& fields) override;

private:
    void WhenStarted() override;
    void AfterFrame() override;

    void InitElements();
    void UpdateElements();
    void OnStateChangeEvent(GameFlowState newState);

    base::Weak<engine::Image> _loadingBar;
    base::Weak<engine::Text> _loadingProgressText;
    base::Weak<engine::Text> _loadingLog;
    base::Weak<engine::Image> _bundlesLoadingBar;
    /// Percent a second. Below one percent a frame the bar cannot rise, as it shows whole numbers.
    float _loadingProgressSpeed = 0;
    float _loadingProgress = 0;
};

/// Counts taps that follow each other closely. Fields: maxClicksToResetSave, timeBetweenClicks.
class HardResetSaveButton final : public engine::Behaviour {
public:
    void OnClick();
    [[nodiscard]] int Clicks() const { return _clicks; }

    void DescribeFields(engine::Fields& fields) override;

private:
    void WhenStarted() override;
    void EachFrame() override;

    int _maxClicksToResetSave = 10;
    float _timeBetweenClicks = 0.5F;  // seconds
    int _clicks = 0;
    float _tapTime = 0;  // seconds left for the next tap
};

}  // namespace tidecrown
