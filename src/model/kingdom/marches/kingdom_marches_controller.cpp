/*
 * Turns march timers into marches and keeps the two in step. A created timer is built into a
 * march, registered with its users and announced; a completed or cancelled one is announced while
 * the march is still registered, then removed. No march is stored here: lookups go through the
 * owner's `marches` table by user id and timer id, so a march can be found only between its
 * registration and its `UnInit`. For fleets that head for the player, the controller also asks the
 * server for troops or a scouting level.
 */
#include "model/kingdom/marches/kingdom_marches_controller.h"

#include <algorithm>

#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/marches/march_builders.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/pending_response_manager.h"
#include "model/kingdom/tiles/kingdom_enchamps_controller.h"
#include "model/kingdom/users/kingdom_users_data.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/march_messages.h"
#include "model/network/requests_manager.h"

namespace tidecrown {
namespace {

// Adds up the living troops of all armies in the answer by troop code: armies with 100 and 50 of
// one code give 150. Without armies the table is empty.
TroopTable AllTroops(const GetEnemyMarchTroopsResponseData& answer) {
    TroopTable sum;
    for (const auto& [id, army] : answer.armies) {
        for (const auto& [code, count] : army.troops.alive) {
            sum[code] += count;
        }
    }
    return sum;
}

// Needs a placed march, because both users are read through its owner and its map cells. An
// outward fleet that is no rally march passes whenever it heads for the player, even a friendly
// reinforcement.
bool NeedsEnemyInformation(const MarchData& march, const TimerCalv& timer) {
    const base::Ref<UserData> target = march.destinationUser();
    if (march.Returning || !target || !Game().user->IsPlayer(target->UserId)) {
        return false;
    }
    // A rally march passes only when the player's data carries an alliance tag and the sender is
    // no ally.
    return !timer.IsRallyMarch() || (!target->AllianceTag.empty() && !Game().user->IsAlly(march.sourceUser()));
}

}  // namespace

void KingdomMarchesController::Init() {
    Game().timers->SubscribeToTimerCreate(this, &KingdomMarchesController::OnTimerCreate);
    Game().timers->SubscribeToTimerComplete(this, &KingdomMarchesController::OnTimerComplete);
    Game().timers->SubscribeToTimerCancel(this, &KingdomMarchesController::OnTimerCancel);
}

// Must undo the same three subscriptions that `Init` makes, so a handler added there needs its
// counterpart here.
void KingdomMarchesController::Reset() {
    Game().timers->UnsubscribeFromTimerCreate(this, &KingdomMarchesController::OnTimerCreate);
    Game().timers->UnsubscribeFromTimerComplete(this, &KingdomMarchesController::OnTimerComplete);
    Game().timers->UnsubscribeFromTimerCancel(this, &KingdomMarchesController::OnTimerCancel);
}

void KingdomMarchesController::OnTimerCreate(const base::Ref<TimerCalv>& timer) {
    if (timer->timerType() == TimerType::march) {
        CreateMarch(timer);
    }
}

// Needs no check of the timer's type: a timer for which no march is registered finds nothing and
// is ignored.
void KingdomMarchesController::OnTimerComplete(const base::Ref<TimerCalv>& timer) {
    if (const base::Ref<MarchData> march = GetMarchData(timer->UserId(), timer->TimerId())) {
        marchCompletedEvent.Raise(march);
        // As the check stands it is false for every march, so each completed march is removed
        // straight away.
        if (ShouldMarchWaitForEncampment(*march)) {
            Kingdom().EnchampsController->RegisterUncompleteEncampOutwardMarch(march);
        } else {
            TryRemoveMarch(timer->UserId(), timer->TimerId());
        }
    }
}

// The type is checked here because the pending cancel task is dropped below even when the timer
// has no march, for instance when its tiles lie outside the map.
void KingdomMarchesController::OnTimerCancel(const base::Ref<TimerCalv>& timer) {
    if (timer->timerType() != TimerType::march) {
        return;
    }
    if (const base::Ref<MarchData> march = GetMarchData(timer->UserId(), timer->TimerId())) {
        marchCanceledEvent.Raise(march);
    }
    Game().pendingResponse->RemoveCancelTask(timer->TimerId());
    // Looks the march up again instead of reusing the one above, so nothing happens if a listener
    // has already removed it.
    TryRemoveMarch(timer->UserId(), timer->TimerId());
}

base::Ref<MarchData> KingdomMarchesController::CreateMarch(const base::Ref<TimerCalv>& timer) {
    KingdomMapController& map = MapController();
    base::Ref<MarchData> march = BuildMarch(*timer);
    // Both tiles must be accepted before their cells are fetched. A refused march has been
    // registered with nobody yet, so there is nothing to undo.
    if (!march || !map.AcceptsTile(march->SourceTile()) || !map.AcceptsTile(march->DestinationTile())) {
        return nullptr;
    }
    march->SetSourceAndDestianation(UsersData().GetUser(timer->UserId()), map.GetGridElement(march->SourceTile()),
                                    map.GetGridElement(march->DestinationTile()));
    // Comes after the cells are set, since the check finds the target through them. The answer
    // reaches the march through `SetTroops` or `SetScoutLevel`, which tell its troop listeners.
    if (NeedsEnemyInformation(*march, *timer)) {
        GetEnemyTroops(march);
    }
    marchPlacedEvent.Raise(march);
    marchCreatedEvent.Raise(march);
    return march;
}

// The event goes first because `UnInit` takes the march out of its users' tables, after which
// `GetMarchData` no longer finds it.
void KingdomMarchesController::RemoveMarch(const base::Ref<MarchData>& march) {
    marchRemovedEvent.Raise(march);
    march->UnInit();
}

void KingdomMarchesController::TryRemoveMarch(const std::string& userId, const std::string& timerId) {
    if (const base::Ref<MarchData> march = GetMarchData(userId, timerId)) {
        RemoveMarch(march);
    }
}

// Touches only the player's incoming table: the march stays registered with its owner and on the
// map.
void KingdomMarchesController::RemoveGatherAttackFromIncomingMarches(int tileIndex) {
    auto& incoming = Game().user->userData->incomingMarches;
    const auto found =
        std::ranges::find_if(incoming, [&](const auto& entry) { return entry.second->DestinationTile() == tileIndex; });
    if (found != incoming.end()) {
        // The key is copied because the original lives inside the entry that is being erased.
        incoming.erase(std::string(found->first));
    }
}

// Attacks and scouts are asked about by task, reinforcements by owner and army. Any other type
// sends no request.
void KingdomMarchesController::GetEnemyTroops(const base::Ref<MarchData>& march) {
    if (march->IsMarchAttack() || march->marchType == MarchType::SCOUT) {
        // A rally attack is known to the server by its rally, every other fleet here by its own
        // timer.
        const std::string taskId = march->marchType == MarchType::RALLY_ATTACK ? march->rallyId : march->timerId;
        // The callback holds a handle to the march, so the march outlives its removal from the map
        // until the answer has been handled.
        Requests().GetEnemyMarchTroopsAction(
            {.task_id = taskId}, [march](const GetEnemyMarchTroopsResponseData& answer) {
                march->marchType == MarchType::SCOUT ? march->SetScoutLevel(answer.scouting_level)
                                                     : march->SetTroops(AllTroops(answer));
            });
    } else if (march->marchType == MarchType::REINFORCE) {
        const std::string ownerId = march->OwnerUser->UserId;
        GetArmyRequestData request;
        request.troops[ownerId] = march->armyId;
        Requests().GetArmyAction(request, [march, ownerId](const ArmiesByUser& armies) {
            // If the answer has no army for the owner, the troops stay as they were.
            if (const std::optional<GetArmyResponseData> army = armies.ValueOr(ownerId)) {
                march->SetTroops(army->troops.alive);
            }
        });
    }
}

// Null both for an unknown user and for a user without that march.
base::Ref<MarchData> KingdomMarchesController::GetMarchData(const std::string& userId,
                                                            const std::string& timerId) const {
    const base::Ref<UserData> user = UsersData().users.ValueOr(userId);
    return user ? user->marches.ValueOr(timerId) : nullptr;
}

bool KingdomMarchesController::HasGatherMarches(const std::string& userId) const {
    // The player's own timers are kept apart, and the HUD asks after every march that anybody starts.
    const TimersManager::TimerList timers =
        Game().user->IsPlayer(userId) ? Game().timers->GetTimersByType(TimerOwner::my_user, {TimerType::march})
                                      : TimersManager::Timers();
    return std::ranges::any_of(timers, [&](const base::Ref<TimerCalv>& timer) {
        const TimerSubType leg = timer->timerSubType();
        // `Timers()` is asked for neither a user nor a type, so both are tested on each entry. Any
        // of the three gathering legs counts: out, at the spot or home.
        return timer->UserId() == userId && timer->timerType() == TimerType::march &&
               (leg == TimerSubType::gather_outward || leg == TimerSubType::gather_return ||
                leg == TimerSubType::gather_static);
    });
}

}  // namespace tidecrown
