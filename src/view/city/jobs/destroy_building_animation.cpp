/*
 * Passes the two moments of the demolition clip, the peak and the end, to callbacks set by the
 * user of the pooled effect. The controller is the pooled object and forwards to the events
 * component found in its hierarchy. Callbacks are set for each use and cleared when the effect is
 * hidden.
 */
#include "view/city/jobs/destroy_building_animation.h"

#include "engine/scene/fields.h"

namespace tidecrown {

void DestroyBuildingAnimationEvents::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Operation("OnAnimationLightnignPeak", this, &DestroyBuildingAnimationEvents::OnAnimationLightnignPeak);
    fields.Operation("OnAnimationEnd", this, &DestroyBuildingAnimationEvents::OnAnimationEnd);
}

void DestroyBuildingAnimationEvents::SetCallbacks(base::Action<> peak, base::Action<> end) {
    onPeak = std::move(peak);
    onEnd = std::move(end);
    animState = AnimationState::Started;
}

// From Started both callbacks run, peak first; from Peak only the end runs; from Ended none does.
void DestroyBuildingAnimationEvents::FinishInstantly() {
    if (animState <= AnimationState::Started) {
        OnAnimationLightnignPeak();
    }
    if (animState != AnimationState::Ended) {
        OnAnimationEnd();
    }
}

void DestroyBuildingAnimationEvents::ClearEvents() {
    onPeak = onEnd = nullptr;
    animState = AnimationState::Idle;
}

void DestroyBuildingAnimationEvents::OnAnimationLightnignPeak() {
    animState = AnimationState::Peak;
    base::CallIfSet(onPeak);
}

void DestroyBuildingAnimationEvents::OnAnimationEnd() {
    // Set before the callback, because that may hide the effect, and the Idle state left by
    // ClearEvents must not be overwritten.
    animState = AnimationState::Ended;
    base::CallIfSet(onEnd);
}

base::Ref<DestroyBuildingAnimationEvents> DestroyBuildingAnimationController::animationEvents() const {
    // Looked up on every call and used unchecked, so the effect must contain this component.
    return GetNode().GetInChildren<DestroyBuildingAnimationEvents>(engine::Search::All);
}

void DestroyBuildingAnimationController::SetActive(bool active) {
    if (!active) {
        animationEvents()->ClearEvents();
    }
    GetNode().SetActive(active);
}

void DestroyBuildingAnimationController::SetCallbacks(base::Action<> onPeak, base::Action<> onEnd) {
    animationEvents()->SetCallbacks(std::move(onPeak), std::move(onEnd));
}

}  // namespace tidecrown
