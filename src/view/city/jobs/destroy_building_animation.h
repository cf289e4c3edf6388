#pragma once

#include "view/scene/pool_manager.h"

namespace tidecrown {

/// Sits beside the demolition's animator, whose clip calls `OnAnimationLightnignPeak` and `OnAnimationEnd`.
class DestroyBuildingAnimationEvents final : public engine::Behaviour {
public:
    void SetCallbacks(base::Action<> peak, base::Action<> end);
    /// Passes at once whichever of the two moments are still to come.
    void FinishInstantly();
    void ClearEvents();

    void DescribeFields(engine::Fields& fields) override;

private:
    enum class AnimationState { Idle, Started, Peak, Ended };

    void OnAnimationLightnignPeak();
    void OnAnimationEnd();

    base::Action<> onPeak;
    base::Action<> onEnd;
    AnimationState animState = AnimationState::Idle;
};

/// The pooled lightning that strikes a demolished building.
class DestroyBuildingAnimationController final : public engine::Behaviour, public IPoolMonoObject {
public:
    void SetActive(bool active) override;
    void SetCallbacks(base::Action<> onPeak, base::Action<> onEnd);
    void FinishInstantly() { animationEvents()->FinishInstantly(); }

private:
    [[nodiscard]] base::Ref<DestroyBuildingAnimationEvents> animationEvents() const;
};

}  // namespace tidecrown
