/*
 * Turns timers, resource stocks and ownership into animator triggers for the views of one building
 * kind. The base class keeps the list of views and sends a trigger to one or all of them, while
 * each subclass picks the trigger that fits the present state in OnBuildingAdded. That method
 * serves both a view that joins late and the whole list when the city is shown again.
 */
#include "view/city/animation/building_animators.h"

#include "engine/animation/animator.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "view/city/scene/building_visual.h"

namespace tidecrown {
namespace {

constexpr const char* ANIM_ON = "buildingAnimON";
constexpr const char* ANIM_OFF = "buildingAnimOFF";

const char* ProductionTrigger(bool stockIsFull) {
    return stockIsFull ? ANIM_OFF : ANIM_ON;
}

}  // namespace

void BaseBuildingAnimator::OnEnabled() {
    for (const auto& visual : buildings) {
        OnBuildingAdded(*visual);
    }
}

void BaseBuildingAnimator::AddBuilding(const base::Ref<BuildingVisual>& visual, bool initialized) {
    buildings.push_back(visual);
    // Before Init the state to show, such as the count of timers, is not ready, so the view is
    // only listed and waits for OnEnabled.
    if (initialized) {
        OnBuildingAdded(*visual);
    }
}

void BaseBuildingAnimator::RemoveBuilding(const base::Ref<BuildingVisual>& visual) {
    std::erase(buildings, visual);
}

base::Ref<engine::Animator> BaseBuildingAnimator::ShownAnimator(const BuildingVisual& visual) {
    return visual.GetNode().IsActiveInScene() ? visual.animator() : nullptr;
}

void BaseBuildingAnimator::PlayAnimation(const BuildingVisual& visual, const char* trigger) {
    // A trigger for a hidden view is dropped, not kept for later.
    if (const auto animator = ShownAnimator(visual)) {
        animator->SetTrigger(trigger);
    }
}

void BaseBuildingAnimator::PlayAnimation(const char* trigger) const {
    for (const auto& visual : buildings) {
        PlayAnimation(*visual, trigger);
    }
}

void TimerWatchingAnimator::Init() {
    TimersManager& timers = *Game().timers;
    timers.SubscribeToTimerComplete(this, &TimerWatchingAnimator::OnTimerComplete);
    timers.SubscribeToTimerCreate(this, &TimerWatchingAnimator::OnTimerCreate);
    timers.SubscribeToTimerCancel(this, &TimerWatchingAnimator::OnTimerComplete);
    // Counts the timers that were already running. Without this, the end of one of them would take
    // the count from 0 to -1 and the last-timer step would be missed.
    for (const auto& timer : timers.GetTimersByType(TimerOwner::my_user, {timerType})) {
        timersNum += Counts(*timer) ? 1 : 0;
    }
}

bool TimerWatchingAnimator::Counts(const TimerCalv& timer) const {
    return timer.timerType() == timerType && (!timerCondition || timerCondition(timer));
}

void TimerWatchingAnimator::OnTimerCreate(const base::Ref<TimerCalv>& timer) {
    // Only the step from 0 to 1 starts the animation: with two orders running, the second changes
    // nothing, and the end comes when both are gone.
    if (Counts(*timer) && ++timersNum == 1) {
        OnFirstTimerStarted();
    }
}

void TimerWatchingAnimator::OnTimerComplete(const base::Ref<TimerCalv>& timer) {
    if (Counts(*timer) && --timersNum == 0) {
        OnLastTimerEnded();
    }
}

void BuildingTimerAnimation::OnBuildingAdded(BuildingVisual& visual) {
    // A view that joins while work is under way goes straight to the loop, without the intro.
    if (timersNum > 0) {
        PlayAnimation(visual, ANIMATION_LOOP);
    }
}

void BuildingResourceAnimation::Init() {
    Game().resources->SubscribeToMaxCapacityReached(resource, this, &BuildingResourceAnimation::OnResourceCapReached);
}

void BuildingResourceAnimation::OnBuildingAdded(BuildingVisual& visual) {
    PlayAnimation(visual, ProductionTrigger(Game().resources->HasResourceReachedCapacity(resource)));
}

void BuildingResourceAnimation::OnResourceCapReached(bool overCapacity) {
    PlayAnimation(ProductionTrigger(overCapacity));
}

void BuildingLockedAnimation::OnBuildingAdded(BuildingVisual& visual) {
    if (visual.buildingInfo()->AlreadyBuilt()) {
        PlayAnimation(visual, "activeON");
    }
}

}  // namespace tidecrown
