#pragma once

#include "base/ordered_map.h"
#include "base/ref.h"
#include "model/designdata/types/building_types.h"

namespace tidecrown {

class BaseBuildingAnimator;
class BuildingVisual;

/// Hands each built view to the animator of its kind, if that has one. The animators go with the manager.
class BuildingsAnimationManager final : public base::Object {
public:
    BuildingsAnimationManager();

    /// Once the managers have their data. Views that were added before wait for `OnEnable`.
    void Init();
    /// The city is shown: every view is brought up to date.
    void OnEnable();
    void AddBuilding(const base::Ref<BuildingVisual>& visual);
    void RemoveBuilding(const base::Ref<BuildingVisual>& visual);

private:
    [[nodiscard]] base::Ref<BaseBuildingAnimator> AnimatorOf(const BuildingVisual& visual) const;

    base::OrderedMap<BuildingId, base::Ref<BaseBuildingAnimator>> animators;
    base::Ref<BaseBuildingAnimator> lockedAnimator;  // of the other preset buildings that start locked
    bool initialized = false;
};

}  // namespace tidecrown
