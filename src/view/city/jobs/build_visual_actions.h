#pragma once

#include <optional>
#include <string>

#include "model/city/building_info.h"

namespace tidecrown {

class BuildingAnimationController;
class BuildingVisual;
class Slot;

/// Shows one construction, unlocking or upgrade of a slot, from its start until its effect has ended.
/// End sequences play only in the city; elsewhere the job finishes at once.
class BuildVisualAction : public base::Object {
public:
    /// The kind that suits the change; null when there is nothing to show. `prefabPath` is the new look, if any.
    [[nodiscard]] static base::Ref<BuildVisualAction> Create(Slot& slot, const base::Ref<BuildingInfo>& building,
                                                             BuildAction action,
                                                             const std::optional<std::string>& prefabPath,
                                                             bool instant);

    void Start();
    /// An instant job ignores these two.
    void TimerFinished(const base::Ref<BuildingInfo>& building);
    void Cancel(const base::Ref<BuildingInfo>& building);
    void FinishInstantly();

    void OnEnterCity();
    void OnLeaveCity();
    void OnReset() { FinishInstantly(); }

protected:
    /// Works on the view that the slot has now, with an effect from the pool of `effect`.
    BuildVisualAction(Slot& place, bool isInstant, const base::Ref<BuildingAnimationController>& effect);

    virtual void OnTimerFinished(const base::Ref<BuildingInfo>& /*building*/) {}
    virtual void OnCancel(const base::Ref<BuildingInfo>& /*building*/) {}
    /// The middle of the end sequence.
    virtual void OnShowingNewBuilding() {}
    virtual void OnAnimationEnd() {}

    base::Weak<Slot> slot;
    base::Weak<BuildingVisual> currentVisual;
    base::Weak<BuildingAnimationController> buildingAnimation;

private:
    void FinishUnlessWatched();
    void AnimationEnded();
    void CancelAnimationEnded();

    base::Ref<BuildingAnimationController> prefab;
    bool instant;
};

}  // namespace tidecrown
