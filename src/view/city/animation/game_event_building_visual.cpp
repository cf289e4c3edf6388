/*
 * Drives a sign that shows the running events one after another, each for EVENT_SWITCH_PERIOD
 * seconds. StartAnimation clones the sign, and until then EachFrame does nothing. SwitchEvent
 * picks the next event and describes it to the animator through bool parameters. UpdateTexts then
 * reads the animator's state back, so that the texts change at the right point of the animation
 * and not at the moment of the switch.
 */
#include "view/city/animation/game_event_building_visual.h"

#include "base/clock.h"
#include "engine/animation/animator.h"
#include "engine/scene/fields.h"
#include "engine/text/world_text.h"
#include "model/events/game_event_instance_data.h"
#include "model/events/game_event_manager.h"
#include "model/game/game_manager.h"
#include "model/text/formatter.h"
#include "model/text/lm.h"

namespace tidecrown {
namespace {

constexpr const char* PARAMETER_HAS_RUNNING_EVENT = "HasRunningEvent";
constexpr const char* PARAMETER_HAS_EVENT_CHANGED = "HasEventChanged";
constexpr const char* PARAMETER_HAS_EVENT_STARTED = "HasEventStarted";

// Compared with the animator's StateName, so they have to match the states of the sign's animator
// exactly.
constexpr const char* STATE_NAME_REGULAR_FADE_OUT = "regular_fade_out";
constexpr const char* STATE_NAME_UPCOMING_FADE_OUT = "upcoming_fade_out";
constexpr const char* STATE_NAME_REGULAR_DEFAULT = "regular_default";
constexpr const char* STATE_NAME_UPCOMING_DEFAULT = "upcoming_default";
constexpr const char* STATE_NAME_DEFAULT = "default";

}  // namespace

void GameEventBuildingVisual::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("AnimationPrefab", AnimationPrefab);
}

// May be called again: the sign is cloned once, and later calls only restart the cycle.
void GameEventBuildingVisual::StartAnimation() {
    if (!_animator) {
        const auto sign = AnimationPrefab->Clone(GetNode().Parent());
        _animator = sign->Get<engine::Animator>();
        _timerMesh = sign->FindDescendant("timerText")->Get<engine::WorldText>();
        _typeMesh = sign->FindDescendant("eventType")->Get<engine::WorldText>();
    }
    // No time left makes the EachFrame below switch at once, and index -1 makes that switch land
    // on event 0.
    _timeLeftUntilEventSwitch = 0;
    _index = -1;
    EachFrame();
    // Written directly, because UpdateTexts waits for particular animator states before it touches
    // the texts.
    if (_gameEventRunningInstanceData) {
        UpdateEventNameText();
        UpdateEventTimeText();
    }
}

void GameEventBuildingVisual::WhenDestroyed() {
    // The sign hangs under this node's parent, not under this node, so it has to be destroyed
    // explicitly.
    if (_animator) {
        _animator->GetNode().Destroy();
    }
}

void GameEventBuildingVisual::EachFrame() {
    if (!_animator) {
        return;
    }
    _timeLeftUntilEventSwitch -= base::Clock::DeltaTime();
    if (_timeLeftUntilEventSwitch <= 0) {
        SwitchEvent();
    }
    if (_gameEventRunningInstanceData) {
        UpdateTexts();
    }
}

void GameEventBuildingVisual::SwitchEvent() {
    const auto& events = Game().gameEventManager->GameEventRunningInstanceDataList();
    _timeLeftUntilEventSwitch = EVENT_SWITCH_PERIOD;
    // With three events the index runs 0, 1, 2, 0. If the list has shrunk below the index, or is
    // empty, it goes back to 0.
    _index = _index + 1 < std::ssize(events) ? _index + 1 : 0;
    const auto current = events.empty() ? nullptr : events.at(static_cast<size_t>(_index));
    const auto last = std::exchange(_gameEventRunningInstanceData, current);
    // A transition needs two different events. A single running event follows itself without one,
    // and the first to appear or the last to vanish shows only in HasRunningEvent.
    _eventTransitionIsActive = current && last && current != last;
    _animator->SetBool(PARAMETER_HAS_RUNNING_EVENT, static_cast<bool>(current));
    _animator->SetBool(PARAMETER_HAS_EVENT_CHANGED, _eventTransitionIsActive);
    _animator->SetBool(PARAMETER_HAS_EVENT_STARTED, current && current->HasEventStarted());
}

void GameEventBuildingVisual::UpdateTexts() {
    const std::string state = _animator->StateName();
    // Back in the default state with the flag still set, the transition is over; the animator's
    // flag is cleared too, so that it does not start again.
    const bool transitionEnds = state == STATE_NAME_DEFAULT && _eventTransitionIsActive;
    if (transitionEnds) {
        _eventTransitionIsActive = false;
        _animator->SetBool(PARAMETER_HAS_EVENT_CHANGED, false);
    }
    // The old name stays until a fade-out state or the end of the transition, while the countdown
    // is also renewed in the two default states.
    if (transitionEnds || state == STATE_NAME_REGULAR_FADE_OUT || state == STATE_NAME_UPCOMING_FADE_OUT) {
        UpdateEventNameText();
        UpdateEventTimeText();
    } else if (state == STATE_NAME_REGULAR_DEFAULT || state == STATE_NAME_UPCOMING_DEFAULT) {
        UpdateEventTimeText();
    }
}

void GameEventBuildingVisual::UpdateEventNameText() {
    _typeMesh->SetText(LM::_(_gameEventRunningInstanceData->Name));
}

// Needs a current event; the callers check for one first.
void GameEventBuildingVisual::UpdateEventTimeText() {
    const GameEventRunningInstanceData& event = *_gameEventRunningInstanceData;
    _timerMesh->SetText(Formatter::GetGameEventTimeLeftText(static_cast<std::int64_t>(event.GetSecondsLeft()),
                                                            event.HasEventStarted()));
}

}  // namespace tidecrown
