/*
 * Drives one pooled building effect through its animator and reports the midpoint and the end to
 * the job that started it. The state runs from the current building to the new one to ended, moved
 * on by clip events or by ForceEnd. When a cross-fade was requested, buildingFade is copied on
 * each frame to whichever view is showing, once the ending has begun. Hiding the effect resets all
 * of this for its next user.
 */
#include "view/city/jobs/building_animation_controller.h"

#include "engine/animation/animator.h"
#include "engine/scene/fields.h"
#include "view/city/scene/building_visual.h"

namespace tidecrown {
namespace {

// These must match the trigger names in the effect's animator.
constexpr const char* CONSTRUCTION_INSTANT = "InstantConstruction";
constexpr const char* CONSTRUCTION_START = "StartConstruction";
constexpr const char* CONSTRUCTION_END = "EndConstruction";
constexpr const char* CONSTRUCTION_CONTINUE = "ContinueConstruction";

void MakeWhole(BuildingVisual& visual) {
    visual.DisolveFade(1);
    visual.EnableDisolve(false);
}

}  // namespace

void BuildingAnimationController::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    // Code here only ever sets the fade to 1, so its other values have to come in through this
    // field.
    fields.Add("buildingFade", buildingFade);
    fields.Operation("OnAnimationHalfEnd", this, &BuildingAnimationController::OnAnimationHalfEnd);
    fields.Operation("OnAnimationEnd", this, &BuildingAnimationController::OnAnimationEnd);
}

void BuildingAnimationController::SetActive(bool active) {
    if (!active) {
        Reset();
    }
    GetNode().SetActive(active);
}

void BuildingAnimationController::Reset() {
    // Drops the callbacks of the finished job, so a reused effect cannot call into it.
    onEndTime = onHalfEndAnimation = nullptr;
    currentVisual = newVisual = nullptr;
    state = AnimState::Idle;
    buildingFade = 1;
    // The cross-fade flag is cleared too, so a job that wants one must ask again after taking the
    // effect from the pool.
    _canSkipEnd = visualUpdate = false;
}

void BuildingAnimationController::SetTrigger(const char* trigger) {
    GetNode().Get<engine::Animator>()->SetTrigger(trigger);
}

void BuildingAnimationController::ShowAnimation(const base::Ref<BuildingVisual>& visual, base::Action<> onEnd,
                                                base::Action<> onHalfEnd, const char* trigger) {
    currentVisual = visual;
    GetNode().SetPosition(visual->GetNode().Position());
    SetTrigger(trigger);
    state = AnimState::ShowingCurrentBuilding;
    onEndTime = std::move(onEnd);
    onHalfEndAnimation = std::move(onHalfEnd);
}

void BuildingAnimationController::ShowStartAnimation(const base::Ref<BuildingVisual>& visual, base::Action<> onEnd,
                                                     base::Action<> onHalfEnd) {
    ShowAnimation(visual, std::move(onEnd), std::move(onHalfEnd), CONSTRUCTION_START);
}

void BuildingAnimationController::ShowInstantAnimation(const base::Ref<BuildingVisual>& visual, base::Action<> onEnd,
                                                       base::Action<> onHalfEnd) {
    ShowAnimation(visual, std::move(onEnd), std::move(onHalfEnd), CONSTRUCTION_INSTANT);
    // Comes after ShowAnimation, which sets the view that BeginEnding may dissolve. The instant
    // clip has its own trigger, so ShowEndAnimation is not used.
    BeginEnding();
}

void BuildingAnimationController::ShowContinueAnimation() {
    buildingFade = 1;
    SetTrigger(CONSTRUCTION_CONTINUE);
}

void BuildingAnimationController::ShowEndAnimation() {
    BeginEnding();
    SetTrigger(CONSTRUCTION_END);
}

void BuildingAnimationController::BeginEnding() {
    _canSkipEnd = true;
    if (visualUpdate) {
        currentVisual->EnableDisolve(true);
        currentVisual->DisolveFade(buildingFade);
    }
}

void BuildingAnimationController::CancelAnimation(base::Action<> onEnd) {
    // With the flag cleared, neither the clip events nor EachFrame touch a view again, which
    // matters because the job may destroy it right after this call.
    if (std::exchange(visualUpdate, false)) {
        currentVisual->EnableDisolve(false);
    }
    onEndTime = std::move(onEnd);
    onHalfEndAnimation = nullptr;
    ShowEndAnimation();
}

// Each step moves the state on, so from ShowingCurrentBuilding both moments run in order, from
// ShowingNewBuilding only the end does, and after AnimationEnded nothing happens.
void BuildingAnimationController::ForceEnd() {
    if (state <= AnimState::ShowingCurrentBuilding) {
        OnAnimationHalfEnd();
    }
    if (state <= AnimState::ShowingNewBuilding) {
        OnAnimationEnd();
    }
}

void BuildingAnimationController::OnAnimationHalfEnd() {
    // Runs first, because for a cross-fade this callback creates the view that newVisual is
    // expected to hold below.
    base::CallIfSet(onHalfEndAnimation);
    if (visualUpdate) {
        // The old view is made whole before it is hidden, so that no half-faded value stays
        // behind; the new one starts at 0 and fades in.
        MakeWhole(*currentVisual);
        currentVisual->SetActive(false);
        newVisual->SetActive(true);
        newVisual->EnableDisolve(true);
        newVisual->DisolveFade(0);
    }
    state = AnimState::ShowingNewBuilding;
}

void BuildingAnimationController::OnAnimationEnd() {
    if (visualUpdate) {
        // Must precede the callback, which can reset newVisual along with the rest of the effect.
        MakeWhole(*newVisual);
    }
    state = AnimState::AnimationEnded;  // first, because the callback hands the effect back to its pool
    base::CallIfSet(onEndTime);
}

void BuildingAnimationController::EachFrame() {
    // Materials are shared, so a job that is still in its loop must leave another's fade alone.
    if (visualUpdate && _canSkipEnd) {
        (state == AnimState::ShowingNewBuilding ? newVisual : currentVisual)->DisolveFade(buildingFade);
    }
}

}  // namespace tidecrown
