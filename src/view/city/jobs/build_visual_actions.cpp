/*
 * Runs the visible side of a building job by pairing a slot's view with a pooled effect. Create
 * picks the subclass, Start hands the effect two callbacks, and the effect calls back at its
 * midpoint, where the look changes, and at its end, where the job reports to the city and returns
 * the effect. A timed job waits in between for TimerFinished or Cancel, while an instant one runs
 * straight through. Subclasses differ only in what they do to the view at those moments.
 */
#include "view/city/jobs/build_visual_actions.h"

#include "model/game/game_flow.h"
#include "view/city/animation/buildings_animation_manager.h"
#include "view/city/city_controller.h"
#include "view/city/jobs/building_animation_controller.h"
#include "view/city/scene/building_visual.h"
#include "view/city/scene/slot.h"

namespace tidecrown {
namespace {

using BuildingRef = base::Ref<BuildingInfo>;

// Dereferenced without a check, so jobs may be created and run only while the city controller
// exists.
CityController& City() {
    return *CityController::Instance();
}

/// A new building on an empty slot.
class BuildVisualActionConstruct final : public BuildVisualAction {
public:
    BuildVisualActionConstruct(Slot& place, const std::string& path, const BuildingRef& building, bool isInstant)
        : BuildVisualAction(place, isInstant, City().constructFX()) {
        // The base constructor stored the view the slot had before, so the new one must replace it
        // here, before Start passes it to the effect.
        currentVisual = City().CreateVisual(path, place, building);
        place.SetBuilding(currentVisual);
        currentVisual->UpdateLevel();
    }

private:
    void OnCancel(const BuildingRef& building) override { City().DestroyBuilding(building->slot_id); }
    // TimerFinished has updated the building info by now, but the view shows the new level only
    // from this midpoint on.
    void OnShowingNewBuilding() override { currentVisual->UpdateLevel(); }
    // Runs only when a job completes, since a cancelled one skips this hook.
    void OnAnimationEnd() override { City().workingAnimationManager().AddBuilding(currentVisual); }
};

/// The first level of a preset building, whose view stands there already.
class BuildVisualActionUnlock final : public BuildVisualAction {
public:
    BuildVisualActionUnlock(Slot& place, const BuildingRef& building, bool isInstant)
        : BuildVisualAction(place, isInstant, City().constructFX()) {
        currentVisual->Unlock(building);
        currentVisual->UpdateLevel();
    }

private:
    // The view belongs to the preset slot, so cancelling locks it again instead of destroying it.
    void OnCancel(const BuildingRef&) override { currentVisual->Lock(currentVisual->buildingInfo()); }
    void OnAnimationEnd() override { City().workingAnimationManager().AddBuilding(currentVisual); }
};

/// A level that looks like the one before.
class BuildVisualActionUpgrade final : public BuildVisualAction {
public:
    BuildVisualActionUpgrade(Slot& place, bool isInstant) : BuildVisualAction(place, isInstant, City().upgradeFX()) {}

private:
    void OnShowingNewBuilding() override { currentVisual->UpdateLevel(); }
};

/// A level with a look of its own, into which the old view dissolves.
class BuildVisualActionUpgradeNewVisual final : public BuildVisualAction {
public:
    BuildVisualActionUpgradeNewVisual(Slot& place, BuildingRef building, std::string path, bool isInstant)
        : BuildVisualAction(place, isInstant, City().upgradeFX()),
          prefabPath(std::move(path)),
          buildingInfo(std::move(building)) {
        // Must be set before Start, because an instant animation reads the flag as soon as it is
        // shown.
        buildingAnimation->WillUpdateVisual(true);
    }

private:
    // The new view is created later, at the midpoint, and must show the building as it is when the
    // timer ends, not as it was at the start.
    void OnTimerFinished(const BuildingRef& building) override { buildingInfo = building; }

    // The slot switches to the new view here, while currentVisual still refers to the old one,
    // which is needed for the rest of the cross-fade.
    void OnShowingNewBuilding() override {
        currentVisual->EnableTap(false);
        newVisual = City().CreateVisual(prefabPath, *slot, buildingInfo);
        newVisual->UpdateLevel();
        slot->SetBuilding(newVisual);
        // The effect uses this pointer as soon as the callback returns, so it has to be set here.
        buildingAnimation->newVisual = newVisual;
    }

    void OnAnimationEnd() override {
        City().workingAnimationManager().AddBuilding(newVisual);
        City().DestroyVisual(currentVisual);
    }

    std::string prefabPath;
    BuildingRef buildingInfo;
    base::Weak<BuildingVisual> newVisual;
};

}  // namespace

// An upgrade needs a view in the slot, and a path decides between a new look and the same one. A
// construction needs a path, and a locked view there is unlocked rather than replaced. Anything
// else, such as an upgrade of an empty slot, gives null.
base::Ref<BuildVisualAction> BuildVisualAction::Create(Slot& slot, const BuildingRef& building, BuildAction action,
                                                       const std::optional<std::string>& prefabPath, bool instant) {
    if (action == BuildAction::Upgrade && slot.buildingVisual) {
        if (prefabPath) {
            return base::Make<BuildVisualActionUpgradeNewVisual>(slot, building, *prefabPath, instant);
        }
        return base::Make<BuildVisualActionUpgrade>(slot, instant);
    }
    if (action != BuildAction::Construct || !prefabPath) {
        return nullptr;
    }
    if (slot.buildingVisual && slot.buildingVisual->locked()) {
        return base::Make<BuildVisualActionUnlock>(slot, building, instant);
    }
    City().DestroyBuilding(slot.slotIndex);  // a slot never shows two
    return base::Make<BuildVisualActionConstruct>(slot, *prefabPath, building, instant);
}

BuildVisualAction::BuildVisualAction(Slot& place, bool isInstant, const base::Ref<BuildingAnimationController>& effect)
    : slot(&place),
      currentVisual(place.buildingVisual),
      buildingAnimation(PoolManager::Instance().GetFromPool(effect)),
      prefab(effect),
      instant(isInstant) {}

// Separate from the constructor, because the callbacks reach virtual hooks and the subclass must
// be complete, with its final currentVisual, before they can run.
void BuildVisualAction::Start() {
    const base::Action<> onEnd = base::Bind(this, &BuildVisualAction::AnimationEnded);
    const base::Action<> onHalfEnd = base::Bind(this, &BuildVisualAction::OnShowingNewBuilding);
    if (instant) {
        buildingAnimation->ShowInstantAnimation(currentVisual, onEnd, onHalfEnd);
        FinishUnlessWatched();
    } else {
        buildingAnimation->ShowStartAnimation(currentVisual, onEnd, onHalfEnd);
    }
}

void BuildVisualAction::TimerFinished(const BuildingRef& building) {
    if (instant) {
        return;
    }
    // Done before the effect is told to end, because the midpoint callback reads the level from
    // this info and may run before this method returns.
    slot->buildingVisual->UpdateInfo(building);
    OnTimerFinished(building);
    buildingAnimation->ShowEndAnimation();
    FinishUnlessWatched();
}

void BuildVisualAction::Cancel(const BuildingRef& building) {
    if (instant) {
        return;
    }
    // Swaps the callbacks first, so that even a forced end skips OnAnimationEnd and the midpoint
    // hook and goes straight to the clean-up.
    buildingAnimation->CancelAnimation(base::Bind(this, &BuildVisualAction::CancelAnimationEnded));
    OnCancel(building);
    FinishUnlessWatched();
}

void BuildVisualAction::FinishInstantly() {
    buildingAnimation->ForceEnd();
}

// Outside the village the end callbacks run inside this call, so the job may already be reported
// as finished when it returns; callers keep it as their last step.
void BuildVisualAction::FinishUnlessWatched() {
    if (Flow().CurrentState() != GameFlowState::VILLAGE) {
        FinishInstantly();
    }
}

void BuildVisualAction::OnEnterCity() {
    buildingAnimation->ShowContinueAnimation();
}

void BuildVisualAction::OnLeaveCity() {
    // A loop that still waits for its timer is left alone; only an ending already under way is cut
    // short.
    if (buildingAnimation->canSkipEnd()) {
        FinishInstantly();
    }
}

void BuildVisualAction::AnimationEnded() {
    OnAnimationEnd();
    CancelAnimationEnded();
}

void BuildVisualAction::CancelAnimationEnded() {
    City().OnVisualActionFinished(slot->slotIndex);
    // The prefab is the key under which the effect was taken, so it goes back to the same pool.
    PoolManager::Instance().AddToPool(buildingAnimation.Lock(), prefab);
}

}  // namespace tidecrown
