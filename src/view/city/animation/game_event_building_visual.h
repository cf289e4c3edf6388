#pragma once

#include "engine/scene/behaviour.h"

namespace engine {
class Animator;
class WorldText;
}  // namespace engine

namespace tidecrown {

class GameEventRunningInstanceData;

/// The sign beside the events building, which shows each running event in turn with its countdown.
/// Fields: AnimationPrefab.
class GameEventBuildingVisual final : public engine::Behaviour {
public:
    static constexpr float EVENT_SWITCH_PERIOD = 4;  // seconds

    /// Puts the sign up unless it stands already, and begins with the first event.
    void StartAnimation();

    void DescribeFields(engine::Fields& fields) override;

private:
    void EachFrame() override;
    void WhenDestroyed() override;
    void SwitchEvent();
    void UpdateTexts();
    void UpdateEventNameText();
    void UpdateEventTimeText();

    base::Ref<engine::Node> AnimationPrefab;
    base::Weak<engine::Animator> _animator;  // on the sign's root
    base::Weak<engine::WorldText> _timerMesh;
    base::Weak<engine::WorldText> _typeMesh;
    base::Ref<GameEventRunningInstanceData> _gameEventRunningInstanceData;
    float _timeLeftUntilEventSwitch = 0;
    int _index = -1;
    bool _eventTransitionIsActive = false;
};

}  // namespace tidecrown
