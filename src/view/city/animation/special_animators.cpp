/*
 * Turns changes in the game's managers into triggers and bools for the animators of particular
 * buildings. Init subscribes to the managers' events, and OnBuildingAdded gives a newly added view
 * the present state. In between, the animators remember what was last shown, so that an event
 * without a visible change does not replay an animation. That memory must be renewed whenever
 * something is shown, or the next comparison goes wrong.
 */
#include "view/city/animation/special_animators.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/messages/cargo_quest_item.h"
#include "model/social/alliance/alliance_manager.h"
#include "view/city/animation/game_event_building_visual.h"
#include "view/city/scene/building_visual.h"

namespace tidecrown {
namespace {

constexpr const char* ANIM_healing = "TroopsAreHealing";
constexpr const char* ANIM_hospitalEmpty = "HospitalEmpty";
constexpr const char* ANIM_troopsInside = "TroopsInside";

bool HasInjuredTroops() {
    return Game().troops->GetInjuredTroopsTotalAmount() > 0;
}

/// The animator's names for one hold of the cargo ship.
struct HoldParameters {
    const char* hasChest;
    const char* readyToCollect;
    const char* craneIsActive;
    const char* justReceived;
};
constexpr HoldParameters REGULAR_HOLD = {"HasRegularChest", "RegularChestIsReadyToCollect", "RegularCraneIsActive",
                                         "JustReceivedRegularChest"};
constexpr HoldParameters ALLIANCE_HOLD = {"HasAllianceChest", "AllianceChestIsReadyToCollect", "AllianceCraneIsActive",
                                          "JustReceivedAllianceChest"};

bool HasQuestsWithState(const TimedQuestsManager::CargoQuests& quests, CargoState state) {
    return std::ranges::any_of(quests, [state](const auto& entry) { return entry.second->cargoState == state; });
}

// A chest counts as present from OFFLOAD through OFFLOADING. With no chest before and a quest now
// in OFFLOAD, justReceived is true; at the next update hasChest was already true, so it is false
// again.
CargoAnimation::Hold GetAnimationParameters(const TimedQuestsManager::CargoQuests& quests,
                                            const CargoAnimation::Hold& before) {
    const bool offloading = HasQuestsWithState(quests, CargoState::OFFLOADING);
    const bool hasChest = offloading || HasQuestsWithState(quests, CargoState::OFFLOAD);
    // The values follow the order of the fields in Hold, where offloading comes before
    // readyToCollect.
    return {hasChest, offloading, HasQuestsWithState(quests, CargoState::COLLECT), hasChest && !before.hasChest};
}

void SetAnimationParameters(engine::Animator& animator, const HoldParameters& names, const CargoAnimation::Hold& hold) {
    animator.SetBool(names.hasChest, hold.hasChest);
    animator.SetBool(names.readyToCollect, hold.readyToCollect);
    animator.SetBool(names.craneIsActive, hold.offloading);
    // A trigger and not a bool, since the arrival is a single moment; the other three describe
    // lasting states.
    if (hold.justReceived) {
        animator.SetTrigger(names.justReceived);
    }
}

}  // namespace

void HospitalAnimation::Init() {
    Game().troops->onTroopEvent.Add(this, &HospitalAnimation::onTroopsModified);
    TimerWatchingAnimator::Init();
}

void HospitalAnimation::OnBuildingAdded(BuildingVisual& visual) {
    // Read afresh, so that onTroopsModified later compares with what the new view shows. Without
    // timers and injured troops nothing is played.
    troopsInsideHospital = HasInjuredTroops();
    if (timersNum == 1) {
        PlayAnimation(visual, ANIM_healing);
    } else if (troopsInsideHospital) {
        PlayAnimation(visual, ANIM_troopsInside);
    }
}

void HospitalAnimation::OnFirstTimerStarted() {
    PlayAnimation(ANIM_healing);
}

void HospitalAnimation::OnLastTimerEnded() {
    // Stored as well as shown, or the next troop event would take the same state for a change.
    troopsInsideHospital = HasInjuredTroops();
    PlayAnimation(troopsInsideHospital ? ANIM_troopsInside : ANIM_hospitalEmpty);
}

// The new state is stored even while timers run, but then nothing is played: the healing animation
// goes on until OnLastTimerEnded chooses the next one.
void HospitalAnimation::onTroopsModified() {
    const bool injured = HasInjuredTroops();
    // An instant cure empties the beds without any timer.
    if (std::exchange(troopsInsideHospital, injured) != injured && timersNum == 0) {
        PlayAnimation(injured ? ANIM_troopsInside : ANIM_hospitalEmpty);
    }
}

// A vault that goes from 5 to 3 of a resource stays on and plays nothing; from 3 to 0 it plays the
// off trigger once.
void SwitchedAnimator::Refresh() {
    if (IsOn() != _shownOn) {
        Show(!_shownOn);
    }
}

void SwitchedAnimator::OnBuildingAdded(BuildingVisual&) {
    // Played without comparing, because a new view has not shown either state yet.
    Show(IsOn());
}

void SwitchedAnimator::Show(bool on) {
    PlayAnimation(on ? _onTrigger : _offTrigger);
    _shownOn = on;
}

void VaultAnimation::Init() {
    Game().resources->vaultResourcesUpdatedEvent.Add(this, &VaultAnimation::Refresh);
}

bool VaultAnimation::IsOn() const {
    // An entry with amount 0 does not count as something kept.
    return std::ranges::any_of(Game().resources->ResourceInVault(), [](const auto& kept) { return kept.second > 0; });
}

void EmbassyAnimation::Init() {
    Game().user->allianceStatusChangedEvent.Add(this, &EmbassyAnimation::Refresh);
}

bool EmbassyAnimation::IsOn() const {
    return Game().user->IsInAlliance();
}

// Each event leads to the same full recalculation from the manager's lists, so the handler needs
// no details of what happened.
void CargoAnimation::Init() {
    Game().cargo->OnQuestsReceived.Add(this, &CargoAnimation::UpdateAnimations);
    Game().cargo->OnQuestsRefreshed.Add(this, &CargoAnimation::UpdateAnimations);
    Game().cargo->OnCargoCollected.Add(this, &CargoAnimation::UpdateAnimations);
    Game().cargo->OnOffloadStarted.Add(this, &CargoAnimation::UpdateAnimations);
    Game().cargo->OnOffloadTimerEnded.Add(this, &CargoAnimation::UpdateAnimations);
    Game().alliance->onAllianceDataUpdated.Add(this, &CargoAnimation::UpdateAnimations);
    Game().alliance->onLeaveAlliance.Add(this, &CargoAnimation::UpdateAnimations);
}

void CargoAnimation::UpdateAnimations() {
    const TimedQuestsManager& cargo = *Game().cargo;
    _regular = GetAnimationParameters(cargo.addedCargoQuests, _regular);
    // Outside an alliance the hold is reset to empty. If the player joins one later and chests are
    // there, they count as just received.
    _alliance =
        Game().alliance->IsInAlliance() ? GetAnimationParameters(cargo.addedAllianceCargoQuests, _alliance) : Hold{};
    // Both holds are worked out once, before the loop. Working them out for each view would make
    // justReceived true for the first view alone.
    for (const auto& visual : buildings) {
        if (const auto animator = ShownAnimator(*visual)) {
            SetAnimationParameters(*animator, REGULAR_HOLD, _regular);
            SetAnimationParameters(*animator, ALLIANCE_HOLD, _alliance);
        }
    }
}

void GameEventAnimation::OnBuildingAdded(BuildingVisual& visual) {
    // A view without the sign component is passed over.
    if (const auto sign = visual.GetNode().Get<GameEventBuildingVisual>()) {
        sign->StartAnimation();
    }
}

}  // namespace tidecrown
