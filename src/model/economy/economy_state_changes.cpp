/*
 * Spreads the parts of a server answer over the managers that own them: resources, modifiers,
 * timers and troops, in that order. Each part is optional, and one that is absent leaves its
 * manager untouched. Timers that the server pushes on its own go straight to the timers manager.
 */
#include "model/economy/economy_state_changes.h"

#include "model/economy/modifiers/modifiers_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/network/pipeline/server_response.h"

namespace tidecrown {
namespace {

void ApplyTimer(const ResponseCapabilities& response) {
    // At most one branch runs. An answer with a timer update is not examined for a cancellation or
    // a completion, even when the update has no task.
    if (response.timerUpdate) {
        if (const TimerData* task = response.timerUpdate->Task()) {
            Game().timers->CreateTimer(*task);
        }
    } else if (response.timerCancel) {
        if (const std::string taskId = response.timerCancel->TaskId(); !taskId.empty()) {
            Game().timers->CancelTimer(taskId);
        }
    } else if (response.timerComplete) {
        Game().timers->CompleteTimer(response.timerComplete->TaskId());
    }
}

}  // namespace

void EconomyStateChanges::Apply(const ResponseCapabilities& answer) {
    // The part may be present without any final amounts, so both are checked before use.
    if (answer.resources && answer.resources->FinalResources()) {
        Game().resources->SetResources(*answer.resources->FinalResources());
    }
    if (answer.modifiers) {
        Game().modifiers->UpdateModifiers(answer.modifiers->UpdatedModifiers(), true);
    }
    ApplyTimer(answer);
    if (answer.troops && answer.troops->Troops()) {
        Game().troops->UpdateTroops(*answer.troops->Troops());
    }
}

void EconomyStateChanges::TimerPushed(const TimerData& timer) {
    Game().timers->CreateTimer(timer);
}

void EconomyStateChanges::TimerSpedUp(std::string_view timerId, double newEnd) {
    // An unknown id is ignored. `newEnd` is the new end time itself, not the time saved.
    if (const base::Ref<TimerCalv> timer = TimersManager::GetTimer(timerId)) {
        timer->SetEndTime(newEnd);
    }
}

}  // namespace tidecrown
