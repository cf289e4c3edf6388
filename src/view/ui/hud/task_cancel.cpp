/*
 * Asks the server to cancel a running timer and keeps a mark while the request is under way. Send
 * picks the request by timer type and marks the timer, IsPending reads the mark, and Question
 * supplies the text that asks the player to confirm. A refusal removes the mark before the caller
 * hears of it. Gathering takes its own path through Recall, where the mark belongs to the map tile
 * and not to the timer.
 */
#include "view/ui/hud/task_cancel.h"

#include "model/city/buildings_manager.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/pending_response_manager.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/hero_messages.h"
#include "model/network/messages/march_messages.h"
#include "model/network/requests_manager.h"
#include "model/social/notifications/base_notification.h"
#include "model/social/notifications/notification_const.h"
#include "model/social/notifications/notification_data.h"
#include "model/social/notifications/notification_manager.h"
#include "model/text/lm.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown::TaskCancel {
namespace {

// Finds the tile through the player's own gather data. An empty result means no gathering spot
// belongs to this timer; Recall then sends nothing and IsPending answers false.
std::optional<int> GatheringTile(const TimerCalv& timer) {
    const base::Ref<GatherData> spot = Game().user->userData->GetGatherDataByTimerId(timer.TimerId());
    return spot ? std::optional(spot->TileIndex()) : std::nullopt;
}

bool Recall(const TimerCalv& timer, const base::Action<>& onGranted, const base::Action<>& onRefused) {
    const std::optional<int> tile = GatheringTile(timer);
    if (!tile) {
        return false;
    }
    // Marked before the request goes out, so that either answer finds a mark to remove.
    Game().pendingResponse->AddRecalledMarch(*tile);
    Requests().RequestRecallGatherAction(
        {*tile},
        [onGranted](const RecallResponseData& answer) {
            onGranted();
            // The caller's callback has run by now, with the mark still set. Here the tile comes
            // from the answer; a refusal brings just a code, so that branch uses the captured
            // tile.
            Game().pendingResponse->RemoveRecalledMarch(answer.kwargs.source_tile_id);
        },
        [onRefused, tile](int) {
            Game().pendingResponse->RemoveRecalledMarch(*tile);
            onRefused();
        });
    return true;
}

/// The job leaves the city without a trace, so a banner says where its cost went.
void AnnounceRefund() {
    const BannerContent content = BaseNotification::Row(NotificationConst::BUILDINGCANCELLED);
    Game().notifications->AddNotification(base::Make<NotificationData>(content.icon, content.title, content.text));
}

void OnBuildingCancelled(const CancelBuildResponseData& answer, const base::Action<>& onGranted) {
    // An answer may come without its details. The banner and the callback still follow, but the
    // building list is not updated and no panel is closed.
    if (answer.kwargs) {
        Game().buildings->OnCancelUpgrading(answer.kwargs->slot_id);
    }
    AnnounceRefund();
    onGranted();
    // Level 0 means the cancelled job was the first construction, while an upgrade leaves a
    // building standing and its panel open. The check comes after onGranted, so the caller reacts
    // before the panel closes.
    if (answer.kwargs && answer.kwargs->level == 0) {
        UI().Close();  // the open panel's building is gone
    }
}

}  // namespace

std::string Question(const TimerCalv& timer) {
    static const std::map<TimerType, const char*> KEYS = {
        {TimerType::building_building, "POP_UP_CONFIRM_CANCEL_BUILDING_CONTENT"},
        {TimerType::building_upgrade, "POP_UP_CONFIRM_CANCEL_UPGRADE_CONTENT"},
        {TimerType::research_research, "POP_UP_CONFIRM_CANCEL_RESEARCH_CONTENT"},
        {TimerType::troops_train, "POP_UP_CONFIRM_CANCEL_TRAINING_CONTENT"},
        {TimerType::troops_heal, "POP_UP_CONFIRM_CANCEL_HEALING_CONTENT"},
        {TimerType::craft, "POP_UP_CANCEL_TASK_CONTENT"},
        {TimerType::gather, "POP_UP_CONFIRM_CANCEL_MARCH"},
        {TimerType::march, "POP_UP_CONFIRM_CANCEL_MARCH"},
    };
    const auto found = KEYS.find(timer.timerType());
    // Kinds without an entry, such as shields and boosts, give an empty question.
    return found == KEYS.end() ? "" : LM::_(found->second);
}

bool IsPending(const TimerCalv& timer) {
    // Mirrors the two kinds of mark: Recall stores a tile, while the other requests store the
    // timer's id.
    if (timer.timerType() != TimerType::gather) {
        return Game().pendingResponse->IsTaskCanceled(timer.TimerId());
    }
    const std::optional<int> tile = GatheringTile(timer);
    return tile && Game().pendingResponse->IsMarchRecalled(*tile);
}

bool Send(const TimerCalv& timer, const base::Action<>& onGranted, const base::Action<>& onRefused) {
    const CancelTaskRequestData request = {timer.TimerId()};
    // Generic in its argument, so that it fits the differing answer types of the research, troop
    // and march requests.
    const auto granted = [onGranted](const auto&) { onGranted(); };
    // Copies the id, because the timer is passed by reference and may no longer exist when the
    // answer comes.
    const auto refused = [onRefused, id = timer.TimerId()](int) {
        Game().pendingResponse->RemoveCancelTask(id);
        onRefused();
    };

    switch (timer.timerType()) {
        case TimerType::gather:
            // Returns directly, so the timer mark at the end is not set; Recall has already marked
            // the tile.
            return Recall(timer, onGranted, onRefused);
        case TimerType::building_building:
        case TimerType::building_upgrade:
            Requests().SendCancelBuildAction(
                request, [onGranted](const CancelBuildResponseData& answer) { OnBuildingCancelled(answer, onGranted); },
                refused);
            break;
        case TimerType::research_research:
            Requests().SendCancelResearchAction(request, granted, refused);
            break;
        case TimerType::troops_train:
        case TimerType::troops_heal:
            Requests().SendCancelTrainOrHealAction(request, granted, refused);
            break;
        case TimerType::craft:
            Requests().CancelCraftItemAction(
                request,
                [onGranted](const CancelCraftItemResponsaData& answer) {
                    onGranted();
                    if (answer.kwargs) {
                        Game().craftingMechanic->UpdateMaterials(answer.kwargs->final_materials);
                    }
                },
                refused);
            break;
        case TimerType::march:
            // A rally march is cancelled through the rally controller, other marches by a plain
            // request. Both share the same refusal handler, so the mark is lifted either way.
            if (timer.IsRallyMarch()) {
                Game().kingdom->RallyController->CancelRallyRequest(timer.TimerId(), nullptr, refused);
            } else {
                Requests().SendCancelMarchAction(request, granted, refused);
            }
            break;
        default:
            // Leaves before the mark is set; otherwise a timer for which nothing was sent would
            // look pending.
            return false;
    }
    Game().pendingResponse->AddCancelTask(timer.TimerId());
    return true;
}

}  // namespace tidecrown::TaskCancel
