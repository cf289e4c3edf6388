/*
 * Shows a fleet anchored at sea and offers actions according to whose it is. Show passes the
 * server's answer and the tile index as parameters; InitObjects reads the answer, and
 * StandingOfFleet derives from it the buttons and the info text. Calling the fleet back is sent
 * from here, while scouting and attacking lead on to other screens. A recall is also noted in the
 * game's pending responses, which outlive the popup, so that reopening it shows the right button
 * state.
 */
#include "view/screens/kingdom/popups/anchorage_popup_controller.h"

#include <fmt/format.h>

#include "layouts/MapPopup.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/pending_response_manager.h"
#include "model/kingdom/tiles/encamp_data.h"
#include "model/kingdom/users/kingdom_users_data.h"
#include "model/network/messages/march_messages.h"
#include "model/network/requests_manager.h"
#include "view/screens/kingdom/marches/send_march_controller.h"
#include "view/screens/kingdom/popups/empty_tile_popups.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_MapPopup;

}  // namespace

void AnchoragePopupController::Show(const TileResponseData<EncampmentItem>& data, int tileIndex) {
    UI().ShowPopUp(
        PaxUINames::MAP_POPUP, ControllerType::Of<AnchoragePopupController>(),
        ControllerParameters::Empty()->AddParameter(PARAM_DATA, data)->AddParameter(PARAM_TILE_INDEX, tileIndex),
        false);
}

void AnchoragePopupController::PrepareModel() {
    MapPopupController::PrepareModel();
    model->TileIndex = Parameters()->GetInteger(PARAM_TILE_INDEX);
}

// Worked out anew on each call from _data, so it has a meaning only after InitObjects has stored
// the server's answer. Ownership is tested first, before alliance tags play any part.
AnchoragePopupController::Standing AnchoragePopupController::StandingOfFleet() const {
    if (_data.Item.user_id == Game().user->serverUserId()) {
        return Standing::Own;
    }
    // Only two fleets of one alliance are friends: a player without one, or an owner without one, is foreign.
    const std::string ownerTag = _data.TileUserInfo ? _data.TileUserInfo->alliance_tag : std::string();
    return Game().user->IsAlly(ownerTag) ? Standing::SameAlliance : Standing::Foreign;
}

// The default branch is the one for a fleet of the same alliance.
const char* AnchoragePopupController::GetInfoDescriptionAnchorage() const {
    switch (StandingOfFleet()) {
        case Standing::Own:
            return "UITilePopUpAnchorageMeInfo";
        case Standing::Foreign:
            return "UITilePopUpAnchorageEnemyInfo";
        default:
            return "UITilePopUpAnchorageAllyInfo";
    }
}

void AnchoragePopupController::InitObjects() {
    MapPopupController::InitObjects();
    // This has to come before the switch, as StandingOfFleet reads _data. The parameter is
    // required: value() throws when it is absent.
    _data = Parameters()->GetObject<TileResponseData<EncampmentItem>>(PARAM_DATA).value();
    switch (StandingOfFleet()) {
        case Standing::Own:
            AddTwoButtons("UIButtonViewTroops",
                          PressWithButton([this](const base::Ref<ButtonComponent>&) { SeeTroops(); }), "Call back",
                          PressWithButton([this](const base::Ref<ButtonComponent>& button) { CallBack(button); }));
            // A recall that still awaits its answer keeps the button disabled, so closing and
            // reopening the popup does not allow a second request for the same tile.
            SetEnableStateForSecondButton(!Game().pendingResponse->IsMarchRecalled(model->TileIndex));
            break;
        case Standing::Foreign:
            AddTwoButtons("SCOUT", Press([this] { Scout(); }), "SAIL_KICKOUT", Press([this] { KickOut(); }));
            break;
        // A fleet of the same alliance can be looked at but gets no buttons.
        case Standing::SameAlliance:
            break;
    }
    SetTitle(LM::_("ANCHORAGE"));
    _customContent = GetCustomContent(Layout::TILE_CONTAINER1);
    const auto portrait = Find<ButtonComponent>(Layout::PATH_ICON_RIGHT);
    // The user info may be missing from the answer; picture, name and tag then fall back to empty
    // strings.
    portrait->SetImage(HeroIcon(_data.TileUserInfo ? _data.TileUserInfo->hero_id : std::string()));
    portrait->SubscribeOnPressEvent(this, &AnchoragePopupController::OnPlayerProfileButton);
    const std::string name = _data.TileUserInfo ? _data.TileUserInfo->user_name : std::string();
    const std::string tag = _data.TileUserInfo ? _data.TileUserInfo->alliance_tag : std::string();
    // With the tag ABC and the name Ann the title reads "[ABC]Ann"; without a tag the brackets are
    // left out too.
    Find(Layout::PATH_TITLE_TEXT)->SetText(tag.empty() ? name : fmt::format(fmt::runtime(NAME_WITH_TAG), tag, name));
    Find(Layout::PATH_NO_IMAGE_LINE)->SetText(LM::_("Fleet anchored"));
    Find(Layout::PATH_IMAGE_LINE)->Hide();
    Find(Layout::PATH_SECOND_LINE)->Hide();
    InitializeInfo(Find<ButtonComponent>(Layout::PATH_ICON_LEFT), LM::_(GetInfoDescriptionAnchorage()));
    FinishInit();
}

// The camp is looked up when the button is pressed and not when the popup opens, so one that
// reached the map in between is found.
void AnchoragePopupController::SeeTroops() {
    const base::Ref<EncampData> camp =
        Game().kingdom->UsersData->GetEncampInfo(Game().user->serverUserId(), model->TileIndex);
    // A camp that the map has not taken in yet shows an empty table.
    MapPopupController::SeeTroops(camp ? camp->armyId : std::string());
}

void AnchoragePopupController::OnShowInfo() {
    MapPopupController::OnShowInfo();
    // The label must be the one that InitObjects gave the first button for this standing. Only the
    // player's own fleet has the troops button; every other standing passes the scouting key.
    RestoreTroopsButton(StandingOfFleet() == Standing::Own ? "UIButtonViewTroops" : "SCOUT");
}

// The tile is marked as recalled before the request leaves, and both answers take the mark away
// again; a path that skipped this would leave the button disabled on the next opening.
void AnchoragePopupController::CallBack(const base::Ref<ButtonComponent>& button) {
    button->StartLoading();
    const int tile = model->TileIndex;
    Game().pendingResponse->AddRecalledMarch(tile);
    // The answer may come after the popup has closed. The tile is therefore copied, and popup and
    // button are held weakly: the mark is removed in either case, the view is touched only if it
    // still exists.
    Requests().RequestRecallEncampmentAction(
        {.tile_id = tile},
        [tile, popup = base::Weak<AnchoragePopupController>(this)](const RecallResponseData&) {
            Game().pendingResponse->RemoveRecalledMarch(tile);
            if (const auto open = popup.Lock()) {
                open->Close();
            }
        },
        [tile, weak = base::Weak<ButtonComponent>(button)](int) {
            // After a failure the popup stays open and the button stops loading, so the player can
            // try again.
            Game().pendingResponse->RemoveRecalledMarch(tile);
            if (const auto stillThere = weak.Lock()) {
                stillThere->StopLoading();
            }
        });
}

void AnchoragePopupController::Scout() {
    if (TutorialLocked()) {
        return;
    }
    // The scouting popup is built on the same MAP_POPUP screen, so this one is closed before that
    // one is shown.
    Close();
    UI().ShowPopUp(PaxUINames::MAP_POPUP, ControllerType::Of<ScoutPopupController>(),
                   ControllerParameters::Empty()
                       ->AddParameter(PARAM_TILE_INDEX, model->TileIndex)
                       ->AddParameter(PARAM_MAP_ELEMENT, static_cast<int>(MapElementType::ENCAMPMENT)),
                   false);
}

// Kicking a fleet out is an ordinary attack march on its tile; the troops are chosen on the next
// screen.
void AnchoragePopupController::KickOut() {
    if (TutorialLocked()) {
        return;
    }
    UI().ShowPanel(PaxUINames::SEND_MARCH, ControllerParameters::Empty()
                                               ->AddParameter(SendMarchController::PARAM_TILE_DATA, model->TileIndex)
                                               ->AddParameter(SendMarchController::PARAM_TILE_TYPE, MarchType::ATTACK));
}

void AnchoragePopupController::OnPlayerProfileButton() {
    ShowProfile(_data.Item.user_id);
}

}  // namespace tidecrown
