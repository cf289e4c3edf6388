/*
 * Fills the rallies list from the game's rally, reinforcement and user data and keeps its rows
 * current. Answers to requests go to RalliesModel, whose events the controller hears from
 * PrepareModel until Destroy; the request callbacks hold the model and not the controller, so a
 * late answer simply finds no listener. InitObjects asks for the hero ids of the rallies' tiles,
 * and their arrival causes the first fill. Later status updates redraw a row found by its rally id
 * or, for a rally without a row, fetch its hero ids before adding one. Defence also needs the
 * reinforcement capacities, which come as a separate answer.
 */
#include "view/screens/kingdom/rallies/rallies_controller.h"

#include <fmt/format.h>

#include "layouts/Rallies.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/text_utils.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/tiles/tile_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/march_messages.h"
#include "model/network/requests_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/text/formatter.h"
#include "view/screens/alliance/attack_rally_panel_controller.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_Rallies;
constexpr double MOST_IN_FULL = 999;

std::string Amount(int value) {
    return Formatter::FormatResourceAmount(value, MOST_IN_FULL);
}

/// A portrait for the player's side: an id that names no hero shows the stock avatar.
const SpriteConfig* OwnSideIcon(const std::string& heroId) {
    const base::Ref<HeroData> hero = heroId.empty() ? nullptr : Design().heroesData->GetHeroData(heroId);
    return hero ? hero->GetIcon() : Sprites::CHAT_AVATAR;
}

/// The other side's: a raider's code or an unknown id shows the raider's mark.
const SpriteConfig* OtherSideIcon(const std::string& heroId) {
    const base::Ref<HeroData> hero = heroId.empty() ? nullptr : Design().heroesData->GetHeroData(heroId);
    return hero ? hero->GetIcon() : Sprites::DEFEATNPCQUEST;
}

}  // namespace

// Like the three methods below, this does nothing without a listener, which is the case once
// Destroy has removed the controller's handler.
void RalliesModel::OnReinforceGetCapacity(const ReinforceCapacityResponse& answer) {
    if (onReinforceGetCapacityEvent.HasListeners()) {
        onReinforceGetCapacityEvent.Raise(answer);
    }
}

void RalliesModel::OnRallyStateChange(const base::Ref<RallyData>& rally, const HeroIds& heroes) {
    if (onRallyStateChangedEvent.HasListeners()) {
        onRallyStateChangedEvent.Raise(rally, heroes);
    }
}

void RalliesModel::OnGetTileData(const base::Ref<TileData>& tile, const base::Ref<RallyData>& rally, int row,
                                 bool isAttack) {
    if (onGetTileDataEvent.HasListeners()) {
        onGetTileDataEvent.Raise(tile, rally, row, isAttack);
    }
}

void RalliesModel::OnGetHeroId(const HeroIds& heroes) {
    if (onGetHeroIdEvent.HasListeners()) {
        onGetHeroIdEvent.Raise(heroes);
    }
}

// An offensive rally's text follows its state, and amounts show only while it waits. A defensive
// rally's text ignores the state and comes from the reinforcement record of the tile under attack.
std::string RalliesController::ArmyText(const RallyData& rally) {
    if (rally.IsOffensive()) {
        switch (rally.CurrentState()) {
            case RallyData::State::LateWait:
                return LM::_("POP_UP_RALLY_IS_CLOSED_CONTENT");
            case RallyData::State::Wait:
                return rally.GetAvailableCapacity() < 1
                           ? LM::_("FULL")
                           : fmt::format("{0}/{1}", Amount(rally.GetArmyNumber()), Amount(rally.max_rally_capacity));
            default:
                return LM::_("POP_UP_RALLY_HAS_LEFT_CONTENT");
        }
    }
    const base::Ref<ReinforceData> room = Game().kingdom->ReinforceController->GetReinforceData(rally.dest_tile_id);
    // The test is for equality: 500 of 500 reads FULL, and so does 0 of 0, while 499 of 500 shows
    // both amounts. OnCapacity writes these two fields, so it has to run before the row is drawn
    // for the text to be current.
    return room->occupiedCapacity == room->maxCapacity
               ? LM::_("FULL")
               : fmt::format("{0}/{1}", Amount(room->occupiedCapacity), Amount(room->maxCapacity));
}

void RalliesController::PrepareModel() {
    BaseRalliesController::PrepareModel();
    model = GetModel<RalliesModel>();
    model->onGetHeroIdEvent.Add(this, &RalliesController::OnHeroIds);
    model->onGetTileDataEvent.Add(this, &RalliesController::OnTileData);
    model->onRallyStateChangedEvent.Add(this, &RalliesController::OnRallyStateChanged);
    model->onReinforceGetCapacityEvent.Add(this, &RalliesController::OnCapacity);
}

void RalliesController::InitObjects() {
    BaseRalliesController::InitObjects();
    SetTitle(LM::_("ButtonRallyList"));
    tabs2Elements = Find<TabGroupComponent>(Layout::PATH_TABS_2_ELEMENTS);
    // Each tab button carries its own RallyTabs value, which OnTab reads back to learn which tab
    // was pressed.
    Find(Layout::PATH_ATTACK)->SetCustomParameter(PARAMETER_NAME_OBJECT_1, RallyTabs::Attack);
    Find(Layout::PATH_DEFENCE)->SetCustomParameter(PARAMETER_NAME_OBJECT_1, RallyTabs::Defence);
    // The opener may choose the first tab: 1 opens Defence. Without the parameter the field's
    // default, Attack, stands.
    if (Parameters()->HasInteger(PARAM_SUBTAB_SELECTED)) {
        currentTab = static_cast<RallyTabs>(Parameters()->GetInteger(PARAM_SUBTAB_SELECTED));
    }
    // The button is selected before OnTab is subscribed, so this first choice is not handled as a
    // press. The rows wait for OnHeroIds.
    tabs2Elements->SetSelected(
        Find<ButtonComponent>(currentTab == RallyTabs::Defence ? Layout::PATH_DEFENCE : Layout::PATH_ATTACK));
    tabs2Elements->SubscribeOnSelectionChangedEvent(this, &RalliesController::OnTab);
    const auto tabs3 = Find<TabGroupComponent>(Layout::PATH_TABS_3_ELEMENTS);
    BindTabs3(*tabs3, IntoAllianceTab::War);
    list = Find<ListComponent>(Layout::PATH_RALLY_LIST);
    Find(Layout::PATH_EMPTY)->Hide();
    if (GetPrevBreadcrumbUIObject() == PaxUINames::WELCOME_PANEL) {
        tabs3->Hide();
    }
    // Both ends of each rally are collected, because a row shows a portrait for either side.
    std::vector<int> tiles;
    for (const auto& [id, rally] : Game().kingdom->RallyController->Rallies()) {
        tiles.push_back(rally->SourceTileId());
        tiles.push_back(rally->dest_tile_id);
    }
    // Sorting brings equal tiles together, which unique needs as it drops only repeated
    // neighbours: 7, 3, 7 becomes 3, 7, 7 and then 3, 7.
    std::ranges::sort(tiles);
    tiles.erase(std::ranges::unique(tiles).begin(), tiles.end());
    const base::Ref<RalliesModel> shared = model;
    KingdomManager::GetOwnerHeroId(tiles,
                                   [shared](const RalliesModel::HeroIds& heroes) { shared->OnGetHeroId(heroes); });
    Game().kingdom->RallyController->OnRallyStatusUpdate.Add(this, &RalliesController::OnRallyStatusUpdate);
}

// Takes back the subscriptions made in PrepareModel and InitObjects. The model may live on in the
// callback of a request under way, so its events must let go of this controller here.
void RalliesController::Destroy() {
    BaseRalliesController::Destroy();
    Game().kingdom->RallyController->OnRallyStatusUpdate.Remove(this, &RalliesController::OnRallyStatusUpdate);
    model->onGetHeroIdEvent.Remove(this, &RalliesController::OnHeroIds);
    model->onGetTileDataEvent.Remove(this, &RalliesController::OnTileData);
    model->onRallyStateChangedEvent.Remove(this, &RalliesController::OnRallyStateChanged);
    model->onReinforceGetCapacityEvent.Remove(this, &RalliesController::OnCapacity);
}

// Replaces the whole map of hero ids, whereas OnRallyStateChanged merges into it. The ids have to
// be stored before FillList, since AddRow reads them for the portraits.
void RalliesController::OnHeroIds(const RalliesModel::HeroIds& heroes) {
    heroIds = heroes;
    if (currentTab == RallyTabs::Defence) {
        // Opened on Defence, the capacities are asked for too: none are known yet.
        FillList(false);
        AskCapacities();
    } else {
        FillList(true);
    }
}

// Pressing the current tab again changes nothing. On a real switch the old rows go at once,
// because Defence is filled only when OnCapacity answers; until then the list is empty and shows
// that tab's empty text.
void RalliesController::OnTab(const base::Ref<ButtonComponent>& button) {
    const auto tab = button->GetCustomParameter<RallyTabs>(PARAMETER_NAME_OBJECT_1);
    if (tab == currentTab) {
        return;
    }
    currentTab = tab;
    list->ClearRows();
    SayIfEmpty();
    if (tab == RallyTabs::Defence) {
        AskCapacities();
    } else {
        FillList(true);
    }
}

void RalliesController::AskCapacities() {
    std::vector<int> tiles;
    for (const base::Ref<RallyData>& rally : Game().kingdom->RallyController->GetDefensiveRallies()) {
        tiles.push_back(rally->dest_tile_id);
    }
    // With no defensive rallies no request is sent, so no OnCapacity follows. The empty text that
    // both callers have already set remains.
    if (tiles.empty()) {
        return;
    }
    const base::Ref<RalliesModel> shared = model;
    Requests().ReinfoceGetCapacity(
        {.dest_kingdom_id = Game().user->KingdomId(), .dest_tile_ids = tiles},
        [shared](const ReinforceCapacityResponse& answer) { shared->OnReinforceGetCapacity(answer); });
}

void RalliesController::OnCapacity(const ReinforceCapacityResponse& answer) {
    for (const auto& [key, room] : answer.reinforce_capacities) {
        // The keys are tile ids as text. One that does not parse as a number is skipped, and the
        // other entries still count.
        if (const auto tile = base::ParseInt(key)) {
            const base::Ref<ReinforceData> data = Game().kingdom->ReinforceController->GetReinforceData(*tile);
            data->maxCapacity = room.max_capacity;
            data->occupiedCapacity = room.occupied_capacity;
        }
    }
    // An answer that comes after a switch back to Attack is kept, but fills nothing.
    if (currentTab == RallyTabs::Defence) {
        FillList(false);
    }
}

// Rebuilds the list from nothing, so it can be called again at any time without doubling rows,
// then tells the alliance manager that this side's rallies have been seen.
void RalliesController::FillList(bool isAttack) {
    list->ClearRows();
    KingdomRalliesController& rallies = *Game().kingdom->RallyController;
    for (const base::Ref<RallyData>& rally : isAttack ? rallies.GetOffensiveRallies() : rallies.GetDefensiveRallies()) {
        AddRow(rally, isAttack);
    }
    SayIfEmpty();
    if (isAttack) {
        Game().alliance->OnOffensiveRalliesSeen();
    } else {
        Game().alliance->OnDefensiveRalliesSeen();
    }
}

// Player1 is the side of the player's alliance. If A rallies against B, the Attack tab of A's
// alliance shows A then B, and the Defence tab of B's alliance shows B then A.
void RalliesController::SetNames(const ComponentRef& row, bool isAttack, const std::string& owner,
                                 const std::string& target) {
    row->Find("Player1/PlayerName")->SetText(isAttack ? owner : target);
    row->Find("Player2/PlayerName")->SetText(isAttack ? target : owner);
}

void RalliesController::AddRow(const base::Ref<RallyData>& rally, bool isAttack) {
    const ComponentRef row = list->AddRow();
    // RowOf finds a row by this id. An index would not do, as indexes shift when rows are removed.
    row->SetCustomParameter(PARAMETER_NAME_STRING_1, rally->rally_id);
    row->SetRaycastTarget(true);
    const std::string source = heroIds.ValueOr(rally->SourceTileId());
    const std::string destination = heroIds.ValueOr(rally->dest_tile_id);
    // The same swap as in SetNames: on Attack the alliance's own side is where the rally starts,
    // on Defence where it is headed.
    const std::string own = isAttack ? source : destination;
    const std::string other = isAttack ? destination : source;

    const base::Ref<UserData> owner = Game().kingdom->GetUserData(rally->owner_user_id);
    // While the owner's name is unknown, the row is added without setting its names and the
    // owner's tile is fetched. OnTileData fills in both names when the answer comes.
    if (owner->UserName.empty()) {
        const base::Ref<RalliesModel> shared = model;
        const int index = list->Count() - 1;
        Game().kingdom->ForceGetTileData(rally->SourceTileId(),
                                         [shared, rally, index, isAttack](const base::Ref<TileData>& tile) {
                                             shared->OnGetTileData(tile, rally, index, isAttack);
                                         });
    } else {
        const std::string target =
            other.empty() ? LM::_("world_invalid_tile") : TextUtils::GetTileFormatedName(rally->dest_tile_id);
        SetNames(row, isAttack, owner->FullName(), target);
    }
    const base::Ref<UserData> attacked = Game().kingdom->GetUserByTile(rally->dest_tile_id);
    // The colour sets the player's own fights apart from those of allies: it is the player's own
    // if the player leads the rally or is the one attacked.
    const bool mine = rally->owner_user_id == Game().user->serverUserId() || attacked == Game().user->userData;
    for (const char* part : {"Player1/PlayerBg", "Player1/PlayerBorder"}) {
        row->Find(part)->SetColor(mine ? Colors::WIN : Colors::FRIEND);
    }
    for (const char* part : {"Player2/PlayerBg", "Player2/PlayerBorder"}) {
        row->Find(part)->SetColor(Colors::ENEMY);
    }
    row->Find("Player1/Player_Icon")->SetImage(OwnSideIcon(own));
    row->Find("Player2/Player_Icon")->SetImage(OtherSideIcon(other));
    // This may take the row out of the list again if the rally's timer is gone. The local
    // reference still holds the row for the subscriptions below.
    UpdateRow(row, rally);
    // The hero ids are captured by value, so a click opens the panel with the ids known when the
    // row was made, even if heroIds has changed since.
    const auto open = [rally, own, other] { AttackRallyPanelController::Show(rally, own, other); };
    row->SubscribeToClick(this, open);
    row->Find<ButtonComponent>("PaxArrowRight")->SubscribeOnPressEvent(this, open);
}

// Brings a row into line with its rally's state, both for a new row and on each later update. A
// rally without a task leaves the row as it is, and one whose timer no longer exists loses its
// row.
void RalliesController::UpdateRow(const ComponentRef& row, const base::Ref<RallyData>& rally) {
    if (!rally || !rally->task) {
        return;
    }
    if (!Game().timers->HasTimer(rally->task->_id)) {
        RemoveRow(row);
        return;
    }
    row->Find("Number")->SetText(ArmyText(*rally));
    const auto task = row->Find<TaskComponent>("Task");
    const ComponentRef late = row->Find("WaitingForLateJoiners");
    const std::string timerId = rally->task->_id;
    // The matcher holds its own copy of the id, so it does not depend on this call's locals when
    // it is used later.
    const auto byId = [timerId](const base::Ref<TimerCalv>& timer) { return timer->TimerId() == timerId; };
    switch (rally->CurrentState()) {
        case RallyData::State::Wait:
            task->InitTimer(byId, {});
            task->Show();
            late->Hide();
            break;
        case RallyData::State::Attack: {
            // The callback may run after the row has left the list, so it holds the row weakly and
            // checks it before removing it.
            const base::Weak<BaseComponent> weakRow(row);
            // The task holds what it is given, so it is not held in turn.
            const base::Weak<TaskComponent> weakTask(task);
            task->InitTimer(byId, Guarded([this, weakRow, rally, weakTask] {
                                const base::Ref<TaskComponent> task = weakTask.Lock();
                                // Only a timer of sub-type rally_attack takes the row away. The
                                // other tests leave it alone when the task is gone, reports a
                                // State or has no timer.
                                if (!task || task->State() || !task->Timer() ||
                                    task->Timer()->timerSubType() != TimerSubType::rally_attack) {
                                    return;
                                }
                                // The stored hero ids of both tiles go as well. A rally that gets
                                // its row through OnRallyStatusUpdate asks for its ids anew.
                                heroIds.erase(rally->dest_tile_id);
                                heroIds.erase(rally->SourceTileId());
                                if (const ComponentRef gone = weakRow.Lock()) {
                                    RemoveRow(gone);
                                }
                            }));
            task->Show();
            late->Hide();
            break;
        }
        // The text takes the place of the task here. Wait and Attack set both back the other way,
        // so a row can pass from one state to another without showing the two together.
        case RallyData::State::LateWait:
            task->Hide();
            late->SetText(LM::_(" Waiting for late joiners"));
            late->Show();
            break;
        // Other states change nothing but the number set above.
        default:
            break;
    }
}

// Searches the rows in order and returns null when the rally has none. The test of list in the
// loop makes a call before InitObjects return null too.
ComponentRef RalliesController::RowOf(const std::string& rallyId) const {
    for (int index = 0; list && index < list->Count(); ++index) {
        const ComponentRef row = list->GetRow(index);
        if (row->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1) == rallyId) {
            return row;
        }
    }
    return nullptr;
}

// The layout is rebuilt after the row has gone, and SayIfEmpty comes last because it counts the
// rows that remain.
void RalliesController::RemoveRow(const ComponentRef& row) {
    list->RemoveRow(row);
    list->RebuildLayout();
    SayIfEmpty();
}

// The text is set even while it stays hidden, so it is right when the last row goes. It depends on
// currentTab, which therefore has to be changed before this is called.
void RalliesController::SayIfEmpty() {
    Find(Layout::PATH_EMPTY)
        ->SetText(LM::_(currentTab == RallyTabs::Defence ? "RALLIES_EMPTY_DEFENCE" : "RALLIES_EMPTY_ATTACK"))
        ->SetVisible(list->Count() == 0);
}

void RalliesController::OnTileData(const base::Ref<TileData>& tile, const base::Ref<RallyData>& rally, int /*row*/,
                                   bool isAttack) {
    // The list may have changed since: the row is found by its rally, and a row that has gone is skipped.
    const ComponentRef row = RowOf(rally->rally_id);
    if (!row || !tile) {
        return;
    }
    const base::Ref<UserData> owner = Game().kingdom->GetUserData(rally->owner_user_id);
    // The user record is updated first because FullName reads from it on the next line. Once the
    // record has a name, AddRow needs no tile request for this owner.
    owner->UpdateNameAndTag(*tile);
    SetNames(row, isAttack, owner->FullName(), TextUtils::GetTileFormatedName(rally->dest_tile_id));
}

void RalliesController::OnRallyStatusUpdate(const base::Ref<RallyData>& rally) {
    if (!rally || !rally->task || rally->CurrentState() == RallyData::State::Canceled) {
        return;
    }
    const std::string& allianceId = Game().user->AllianceId();
    const bool attack = currentTab == RallyTabs::Attack;
    // A rally belongs to the open tab by the alliance on that tab's side. If the player's alliance
    // X rallies against Y, the update passes on Attack, where X is compared with the attacker, and
    // is dropped on Defence, where X is compared with Y.
    if ((attack ? rally->attacking_alliance_id : rally->defending_alliance_id) != allianceId) {
        return;
    }
    if (const ComponentRef row = RowOf(rally->rally_id)) {
        UpdateRow(row, rally);
        return;
    }
    // A rally without a row needs the hero ids of both its tiles before AddRow can choose the
    // portraits, so the row waits for OnRallyStateChanged.
    const base::Ref<RalliesModel> shared = model;
    KingdomManager::GetOwnerHeroId(
        {rally->SourceTileId(), rally->dest_tile_id},
        [shared, rally](const RalliesModel::HeroIds& heroes) { shared->OnRallyStateChange(rally, heroes); });
}

void RalliesController::OnRallyStateChanged(const base::Ref<RallyData>& rally, const RalliesModel::HeroIds& heroes) {
    for (const auto& [tile, hero] : heroes) {
        heroIds[tile] = hero;  // the newer id wins
    }
    // Two updates of one rally may both have asked for ids before the first answer came. Looking
    // for the row again keeps the second answer from listing the rally twice.
    if (!RowOf(rally->rally_id)) {
        AddRow(rally, currentTab == RallyTabs::Attack);
        SayIfEmpty();
    }
}

}  // namespace tidecrown
