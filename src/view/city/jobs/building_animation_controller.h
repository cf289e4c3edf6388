#pragma once

#include "view/scene/pool_manager.h"

namespace tidecrown {

class BuildingVisual;

/// The pooled effect of a construction or an upgrade: a loop while the timer runs, then an end sequence
/// whose clip calls `OnAnimationHalfEnd` and `OnAnimationEnd`. Fields: buildingFade.
class BuildingAnimationController final : public engine::Behaviour, public IPoolMonoObject {
public:
    /// Hiding it also makes it as new.
    void SetActive(bool active) override;

    /// Whether the end sequence dissolves the view into `newVisual`.
    void WillUpdateVisual(bool crossFade) { visualUpdate = crossFade; }
    void ShowStartAnimation(const base::Ref<BuildingVisual>& visual, base::Action<> onEnd, base::Action<> onHalfEnd);
    void ShowInstantAnimation(const base::Ref<BuildingVisual>& visual, base::Action<> onEnd, base::Action<> onHalfEnd);
    void ShowContinueAnimation();
    void ShowEndAnimation();
    /// The end sequence, with nothing new to show and `onEnd` as its only callback.
    void CancelAnimation(base::Action<> onEnd);
    /// Passes at once whichever of the two moments are still to come.
    void ForceEnd();

    /// The end sequence or the instant one is playing.
    [[nodiscard]] bool canSkipEnd() const { return _canSkipEnd; }

    void DescribeFields(engine::Fields& fields) override;

    base::Weak<BuildingVisual> newVisual;

private:
    enum class AnimState { Idle, ShowingCurrentBuilding, ShowingNewBuilding, AnimationEnded };

    void EachFrame() override;
    void Reset();
    void ShowAnimation(const base::Ref<BuildingVisual>& visual, base::Action<> onEnd, base::Action<> onHalfEnd,
                       const char* trigger);
    void BeginEnding();
    void SetTrigger(const char* trigger);
    void OnAnimationHalfEnd();
    void OnAnimationEnd();

    float buildingFade = 1;  // 1 is whole
    base::Action<> onEndTime;
    base::Action<> onHalfEndAnimation;
    base::Weak<BuildingVisual> currentVisual;
    AnimState state = AnimState::Idle;
    bool _canSkipEnd = false;
    bool visualUpdate = false;
};

}  // namespace tidecrown
