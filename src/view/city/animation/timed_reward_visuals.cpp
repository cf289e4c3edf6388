/*
 * Two building views that show the state of a timed reward and pass taps on to it: the flame with
 * its streak, and the whirlpool with its two chests. Both subscribe to their model's change event
 * in InitBuilding and unsubscribe in Reset. WhenEnabled sets the settled picture with looping
 * animations, while the change handlers play the transitions between states. A claimed reward
 * flies out from a world position worked out from the view.
 */
#include "view/city/animation/timed_reward_visuals.h"

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/world/box_collider.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/controller_parameters.h"
#include "model/game/game_manager.h"
#include "view/city/camera/village_camera.h"
#include "view/rewards/rewards_animation_manager.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

EternalFlame& Flame() {
    return *Game().timedRewards->eternalFlame;
}

TimedGift& Gift() {
    return *Game().timedRewards->timedGift;
}

}  // namespace

// The flame

FlameVisual::FlameVisual() {
    // Slot 0 stays empty, so that a streak is its own index: streak 3 finds "Fire 3_intro" in slot
    // 3.
    for (int streak = 1; streak <= LONGEST_SHOWN_STREAK; ++streak) {
        streakTriggers[streak] = fmt::format("Fire {}_intro", streak);
        streakTriggersLoopable[streak] = fmt::format("Fire {}_loop", streak);
        streakTriggersOutro[streak] = fmt::format("Fire {}_outro", streak);
    }
}

void FlameVisual::DescribeFields(engine::Fields& fields) {
    BuildingVisual::DescribeFields(fields);
    fields.Add("streakAnimator", streakAnimator);
}

void FlameVisual::InitBuilding(const base::Ref<BuildingInfo>& info, const base::Ref<LevelIndicator>& indicatorPrefab,
                               const base::Ref<VisualObject>& destroyIconPrefab,
                               const base::Ref<MaterialBuilder>& materialBuilder, bool isLocked,
                               const BuildingData& buildingData) {
    BuildingVisual::InitBuilding(info, indicatorPrefab, destroyIconPrefab, materialBuilder, isLocked, buildingData);
    Flame().flameStateChange.Add(this, &FlameVisual::OnFlameStateChange);
}

void FlameVisual::Reset() {
    Flame().flameStateChange.Remove(this, &FlameVisual::OnFlameStateChange);
}

void FlameVisual::WhenEnabled() {
    // Remembered first, so that the next change event is compared with what is shown here. The
    // instant and loop variants are used because nothing has just changed.
    currentFlameAnim = Flame().state;
    currentStreakAnim = Flame().streak;
    SetFlameAnimation(currentFlameAnim, true);
    SetStreakAnimation(currentStreakAnim, streakTriggersLoopable);
}

// Without a streak node the building's own animator takes the streak triggers too. A missing
// animator or an empty name plays nothing.
void FlameVisual::Trigger(bool onStreak, const std::string& name) {
    const auto streakNode = streakAnimator.Lock();
    const auto target = onStreak && streakNode ? streakNode->Get<engine::Animator>() : animator();
    if (target && !name.empty()) {
        target->SetTrigger(name);
    }
}

// Only the large fire has a separate instant trigger; for the other states the flag makes no
// difference.
void FlameVisual::SetFlameAnimation(FlameState state, bool instant) {
    switch (state) {
        case FlameState::Out:
            Trigger(false, FIRE_OFF);
            break;
        case FlameState::Low:
            Trigger(false, FIRE_SMALL);
            break;
        case FlameState::High:
            Trigger(false, instant ? FIRE_LARGE_INSTANT : FIRE_LARGE);
            break;
        case FlameState::Unknown:
            break;
    }
}

void FlameVisual::SetStreakAnimation(int streak, const std::array<std::string, LONGEST_SHOWN_STREAK + 1>& triggers) {
    if (streak != 0) {
        // A streak of 9 is cut to 7 and uses the last set of names.
        Trigger(true, triggers[std::min(streak, LONGEST_SHOWN_STREAK)]);
    }
}

// Fire and streak are compared separately, so a change in one does not replay the other. Going
// from streak 3 to 4 plays "Fire 4_intro"; going from 4 to 0 plays "Fire 4_outro".
void FlameVisual::OnFlameStateChange(FlameState state, int streak) {
    if (state != currentFlameAnim) {
        SetFlameAnimation(state, false);
    }
    currentFlameAnim = state;
    if (streak != currentStreakAnim) {
        if (streak != 0) {
            SetStreakAnimation(streak, streakTriggers);
        } else {
            // The outro belongs to the streak that is ending, so currentStreakAnim must still hold
            // the old value here and is overwritten only afterwards.
            SetStreakAnimation(currentStreakAnim, streakTriggersOutro);
        }
    }
    currentStreakAnim = streak;
}

// The model calls one of two callbacks: the first opens the flame's screen, the second shows a
// reward. They hold the view weakly, and if it is gone by then they do nothing, not even call
// onOpened.
void FlameVisual::TapAction(base::Action<> onOpened) {
    const base::Weak<FlameVisual> self(this);
    Flame().ActivateFlame(
        [self, onOpened] {
            const auto view = self.Lock();
            if (!view) {
                return;
            }
            // The panel opens only when the camera has arrived, and onOpened follows the panel.
            // The camera is locked against the player on the way.
            VillageCamera::Instance()->FocusAt(view->GetNode().Position(), true, [onOpened] {
                UI().ShowPanel("EternalFlame", ControllerParameters::Empty());
                base::CallIfSet(onOpened);
            });
        },
        [self, onOpened](const Loots& reward) {
            const auto view = self.Lock();
            if (!view) {
                return;
            }
            engine::Vec3 top = view->GetNode().Position();
            if (const auto collider = view->GetNode().Get<engine::BoxCollider>()) {
                const engine::Bounds bounds = collider->WorldBounds();
                // The middle of the collider's top face: a centre at height 3 and a box 4 high
                // give height 5. Without a collider the node's own position serves.
                top = bounds.center + engine::UP * (bounds.size.y / 2);
            }
            Game().rewardsAnimations->ShowRewardsWorldPosition(reward, top);
            base::CallIfSet(onOpened);
        });
}

// The whirlpool

void TimedGiftVisual::DescribeFields(engine::Fields& fields) {
    BuildingVisual::DescribeFields(fields);
    fields.Add("firstVortex", firstVortex);
    fields.Add("secondVortex", secondVortex);
}

void TimedGiftVisual::InitBuilding(const base::Ref<BuildingInfo>& info,
                                   const base::Ref<LevelIndicator>& indicatorPrefab,
                                   const base::Ref<VisualObject>& destroyIconPrefab,
                                   const base::Ref<MaterialBuilder>& materialBuilder, bool isLocked,
                                   const BuildingData& buildingData) {
    BuildingVisual::InitBuilding(info, indicatorPrefab, destroyIconPrefab, materialBuilder, isLocked, buildingData);
    // Taken back in Reset with the same object and method.
    Gift().timedGiftStateChangeEvent.Add(this, &TimedGiftVisual::OnTimedGiftStateChange);
}

void TimedGiftVisual::Reset() {
    BuildingVisual::Reset();
    Gift().timedGiftStateChangeEvent.Remove(this, &TimedGiftVisual::OnTimedGiftStateChange);
}

void TimedGiftVisual::WhenEnabled() {
    LoadCurrentState(Gift().state);
}

void TimedGiftVisual::Play(const base::Weak<engine::Node>& spot, const char* trigger) {
    // A spot that is gone or has no animator is skipped, so callers need not check.
    if (const auto node = spot.Lock()) {
        if (const auto animator = node->Get<engine::Animator>()) {
            animator->SetTrigger(trigger);
        }
    }
}

// Sets the picture for a state without any transition, hence the loop triggers. With one chest it
// is the first spot that shows it, and the second spot gets no trigger.
void TimedGiftVisual::LoadCurrentState(TimedGiftState state) {
    switch (state) {
        case TimedGiftState::TwoChests:
            for (const auto* spot : {&firstVortex, &secondVortex}) {
                Play(*spot, VORTEX_LOOP);
                Play(*spot, CHEST_SHOW_LOOP);
            }
            break;
        case TimedGiftState::TwoVortexes:
            Play(firstVortex, VORTEX_LOOP);
            Play(secondVortex, VORTEX_LOOP);
            break;
        case TimedGiftState::OneChest:
            Play(firstVortex, VORTEX_LOOP);
            Play(firstVortex, CHEST_SHOW_LOOP);
            break;
        case TimedGiftState::None:
            break;
    }
}

// Plays only the difference between two neighbouring states; pairs that are not listed play
// nothing. After None there is no earlier picture to move on from, so the whole state is loaded.
void TimedGiftVisual::OnTimedGiftStateChange(TimedGiftState state, TimedGiftState previous) {
    using State = TimedGiftState;
    if (previous == State::None) {
        LoadCurrentState(state);
    } else if (previous == State::TwoVortexes && state == State::TwoChests) {
        Play(firstVortex, CHEST_SHOW_INTRO);
        Play(secondVortex, CHEST_SHOW_INTRO);
    } else if (previous == State::OneChest && state == State::TwoVortexes) {
        // The first vortex is already turning, so only the second one needs its intro.
        Play(secondVortex, VORTEX_INTRO);
    } else if (previous == State::TwoChests && state == State::OneChest) {
        Play(secondVortex, VORTEX_OUTRO);
        Play(secondVortex, CHEST_CLAIM);
    }
}

base::Ref<VisualObject> TimedGiftVisual::ClickableOf(const base::Weak<engine::Node>& spot) {
    const auto node = spot.Lock();
    // The spot's node gets a VisualObject if it has none, since the click events are subscribed to
    // on that type.
    return node ? node->GetOrAdd<VisualObject>() : nullptr;
}

void TimedGiftVisual::EnableInput(bool enable) {
    const auto first = ClickableOf(firstVortex);
    const auto second = ClickableOf(secondVortex);
    // Both handlers are taken off both spots before any is added, so enabling twice does not make
    // one tap count twice. With enable false the work ends here.
    for (const auto& spot : {first, second}) {
        if (spot) {
            spot->UnsubscribeToEvent<VisualEventClick>(this, &TimedGiftVisual::OnFirstTap);
            spot->UnsubscribeToEvent<VisualEventClick>(this, &TimedGiftVisual::OnSecondTap);
        }
    }
    if (enable && first) {
        first->SubscribeToEvent<VisualEventClick>(this, &TimedGiftVisual::OnFirstTap);
    }
    if (enable && second) {
        second->SubscribeToEvent<VisualEventClick>(this, &TimedGiftVisual::OnSecondTap);
    }
}

void TimedGiftVisual::OnFirstTap() {
    OnTap(false);
}

void TimedGiftVisual::OnSecondTap() {
    // Its chest has sunk again.
    if (Gift().state != TimedGiftState::OneChest) {
        OnTap(false);
    }
}

void TimedGiftVisual::TapAction(base::Action<> onOpened) {
    // The claim reports the number of chests along with the reward, and OnClaimed relies on that
    // number instead of reading the state again.
    Gift().ClaimTreasure(Guarded([this](int chests, const Loots& reward) { OnClaimed(chests, reward); }));
    // Called as soon as the request has been made, not from the claim's callback.
    base::CallIfSet(onOpened);
}

// The reward starts at the first spot, or at the building if that spot is gone. For two chests it
// starts halfway between them: spots at x 2 and x 6 give x 4.
void TimedGiftVisual::OnClaimed(int chests, const Loots& reward) {
    const auto first = firstVortex.Lock();
    const auto second = secondVortex.Lock();
    Play(firstVortex, CHEST_CLAIM);
    engine::Vec3 from = first ? first->Position() : GetNode().Position();
    if (chests >= 2) {
        Play(secondVortex, CHEST_CLAIM);
        // The midpoint needs both nodes; otherwise the position chosen above stays.
        if (first && second) {
            from = (first->Position() + second->Position()) / 2.F;
        }
    }
    Game().rewardsAnimations->ShowRewardsWorldPosition(reward, from);
}

}  // namespace tidecrown
