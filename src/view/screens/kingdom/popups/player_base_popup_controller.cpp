/*
 * Fills the map popup for a player's port and offers the actions that suit how its owner stands to
 * the player. The tile data passed to Show is copied into fields, and those fields decide between
 * the way into the player's own base, ally buttons and enemy buttons. Button presses then open
 * another screen directly or first ask the server, with the pressed button loading in the
 * meantime. Rally updates rebuild the buttons of foreign ports while the popup is subscribed.
 * Answers can arrive late, so callbacks hold buttons weakly and copy the values they need.
 */
#include "view/screens/kingdom/popups/player_base_popup_controller.h"

#include "layouts/MapPopup.h"
#include "model/city/buildings_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/kingdom_user_action_manager.h"
#include "model/kingdom/map/text_utils.h"
#include "model/kingdom/pending_response_manager.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/alliance_messages.h"
#include "model/network/messages/march_messages.h"
#include "model/network/requests_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "view/screens/alliance/attack_rally_panel_controller.h"
#include "view/screens/kingdom/marches/send_march_controller.h"
#include "view/screens/kingdom/marches/start_rally_popup_controller.h"
#include "view/screens/kingdom/popups/empty_tile_popups.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_MapPopup;

// Takes a weak reference because an answer can arrive after the button is gone; in that case
// nothing happens.
void StopLoading(const base::Weak<ButtonComponent>& button) {
    if (const auto stillThere = button.Lock()) {
        stillThere->StopLoading();
    }
}

}  // namespace

// Both parameters are needed: PrepareModel reads the tile index, and InitObjects reads the tile
// data.
void PlayerBasePopupController::Show(const TileResponseData<VillageItem>& data, int tileIndex) {
    UI().ShowPopUp(
        PaxUINames::MAP_POPUP, ControllerType::Of<PlayerBasePopupController>(),
        ControllerParameters::Empty()->AddParameter(PARAM_DATA, data)->AddParameter(PARAM_TILE_INDEX, tileIndex),
        false);
}

// The index must be in the model before InitObjects runs, which focuses the map on it; Scout later
// passes the same index on.
void PlayerBasePopupController::PrepareModel() {
    MapPopupController::PrepareModel();
    model->TileIndex = Parameters()->GetInteger(PARAM_TILE_INDEX);
}

// Compares the ids first, so the player's own port is Own whatever its alliance tag says. The
// result is only meaningful once InitObjects has filled _userId and _allianceTag.
PlayerBasePopupController::Standing PlayerBasePopupController::StandingOfPort() const {
    if (_userId == Game().user->serverUserId()) {
        return Standing::Own;
    }
    // Two ports without an alliance are no allies, nor is anyone of a player who has none.
    return Game().user->IsAlly(_allianceTag) ? Standing::Ally : Standing::Enemy;
}

// The fields are filled before any button is chosen, because StandingOfPort and the button setters
// read them instead of the parameters.
void PlayerBasePopupController::InitObjects() {
    MapPopupController::InitObjects();
    _tileResponse = Parameters()->GetObject<TileResponseData<VillageItem>>(PARAM_DATA).value();
    FocusOnTile(model->TileIndex);
    const UserInfoResponse owner = _tileResponse.Item.UserInfo();
    _userId = owner.user_id;
    // The tile's own user info wins when it is present; otherwise the tag comes from the user info
    // inside the village item. The user name below follows the same rule.
    _allianceTag = _tileResponse.TileUserInfo ? _tileResponse.TileUserInfo->alliance_tag : owner.alliance_tag;
    _maptileId = _tileResponse.Item.maptile_id;
    _townHallLevel = _tileResponse.Item.townhall_level;

    if (StandingOfPort() == Standing::Own) {
        AddOneButton(ENTER_LK, Press([this] { EnterYourBase(); }));
    } else {
        SetOtherPlayerButtons();
    }
    SetTitle(LM::_("UI_TILE_CITY_LVL", {{"{n}", _townHallLevel}}));
    GetCustomContent(Layout::TILE_CONTAINER1);
    const auto portrait = Find<ButtonComponent>(Layout::PATH_ICON_RIGHT);
    portrait->SetImage(HeroIcon(_tileResponse.TileUserInfo ? _tileResponse.TileUserInfo->hero_id : std::string()));
    portrait->SubscribeOnPressEvent(this, &PlayerBasePopupController::OnPlayerProfileButton);
    const std::string name = _tileResponse.TileUserInfo ? _tileResponse.TileUserInfo->user_name : owner.user_name;
    Find(Layout::PATH_TITLE_TEXT)->SetText(TextUtils::GetFullUsername(_allianceTag, name));
    Find(Layout::PATH_NO_IMAGE_LINE)->SetText(std::to_string(_tileResponse.Item.power));
    Find(Layout::PATH_IMAGE_LINE)->Hide();
    Find(Layout::PATH_ICON_LEFT)->Hide();
    const std::string allianceName = _tileResponse.TileUserInfo ? _tileResponse.TileUserInfo->alliance_name : "";
    Find(Layout::PATH_SECOND_LINE)
        ->SetText(_allianceTag.empty() ? LM::_("UITilePopUpAnchorageNoAlliance") : allianceName);
    FinishInit();
    // Subscribes last, so that an update finds the fields and the first set of buttons in place.
    // Destroy must remove the same handler.
    Game().kingdom->RallyController->OnRallyStatusUpdate.Add(this, &PlayerBasePopupController::OnRallyUpdates);
}

void PlayerBasePopupController::Destroy() {
    MapPopupController::Destroy();
    Game().kingdom->RallyController->OnRallyStatusUpdate.Remove(this, &PlayerBasePopupController::OnRallyUpdates);
}

// Runs at the start and again after rally updates, so each path has to set or remove the single
// button as well as set the pair. For an enemy the pair is set right here, while the single button
// waits for the alliance data.
void PlayerBasePopupController::SetOtherPlayerButtons() {
    if (StandingOfPort() == Standing::Enemy) {
        SetEnemyButtons();
        AddTwoButtons("SCOUT", Press([this] { Scout(); }), "Attack", Press([this] { Attack(); }));
        return;
    }
    SetAllyButtons();
    const auto ship = PressWithButton([this](const base::Ref<ButtonComponent>& button) { ShipResources(button); });
    // With the player's own reinforcements already at this port, the second button recalls them
    // instead of sending more.
    if (Game().kingdom->ReinforceController->HasReinforcementsAt(_maptileId, Game().user->serverUserId())) {
        AddTwoButtons("Ship resources", ship, "ITM_FLEET_RECALL_NAME",
                      PressWithButton([this](const base::Ref<ButtonComponent>& button) { Recall(button); }));
        // A recall that still waits for its answer keeps the button disabled. The mark is kept by
        // tile outside this popup, so it also holds when the popup is opened anew.
        SetEnableStateForSecondButton(!Game().pendingResponse->IsMarchRecalled(_maptileId));
    } else {
        AddTwoButtons("Ship resources", ship, "Reinforce",
                      PressWithButton([this](const base::Ref<ButtonComponent>& button) { Reinforce(button); }));
    }
}

// Picks the single button from two facts. A player in an alliance joins, views or starts a rally
// against this port; a player without one is offered the owner's alliance, or no button if the
// owner has none either.
void PlayerBasePopupController::SetEnemyButtons() {
    Game().alliance->GetAllianceData(Guarded([this](const base::Ref<AllianceData>& alliance) {
        if (alliance && alliance->IsInAlliance()) {
            const base::Ref<RallyData> rally =
                Game().kingdom->RallyController->GetAvailableRallyByDestination(_maptileId);
            // Join and view differ in the label only: both presses go to RallyByTarget, which
            // opens the rally's panel.
            if (rally) {
                AddOneButton(
                    rally->CanJoinRally(Game().user->serverUserId()) ? "UI_TILE_JOIN_RALLY_TARGETING_ENEMY"
                                                                     : "UI_VIEW_RALLY_TARGETING_ENEMY",
                    PressWithButton([this](const base::Ref<ButtonComponent>& button) { RallyByTarget(button); }));
            } else {
                AddOneButton("MARCH_RALLY", Press([this] { StartRally(); }));
            }
        } else if (_allianceTag.empty()) {
            // Neither side has an alliance, so there is nothing to rally with or to join.
            // FinishInit is called again because this answer can come after the call in
            // InitObjects.
            RemoveOneButton();
            FinishInit();
            return;
        } else {
            AddOneButton("Join this player's alliance",
                         PressWithButton([this](const base::Ref<ButtonComponent>& button) { Join(button); }));
        }
        Find(Layout::PATH_ONE_BUTTON_CONTAINER)->Show();
    }));
}

// Weighs the rally that the owner leads against the rallies aimed at the port. No led rally and
// none against removes the button; none led and one against shows that one; none led and two
// against opens the list on the defence tab. A led rally alone can be joined or viewed, and a led
// rally plus one or more against opens the list on the attack tab.
void PlayerBasePopupController::SetAllyButtons() {
    KingdomRalliesController& rallies = *Game().kingdom->RallyController;
    const base::Ref<UserData> owner = Game().kingdom->GetUserByTile(_maptileId);
    // An owner that the kingdom doesn't know counts as leading no rally, so only the rallies
    // against the port decide.
    const base::Ref<RallyData> led = owner ? rallies.GetRallyByOwner(owner->UserId) : nullptr;
    const size_t against = rallies.GetRallyByDestination(_maptileId).size();
    const auto byTarget = PressWithButton([this](const base::Ref<ButtonComponent>& button) { RallyByTarget(button); });
    const auto all = Press([this] { AllRallies(); });
    if (!led) {
        if (against == 0) {
            RemoveOneButton();
        } else if (against == 1) {
            AddOneButton("UIButtonViewRallyTargAlly", byTarget);
        } else {
            // AllRallies reads this tab when the button is pressed, so it is set together with the
            // button that leads there.
            _onlyMultipleDefenceRally = RallyTabs::Defence;
            AddOneButton("UIButtonViewMultipleRallies", all);
        }
    } else if (against == 0) {
        AddOneButton(
            led->CanJoinRally(Game().user->serverUserId()) ? "UIButtonJoinRallyAlly" : "UIButtonViewRallyLedAlly",
            PressWithButton([this](const base::Ref<ButtonComponent>& button) { RallyByOwner(button); }));
    } else {
        _onlyMultipleDefenceRally = RallyTabs::Attack;
        AddOneButton("UIButtonViewMultipleRallies", all);
    }
}

void PlayerBasePopupController::EnterYourBase() {
    Flow().ChangeGameState();
    Close();
}

void PlayerBasePopupController::OnPlayerProfileButton() {
    ShowProfile(_userId);
}

void PlayerBasePopupController::Scout() {
    if (TutorialLocked()) {
        return;
    }
    // The scout popup uses the same MAP_POPUP name, so this one is closed before the other is
    // shown.
    Close();
    UI().ShowPopUp(PaxUINames::MAP_POPUP, ControllerType::Of<ScoutPopupController>(),
                   ControllerParameters::Empty()
                       ->AddParameter(PARAM_TILE_INDEX, model->TileIndex)
                       ->AddParameter(PARAM_MAP_ELEMENT, static_cast<int>(MapElementType::VILLAGE)),
                   false);
}

void PlayerBasePopupController::Attack() {
    if (TutorialLocked()) {
        return;
    }
    // The march takes the map tile id, whereas Scout passes the tile index from the model; the two
    // are separate values.
    UI().ShowPanel(PaxUINames::SEND_MARCH, ControllerParameters::Empty()
                                               ->AddParameter(SendMarchController::PARAM_TILE_DATA, _maptileId)
                                               ->AddParameter(SendMarchController::PARAM_TILE_TYPE, MarchType::ATTACK));
}

// Closes the popup before the check starts, so everything the callbacks need is copied first. They
// capture the tile and the model, never this controller.
void PlayerBasePopupController::StartRally() {
    const ParametersRef returnBag = ReturnBag();
    const int tile = _maptileId;
    const base::Ref<MapPopupModel> shared = model;
    Close();
    // The shared reference keeps the model alive after the popup has closed. The flag is raised
    // for the length of the check, and both callbacks that capture the model lower it again.
    shared->FocusOnPlayer = true;
    Game().kingdom->UserActionController->CanRallyTarget(
        tile, _townHallLevel,
        [tile, shared] {
            StartRallyPopupController::Show(tile);
            shared->FocusOnPlayer = false;
        },
        {}, [shared] { shared->FocusOnPlayer = false; }, returnBag);
}

// A null rally means that it ended between the drawing of the button and the press; the player
// then gets a message instead of a panel.
void PlayerBasePopupController::ShowRallyDialogue(const base::Ref<RallyData>& rally) {
    if (rally) {
        AttackRallyPanelController::Show(rally->rally_id);
    } else {
        PaxUIManager::ShowLocalizedMessage(UNABLE_JOIN_LK, RALLY_HAS_ENDED_LK);
    }
}

void PlayerBasePopupController::RallyByTarget(const base::Ref<ButtonComponent>& button) {
    button->StartLoading();
    const auto rallies = Game().kingdom->RallyController->GetRallyByDestination(_maptileId);
    // Loading is stopped here only when no panel will open. With several rallies, the first in the
    // list is shown.
    if (rallies.empty()) {
        button->StopLoading();
    }
    ShowRallyDialogue(rallies.empty() ? nullptr : rallies.front());
}

void PlayerBasePopupController::RallyByOwner(const base::Ref<ButtonComponent>& button) {
    button->StartLoading();
    const base::Ref<UserData> owner = Game().kingdom->GetUserByTile(_maptileId);
    const base::Ref<RallyData> rally =
        owner ? Game().kingdom->RallyController->GetRallyByOwner(owner->UserId) : nullptr;
    // Covers both an unknown owner and an owner without a rally. Only the second case goes on to
    // the message that the rally has ended; an unknown owner ends silently.
    if (!rally) {
        button->StopLoading();
    }
    if (owner) {
        ShowRallyDialogue(rally);
    }
}

void PlayerBasePopupController::AllRallies() {
    UI().ShowPanel(PaxUINames::RALLIES, ControllerParameters::Empty()->AddParameter(
                                            PARAM_SUBTAB_SELECTED, static_cast<int>(_onlyMultipleDefenceRally)));
}

// Shared failure path of the alliance requests. Once the popup is no longer open the error is
// dropped, so it doesn't appear over whatever the player is looking at by then.
void PlayerBasePopupController::OnAllianceFailed(const base::Weak<ButtonComponent>& button, int error) {
    if (IsOpen()) {
        StopLoading(button);
        AllianceManager::AllianceFailCallback(error);
    }
}

// Works in two steps: a search by tag finds the alliance's id and type, then a private alliance
// leads to the application popup and any other is joined at once.
void PlayerBasePopupController::Join(const base::Ref<ButtonComponent>& button) {
    button->StartLoading();
    const base::Weak<ButtonComponent> weak(button);
    const std::string tag = _allianceTag;
    Requests().RequestListAllianceAction(
        {.tag = tag}, Guarded([this, weak, tag](const std::vector<ListAlliancesResponseData>& found) {
            // The search matches parts of tags: only the owner's own alliance will do.
            const auto owners = std::ranges::find(found, tag, &ListAlliancesResponseData::tag);
            // For the tag AB, a result list of ABC and CAB ends here: the button stops loading, no
            // message appears and no join is sent.
            if (owners == found.end()) {
                StopLoading(weak);
                return;
            }
            if (owners->type == PRIVATE_CLAN) {
                Close();
                UI().ShowPopUp(PaxUINames::APPLY_POPUP, ControllerParameters::Empty()
                                                            ->AddParameter("allianceId", owners->id)
                                                            ->AddParameter("allianceName", owners->name));
                return;
            }
            // Copied because the search results belong to this callback, while the welcome text is
            // built later, when the join is answered.
            const std::string name = owners->name;
            Game().alliance->JoinAlliance(
                owners->id,
                Guarded([this, name](AllianceManager::AllianceAction action, const AllianceManager::AllianceRef&) {
                    Close();
                    // The popup closes whatever the action was, but the welcome is shown only for
                    // an actual join.
                    if (action == AllianceManager::AllianceAction::Join) {
                        PaxUIManager::ShowMessage(
                            LM::_("POP_UP_WELCOME_TITLE"),
                            LM::_("POP_UP_SUCCESSFULLY_JOINED_ALLIANCE_CONTENT", {{ALLIANCE_NAME, name}}));
                    }
                }),
                Guarded([this, weak](int error) { OnAllianceFailed(weak, error); }));
        }),
        Guarded([this, weak](int error) { OnAllianceFailed(weak, error); }));
}

// Chains two requests: the alliance data provides the member record, then the limits answer is
// matched to the port's owner by user id. The trading post opens only if both are found and the
// marketplace is built.
void PlayerBasePopupController::ShipResources(const base::Ref<ButtonComponent>& button) {
    button->StartLoading();
    const base::Weak<ButtonComponent> weak(button);
    Game().alliance->GetAllianceData(
        Guarded([this, weak](const base::Ref<AllianceData>& alliance) {
            if (!alliance || !alliance->IsInAlliance()) {
                StopLoading(weak);
                return;
            }
            Requests().GetSendResourcesLimits(
                Guarded([this, alliance](const SendResourcesLimitsResponseData& answer) {
                    // Points into the answer and is valid only during this callback, which is why
                    // the limits are copied into the member below.
                    const UserSendResourcesLimitsResponseData* limits = answer.limits.Find(_userId);
                    const base::Ref<MemberData> member = limits ? alliance->GetMemberById(_userId) : nullptr;
                    UI().Close();
                    // The member is looked up only when limits exist, so the first branch means
                    // missing limits and the second a missing member. The third condition stores
                    // the limits before it tests for the marketplace, so they are kept even if the
                    // trading post can't open.
                    if (!limits) {
                        PaxUIManager::ShowMessage("there is no KEY found in limits to match 'tileResponse.user_id'");
                    } else if (!member) {
                        PaxUIManager::ShowMessage("'memberData' for tileResponse.user_id was found Null");
                    } else if (member->limits = *limits; Game().buildings->IsBuilt(BuildingId::BLDMARKETPLACE)) {
                        UI().ShowPanel(PaxUINames::TRADING_POST,
                                       ControllerParameters::Empty()->AddParameter("UserId", _userId));
                    } else {
                        PaxUIManager::ShowLocalizedMessage("POP_UP_UNABLE_SHIP_RSS_TITLE",
                                                           "POP_UP_NO_TRADING_POST_CONTENT", "ButtonOK");
                    }
                }),
                [weak](int) { StopLoading(weak); });
        }),
        Guarded([this, weak](int error) { OnAllianceFailed(weak, error); }));
}

// Asks for the alliance data, then for the port's free room, and finally lets the player confirm
// before the march screen opens.
void PlayerBasePopupController::Reinforce(const base::Ref<ButtonComponent>& button) {
    button->StartLoading();
    const base::Weak<ButtonComponent> weak(button);
    const int tile = _maptileId;
    Game().alliance->GetAllianceData(
        Guarded([this, weak, tile](const base::Ref<AllianceData>& alliance) {
            if (!alliance || !alliance->IsInAlliance()) {
                StopLoading(weak);
                return;
            }
            Game().kingdom->UserActionController->CanReinforceTarget(
                tile, Guarded([weak, tile](int occupied, int most) {
                    StopLoading(weak);
                    const base::Ref<ReinforceData> room = Game().kingdom->ReinforceController->GetReinforceData(tile);
                    // The fresh numbers are stored for the tile as well as shown: with 200 of 500
                    // places taken, occupied is 200 and most is 500, and the question names both.
                    room->occupiedCapacity = occupied;
                    room->maxCapacity = most;
                    PaxUIManager::ShowChoice(
                        LM::_("STATS_REINFORCEMENT_CAPACITY"),
                        LM::_("POP_UP_ALLY_BASE_REINFORCE", {{"{n}", occupied}, {"{m}", most}}), LM::_("Reinforce"),
                        [tile] {
                            // Uses only the copied tile, so confirming doesn't depend on this
                            // popup still being there.
                            UI().ShowPanel(
                                PaxUINames::SEND_MARCH,
                                ControllerParameters::Empty()
                                    ->AddParameter(SendMarchController::PARAM_TILE_DATA, tile)
                                    ->AddParameter(SendMarchController::PARAM_TILE_TYPE, MarchType::REINFORCE));
                        },
                        LM::_("CANCEL"), {});
                }),
                [weak](int) { StopLoading(weak); });
        }),
        Guarded([this, weak](int error) { OnAllianceFailed(weak, error); }));
}

void PlayerBasePopupController::Recall(const base::Ref<ButtonComponent>& button) {
    if (!IsOpen()) {
        return;
    }
    // Loading starts before the question is asked. Cancelling stops it, while confirming leaves it
    // on until RecallReinforce closes the popup.
    button->StartLoading();
    const base::Weak<ButtonComponent> weak(button);
    PaxUIManager::ShowLocalizedChoice("Warning", "POP_UP_RECALL_REINFORCEMENT_CONTENT", "CONFIRM_BUTTON",
                                      Guarded([this] { RecallReinforce(); }), "CANCEL", [weak] { StopLoading(weak); });
}

void PlayerBasePopupController::RecallReinforce() {
    const int tile = _maptileId;
    // Marked before the request goes out, so that buttons rebuilt in the meantime find the recall
    // pending and stay disabled.
    Game().pendingResponse->AddRecalledMarch(tile);
    // Clears the mark first and only then looks for the popup. The mark has to go even if the
    // popup is gone, or the recall button for this tile would stay disabled.
    const auto done = [tile, popup = base::Weak<PlayerBasePopupController>(this)] {
        Game().pendingResponse->RemoveRecalledMarch(tile);
        if (const auto open = popup.Lock()) {
            open->Close();
        }
    };
    // Success and failure end the same way: the mark is removed and an open popup closes.
    Game().kingdom->UserActionController->Recall(
        tile, [done](const RecallResponseData&) { done(); }, [done](int) { done(); });
}

// Rebuilds on every update without checking which rally changed. The player's own port is skipped,
// as its single button doesn't depend on rallies.
void PlayerBasePopupController::OnRallyUpdates(const base::Ref<RallyData>& /*rally*/) {
    if (StandingOfPort() != Standing::Own) {
        SetOtherPlayerButtons();
        FinishInit();
    }
}

}  // namespace tidecrown
