/*
 * Shows a gathering spot or a lair: who works it, how much is left and what the player may do
 * there. The server's answer from Show is combined with the map's own record of the tile; the
 * answer supplies the fresh amount and the user info, the map supplies resource, owner and timer.
 * While open, the popup counts the amount down on timer updates and listens for changes of the
 * spot. A change makes it fetch the tile again and replace itself, a removal closes it.
 */
#include "view/screens/kingdom/popups/gathering_popup_controller.h"

#include <cmath>

#include <fmt/format.h>

#include "base/text.h"
#include "layouts/MapPopup.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/chests_data.h"
#include "model/designdata/tables/map_data.h"
#include "model/economy/rewards/rewards_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/map/text_utils.h"
#include "model/kingdom/pending_response_manager.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/tiles/kingdom_gatherings_controller.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/march_messages.h"
#include "model/network/messages/world_messages.h"
#include "model/network/requests_manager.h"
#include "model/text/formatter.h"
#include "view/screens/heroes/items/item_component.h"
#include "view/screens/hud/task_component.h"
#include "view/screens/kingdom/marches/send_march_controller.h"
#include "view/screens/kingdom/popups/empty_tile_popups.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_MapPopup;

}  // namespace

void GatheringPopupController::Show(const TileResponseData<GatheringItem>& data, int tileIndex) {
    UI().ShowPopUp(
        PaxUINames::MAP_POPUP, ControllerType::Of<GatheringPopupController>(),
        ControllerParameters::Empty()->AddParameter(PARAM_DATA, data)->AddParameter(PARAM_TILE_INDEX, tileIndex),
        false);
}

// No gatherer means a free spot. Otherwise the status picks the text and isLair the family of
// keys: an allied gatherer in a lair gives "UI_TILE_SHRINE_ALLY_INFO", on a plain spot
// "UITilePopUpRssAllyInfo".
const char* GatheringPopupController::GetInfoDescriptionGather(std::optional<UserStatus> gatherer, bool isLair) {
    if (!gatherer) {
        return isLair ? "UI_TILE_SHRINE_INFO" : "UITilePopUpRssEmptyInfo";
    }
    switch (*gatherer) {
        case UserStatus::Player:
            return isLair ? "UI_TILE_SHRINE_ME_INFO" : "UITilePopUpRssMeInfo";
        case UserStatus::Allied:
            return isLair ? "UI_TILE_SHRINE_ALLY_INFO" : "UITilePopUpRssAllyInfo";
        default:
            return isLair ? "UI_TILE_SHRINE_ENNEMY_INFO" : "UITilePopUpRssEnemyInfo";
    }
}

void GatheringPopupController::PrepareModel() {
    MapPopupController::PrepareModel();
    // The answer is required: value() throws when the parameter is absent.
    data = Parameters()->GetObject<TileResponseData<GatheringItem>>(PARAM_DATA).value();
    model->TileIndex = Parameters()->GetInteger(PARAM_TILE_INDEX);
}

void GatheringPopupController::InitObjects() {
    MapPopupController::InitObjects();
    maptileId = Parameters()->GetInteger(PARAM_TILE_INDEX);
    // The content is built before the handlers are added. They are added even when the spot turned
    // out to be gone, and Unsubscribe takes them away in every case.
    InitPopupData();
    KingdomGatheringsController& gatherings = *Game().kingdom->GatheringsController;
    gatherings.onGatherChanged.Add(this, &GatheringPopupController::OnGatherChanged);
    gatherings.onGatherRemoved.Add(this, &GatheringPopupController::OnGatherRemoved);
}

void GatheringPopupController::InitPopupData() {
    gatherData = Game().kingdom->MapController->GetTileData(maptileId, MapElementType::GATHERING).As<GatherData>();
    resourceData = gatherData ? gatherData->GetResourceData() : nullptr;
    // Covers both a tile without a gathering record and a record without resource data. Everything
    // below uses the two without asking again.
    if (!resourceData) {
        // Opened on the server's answer alone, for a spot that the map no longer holds.
        DestinationGone();
        return;
    }
    // The map's record takes over the server's amount first, and the count is read back from the
    // record, so the popup and the map start from the same number.
    gatherData->UpdateAmount(data.Item.amount);
    resourceCount = gatherData->amount;
    gatherSpeed = resourceData->gathering_speed;

    // Both sources must name a gatherer: the answer has to carry user info and the map's weak link
    // to the owner must still resolve. A set occupant therefore implies that data.TileUserInfo is
    // there, which the portrait below relies on.
    occupant = data.TileUserInfo ? gatherData->OwnerUser.Lock() : nullptr;
    std::string displayedName;
    if (occupant) {
        displayedName = occupant->FullName();
        // The id is stored together with the subscription. Destroy takes a filled timerID as the
        // sign that there is something to unsubscribe.
        if (!gatherData->timerID.empty()) {
            timerID = gatherData->timerID;
            Game().timers->SubscribeToTimerUpdates(this, &GatheringPopupController::OnTimerUpdate);
        }
        switch (occupant->Status()) {
            case UserStatus::Player:
                // The player's own spot gets its progress bar and buttons only if the timer can be
                // found; without it the popup shows just the information.
                if (const base::Ref<TimerCalv> timer = TimersManager::GetTimer(timerID)) {
                    const auto task = GetCustomContent(TASK).As<TaskComponent>();
                    task->InitTimer(timer);
                    task->SetSingleLineText();
                    task->Show();
                    AddTwoButtons(
                        "UIButtonViewTroops",
                        PressWithButton([this](const base::Ref<ButtonComponent>&) { SeeTroops(gatherData->armyID); }),
                        "Call back",
                        PressWithButton([this](const base::Ref<ButtonComponent>& button) { RecallArmy(button); }));
                    // A cancel of the timer or a recall of the spot that awaits its answer both hold the button.
                    SetEnableStateForSecondButton(!Game().pendingResponse->IsTaskCanceled(timerID) &&
                                                  !Game().pendingResponse->IsMarchRecalled(maptileId));
                }
                break;
            case UserStatus::Enemy:
                AddTwoButtons("SCOUT", Press([this] { Scout(); }), "Attack", Press([this] { SendMarch(); }));
                break;
            case UserStatus::Allied:
                break;
        }
    } else if (gatherData->amount > 0) {
        AddOneButton("UIButtonGather", Press([this] { SendMarch(); }));
        GetCustomContent(TASK)->Hide();
    }
    SetTitle(TextUtils::GetGatherName(gatherData));

    customContent = GetCustomContent(Layout::TILE_CONTAINER1);
    resouceCount = Find(Layout::PATH_SECOND_LINE);
    // As the count down writes it.
    resouceCount->SetText(Formatter::FormatResourceAmount(resourceCount, 999));
    const auto portrait = Find<ButtonComponent>(Layout::PATH_ICON_RIGHT);
    // An occupied spot shows the gatherer's hero, a free one the resource. The resource icon also
    // appears on the left in both cases.
    portrait->SetImage(occupant ? HeroIcon(data.TileUserInfo->hero_id) : resourceData->GetIcon());
    portrait->SubscribeOnPressEvent(this, &GatheringPopupController::OnPlayerProfileButton);
    if (occupant) {
        Find(Layout::PATH_TITLE_TEXT)->SetText(displayedName);
    } else {
        SetResourceTypeText();
    }
    Find(Layout::PATH_NO_IMAGE_LINE)->SetText(LM::_(occupant ? "UITilePopUpRssGathering" : "UITilePopUpRssAvailable"));
    Find(Layout::PATH_IMAGE_LINE)->Hide();
    const auto info = Find<ButtonComponent>(Layout::PATH_ICON_LEFT);
    info->SetImage(resourceData->GetIcon());
    // A free spot is passed on as an empty optional, since UserStatus has no value used here for
    // nobody.
    const std::optional<UserStatus> gatherer = occupant ? std::optional(occupant->Status()) : std::nullopt;
    InitializeInfo(info, LM::_(GetInfoDescriptionGather(gatherer, gatherData->IsLair())));
    if (gatherData->IsLair()) {
        SetRewordsTable();
    }
    FinishInit();
}

void GatheringPopupController::SetResourceTypeText() {
    // The key is compared in upper case, so "resource" is found in any spelling of case. Such keys
    // are introduced as a resource, all others with the text for something to collect.
    const std::string kind =
        base::Contains(base::ToUpper(resourceData->lirra_key), "RESOURCE") ? "Resource" : "UI_TILE_TO_COLLECT";
    Find(Layout::PATH_TITLE_TEXT)->SetText(fmt::format("{0} : {1}", LM::_(kind), LM::_(resourceData->lirra_key)));
}

void GatheringPopupController::SetRewordsTable() {
    const base::Ref<LairData> lair = Design().lairData->GetLair(gatherData->lairID);
    const std::vector<std::string>* rewards = lair ? Design().chestsData->GetPossibleRewards(lair->chest_id) : nullptr;
    // An unknown lair or a chest without a list of rewards leaves the popup without the table of
    // possible drops.
    if (!rewards) {
        return;
    }
    GetCustomContent(Layout::POSSIBLE_DROP)->Show();
    const auto list = Find<GridComponent>(Layout::PATH_REWARDS_LIST);
    Game().rewards->ParseRewards(*rewards, [&list](const base::Ref<BaseItem>& item) {
        // Rewards without an icon are left out, as the grid shows them by their picture.
        if (item->SpriteIcon()) {
            list->AddChild().As<ItemComponent>()->InitItem(item);
        }
    });
    // The grid is laid out once, after the last child has been added.
    list->RebuildLayout();
}

// Serves both the gather button of a free spot and the attack button of an enemy's. The march type
// is GATHER_OUTWARD in both cases.
void GatheringPopupController::SendMarch() {
    if (TutorialLocked()) {
        return;
    }
    UI().ShowPanel(PaxUINames::SEND_MARCH,
                   ControllerParameters::Empty()
                       ->AddParameter(SendMarchController::PARAM_TILE_DATA, maptileId)
                       ->AddParameter(SendMarchController::PARAM_TILE_TYPE, MarchType::GATHER_OUTWARD));
}

void GatheringPopupController::Scout() {
    if (TutorialLocked()) {
        return;
    }
    Close();
    // The spot is read again at the moment of the press, because the gatherer may have left since
    // the popup was built. The player then gets a message instead of a scouting popup without a
    // target.
    const auto spot = Game().kingdom->MapController->GetTileData<GatherData>(maptileId);
    if (spot && spot->OwnerUser.Lock()) {
        UI().ShowPopUp(PaxUINames::MAP_POPUP, ControllerType::Of<ScoutPopupController>(),
                       ControllerParameters::Empty()
                           ->AddParameter(PARAM_TILE_INDEX, model->TileIndex)
                           ->AddParameter(PARAM_MAP_ELEMENT, static_cast<int>(MapElementType::GATHERING)),
                       false);
    } else {
        PaxUIManager::ShowLocalizedMessage("POP_UP_UNABLE_PERFORM_TITLE", "POP_UP_CHECK_DESTINATION_CONTENT");
    }
}

// The tile stays marked as recalled from here until the server answers, and InitPopupData reads
// that mark to disable the button when the popup is opened again meanwhile.
void GatheringPopupController::RecallArmy(const base::Ref<ButtonComponent>& button) {
    button->StartLoading();
    const int tile = gatherData->TileIndex();
    Game().pendingResponse->AddRecalledMarch(tile);
    // Popup and button are captured weakly because the answer can outlast them. The mark is
    // removed whether or not they still exist; success closes the popup, an error frees the button
    // for another try.
    Requests().RequestRecallGatherAction(
        {.tile_id = maptileId},
        [tile, popup = base::Weak<GatheringPopupController>(this)](const RecallResponseData&) {
            Game().pendingResponse->RemoveRecalledMarch(tile);
            if (const auto open = popup.Lock()) {
                open->Close();
            }
        },
        [tile, button = base::Weak<ButtonComponent>(button)](int) {
            Game().pendingResponse->RemoveRecalledMarch(tile);
            if (const auto stillThere = button.Lock()) {
                stillThere->StopLoading();
            }
        });
}

void GatheringPopupController::OnShowInfo() {
    MapPopupController::OnShowInfo();
    // The label restored here has to match the first button that InitPopupData set up, which shows
    // troops only for the player's own gathering.
    const bool mine = occupant && occupant->Status() == UserStatus::Player;
    RestoreTroopsButton(mine ? "UIButtonViewTroops" : "SCOUT");
}

void GatheringPopupController::OnPlayerProfileButton() {
    // On a free spot the portrait shows the resource, and pressing it does nothing.
    if (occupant) {
        ShowProfile(occupant->UserId);
    }
}

void GatheringPopupController::OnTimerUpdate(const base::Ref<TimerCalv>& timer) {
    // The subscription is not tied to one timer, so updates that belong to others are dropped
    // here.
    if (timer->TimerId() != timerID) {
        return;
    }
    // The amount is worked out from the starting count each time and not from the last shown
    // value, so missed updates leave no error behind. With 1000 at the start, a speed of 2 and 31
    // elapsed, 30 are counted and 1000 - 2 * 30 = 940 is shown.
    const double counted = std::ceil(static_cast<float>(timer->TimeElapsed() - 1));
    resouceCount->SetText(Formatter::FormatResourceAmount(resourceCount - gatherSpeed * counted, 999));
}

// The popup does not patch itself: buttons, occupant and timer may all differ after a change. It
// asks for the tile and opens anew with the answer, which runs the whole setup again.
void GatheringPopupController::OnGatherChanged(int tileIndex) {
    if (tileIndex != maptileId) {
        return;
    }
    const int tile = maptileId;
    Requests().GetTilesInfo(
        TilesRequestData({tile}), Guarded([this, tile](const std::vector<RawTile>& tiles) {
            // An empty answer, or a tile that now holds something else, leaves the popup as it is.
            // The same goes for an answer that cannot be turned into a gathering item.
            if (tiles.empty() || KingdomManager::GetMapElementType(tiles.front()) != MapElementType::GATHERING) {
                return;
            }
            if (const auto fresh = TileResponseData<GatheringItem>::Create(tiles.front())) {
                // The old popup closes first, since the new one uses the same screen. The index
                // was copied before the request, so Show does not depend on the popup's own field.
                Close();
                Show(*fresh, tile);
            }
        }));
}

void GatheringPopupController::OnGatherRemoved(int tileIndex) {
    if (tileIndex == maptileId) {
        Close();
    }
}

// Runs from OnClose as well as from Destroy, so removing a handler that is already gone has to
// stay harmless.
void GatheringPopupController::Unsubscribe() {
    KingdomGatheringsController& gatherings = *Game().kingdom->GatheringsController;
    gatherings.onGatherChanged.Remove(this, &GatheringPopupController::OnGatherChanged);
    gatherings.onGatherRemoved.Remove(this, &GatheringPopupController::OnGatherRemoved);
}

void GatheringPopupController::OnClose() {
    MapPopupController::OnClose();
    Unsubscribe();
}

void GatheringPopupController::Destroy() {
    MapPopupController::Destroy();
    // The timer subscription lasts until here and does not end with OnClose, unlike the two
    // handlers for the spot. It exists only if InitPopupData stored a timer id.
    if (!timerID.empty()) {
        Game().timers->UnsubscribeFromTimerUpdates(this, &GatheringPopupController::OnTimerUpdate);
    }
    Unsubscribe();
}

}  // namespace tidecrown
