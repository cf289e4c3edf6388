/*
 * Shows one rally, either an attack the alliance sails on or a defence that members reinforce,
 * with its two sides, armies, timer and free slots. The static Show methods first gather the
 * heroes and the armies and open the panel only when both are there. From then on the rally
 * controller's status event drives the notice and timer, and a second listener reloads the armies.
 * _offensiveRally is set once in PrepareModel and selects the texts, the source of the armies and
 * the listener to remove in Destroy.
 */
#include "view/screens/alliance/attack_rally_panel_controller.h"

#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/rect_transform.h"
#include "layouts/AttackRallyPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/text_utils.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/users/kingdom_users_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/march_types.h"
#include "model/social/alliance/alliance_manager.h"
#include "view/screens/alliance/portraits.h"
#include "view/screens/hud/task_component.h"
#include "view/screens/kingdom/rallies/reinforce_panel_controller.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/components/lists/scrollview_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_AttackRallyPanel;
using State = RallyData::State;

/// A unit's name; the code itself for one that the design data lacks.
std::string UnitName(const std::string& code) {
    // Walks the whole table because it is keyed by id, while the troop tables hold codes.
    for (const auto& [id, unit] : Design().unitsData->units) {
        if (unit->code == code) {
            return unit->GetLocalizedName();
        }
    }
    return code;
}

/// The portrait of a rally's side; a target that is no player's port has none of its own.
const SpriteConfig* SidePortrait(const std::string& heroId, const SpriteConfig* without) {
    // Both an empty id and a hero without a portrait end in the given fallback.
    if (heroId.empty()) {
        return without;
    }
    const SpriteConfig* portrait = HeroPortraitOrNull(heroId);
    return portrait ? portrait : without;
}

}  // namespace

// Opening

void AttackRallyPanelController::Show(const std::string& rallyId) {
    const base::Ref<RallyData> rally = Game().kingdom->RallyController->GetRallyById(rallyId);
    if (!rally) {
        return;
    }
    const int destination = rally->dest_tile_id;
    const int source = rally->SourceTileId();
    // The heroes arrive later, and the rally may have ended by then. So the callback keeps only
    // the id and the two tiles, and looks the rally up again.
    KingdomManager::GetOwnerHeroId({destination, source}, [rallyId, destination, source](const auto& heroes) {
        const base::Ref<RallyData> known = Game().kingdom->RallyController->GetRallyById(rallyId);
        if (!known) {
            return;
        }
        // A tile missing from the answer yields an empty hero id, which later selects the fallback
        // portrait.
        const std::string sourceHero = heroes.contains(source) ? heroes.at(source) : "";
        const std::string destinationHero = heroes.contains(destination) ? heroes.at(destination) : "";
        // The first hero belongs to the left side of the panel. With the rally sailing from tile
        // 10 to tile 20, an attack puts the hero of 10 on the left; a defence puts the hero of 20
        // there, and ConfigureHeader labels that side the defender.
        if (known->IsOffensive()) {
            Show(known, sourceHero, destinationHero);
        } else {
            Show(known, destinationHero, sourceHero);
        }
    });
}

// Fetches the armies and opens the panel from the callback, so PrepareModel finds them among the
// parameters. An attack has its armies in the rally's own group; a defence has them as
// reinforcements on the destination tile.
void AttackRallyPanelController::Show(const base::Ref<RallyData>& rally, const std::string& attackingHeroId,
                                      const std::string& defendingHeroId) {
    const std::string rallyId = rally->rally_id;
    const auto open = [rallyId, attackingHeroId, defendingHeroId](const ArmyGroup::Armies& armies) {
        ShowPanel(ControllerParameters::Empty()
                      ->AddParameter(PARAM_ATTACKING_HERO_ID, attackingHeroId)
                      ->AddParameter(PARAM_DEFENDING_HERO_ID, defendingHeroId)
                      ->AddParameter(PARAM_RALLY_ID, rallyId)
                      ->AddParameter(TROOPS_PER_USER, armies));
    };
    if (rally->IsOffensive()) {
        rally->armyGroup->GetArmies(open);
    } else {
        Game().kingdom->ReinforceController->GetReinforcements(rally->dest_tile_id, open);
    }
}

void AttackRallyPanelController::ShowPanel(const ParametersRef& parameters) {
    // With a panel open, the new one is called from its controller; otherwise there is none to
    // call and the UI manager shows it directly.
    if (UI().IsPanelOpen()) {
        UI().CurrentController()->CallNextPanel(PaxUINames::ATTACK_RALLY_PANEL, parameters);
    } else {
        UI().ShowPanel(PaxUINames::ATTACK_RALLY_PANEL, parameters);
    }
}

void AttackRallyPanelController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    if (Parameters()->HasString(PARAM_RALLY_ID)) {
        _rallyData = Game().kingdom->RallyController->GetRallyById(Parameters()->GetString(PARAM_RALLY_ID));
    }
    // A missing id or an unknown rally leaves _rallyData null, which InitObjects takes as the sign
    // to go back.
    if (!_rallyData) {
        return;
    }
    _offensiveRally = _rallyData->IsOffensive();
    // Without this parameter the army table stays empty and the panel opens with no members.
    if (const auto armies = Parameters()->GetObject<ArmyGroup::Armies>(TROOPS_PER_USER)) {
        _armyData = *armies;
    }
}

void AttackRallyPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    // Leaves before any widget is looked up or listener added. Destroy still runs on such a panel,
    // which is why it tests _scrollHelper and _rallyData.
    if (!_rallyData) {
        PreviousPanel();
        return;
    }
    _vg = Find(Layout::PATH_V_G);
    // The height before any rows are added; ResizeScroll passes it on as the base size.
    _vgSize = _vg->GetRect().Height();
    for (const char* hidden :
         {Layout::PATH_TEXT_CONTAINER, Layout::PATH_BOTTOM_BLOCK, Layout::PATH_ALL_REINFORCING_TROOPS}) {
        Find(hidden)->Hide();
    }
    // Folding the summary changes the height of the content, so the scroll area has to be fitted
    // again.
    Find<SpoilerComponent>(Layout::PATH_SUM_UP_CONTAINER)->SubscribeOnPressEvent([this](bool) { ResizeScroll(); });
    _memberList = Find<ListComponent>(Layout::PATH_MEMBERS_LIST);
    _slotsList = Find<ListComponent>(Layout::PATH_EMPTY_SLOTS_LIST);
    _totalTroopsList = Find<ListComponent>(Layout::PATH_TABLE_LIST);
    SetTitle(LM::_(_offensiveRally ? "MARCH_ATTACK_RALLY" : "MARCH_DEFENSE_RALLY"));

    ConfigureHeader();
    ConfigureArmy();
    // Called by hand for the state at opening, as the event below reports only later changes. It
    // needs the lists found above, since it may hide the empty slots.
    OnRallyStateChanged(_rallyData);
    ConfigureEmptySlots();
    _vg->MarkForRebuild();
    Find(Layout::PATH_RALLY_MEMBERS_HEADER)
        ->SetText(LM::_(_offensiveRally ? "MARCH_RALLY_MEMBERS" : "MARCH_REINFORCERS"));

    Game().kingdom->RallyController->OnRallyStatusUpdate.Add(this, &AttackRallyPanelController::OnRallyStateChanged);
    // Armies change in different places for the two kinds of rally. The attack's subscription
    // returns a handle, kept for Destroy; the defence's is identified by tile, object and method.
    if (_offensiveRally) {
        _armiesListener = Game().kingdom->RallyController->SubscribeToRallyArmiesUpdates(
            _rallyData->rally_id, Guarded([this] { OnArmiesChanged(); }));
    } else {
        Game().kingdom->ReinforceController->SubscribeForTileArmiesUpdates(
            _rallyData->dest_tile_id, this, &AttackRallyPanelController::OnArmiesChanged);
    }
    _scrollHelper = base::Make<ReinforcePanelScrollHelper>();
    _scrollHelper->Init(RootComponent());
}

void AttackRallyPanelController::Destroy() {
    BreadcrumbsController::Destroy();
    if (_scrollHelper) {
        _scrollHelper->Destroy();
        _scrollHelper = nullptr;
    }
    const base::Ref<KingdomManager> kingdom = Game().kingdom;
    // The kingdom may be torn down before the panel, and its listeners then need no removal.
    if (!kingdom || !kingdom->RallyController) {
        return;
    }
    kingdom->RallyController->OnRallyStatusUpdate.RemoveAll(this);
    if (_rallyData) {
        // Has to take the same branch as InitObjects. It does, because the flag does not change
        // after PrepareModel, and OnRallyStateChanged accepts only a rally with the same id.
        if (_offensiveRally) {
            kingdom->RallyController->UnsubscribeToRallyArmiesUpdates(_rallyData->rally_id, _armiesListener);
        } else {
            kingdom->ReinforceController->UnsubscribeForTileArmiesUpdates(_rallyData->dest_tile_id, this,
                                                                          &AttackRallyPanelController::OnArmiesChanged);
        }
    }
}

// The left side is the attacker of an attack and the defender of a defence, so labels, flags and
// names all swap with the flag. The rally's owner stands on the left in the first case and on the
// right in the second.
void AttackRallyPanelController::ConfigureHeader() {
    const ComponentRef left = Find(Layout::PATH_PLAYER1);
    const ComponentRef right = Find(Layout::PATH_PLAYER2);
    left->Find("TypePlayer")->SetText(LM::_(_offensiveRally ? "REPORT_ATTACKER" : "REPORT_DEFENDER"));
    right->Find("TypePlayer")->SetText(LM::_(_offensiveRally ? "REPORT_DEFENDER" : "REPORT_ATTACKER"));
    const base::Ref<UserData> owner = Game().kingdom->UsersData->GetUser(_rallyData->owner_user_id);
    // An empty name means that the owner's data has not arrived yet. The tile's answer fills it
    // in, and SetNames runs even when no tile comes, so the target is still named.
    if (owner->UserName.empty()) {
        // The names wait for the tile that the rally sails from.
        Game().kingdom->ForceGetTileData(
            _rallyData->SourceTileId(), Guarded([this](const base::Ref<TileData>& tile) {
                if (tile) {
                    Game().kingdom->UsersData->GetUser(_rallyData->owner_user_id)->UpdateNameAndTag(*tile);
                }
                SetNames();
            }));
    } else {
        SetNames();
    }
    // Only the owner's side has a flag, since the rally data gives the icon of the attacking
    // alliance.
    Find(Layout::PATH_FLAG_ICON1)->SetVisible(_offensiveRally);
    Find(Layout::PATH_FLAG_ICON2)->SetVisible(!_offensiveRally);
    const auto& icons = Sprites::ALLIANCE_ICONS;
    // The icon is matched by its sprite path; one that is not in the list falls back to the first
    // entry.
    const auto flag = std::ranges::find(icons, _rallyData->attack_alliance_icon, &SpriteConfig::Path);
    Find(_offensiveRally ? Layout::PATH_FLAG_ICON1 : Layout::PATH_FLAG_ICON2)
        ->SetImage(flag == icons.end() ? icons.front() : *flag);
    Find(Layout::PATH_PLAYER1_ICON)
        ->SetImage(SidePortrait(Parameters()->GetString(PARAM_ATTACKING_HERO_ID), Sprites::CHAT_AVATAR));
    Find(Layout::PATH_PLAYER2_ICON)
        ->SetImage(SidePortrait(Parameters()->GetString(PARAM_DEFENDING_HERO_ID), Sprites::DEFEATNPCQUEST));
}

void AttackRallyPanelController::SetNames() {
    const std::string ownerName = Game().kingdom->UsersData->GetUser(_rallyData->owner_user_id)->FullName();
    // An attack on a target without a hero gets a general text instead of a tile name. In a
    // defence the tile is always named, whatever the hero parameter holds.
    const std::string target = Parameters()->GetString(PARAM_DEFENDING_HERO_ID).empty() && _offensiveRally
                                   ? LM::_("world_invalid_tile")
                                   : TextUtils::GetTileFormatedName(_rallyData->dest_tile_id);
    Find(Layout::PATH_PLAYER1)->Find("PlayerContainer/PlayerName")->SetText(_offensiveRally ? ownerName : target);
    Find(Layout::PATH_PLAYER2)->Find("PlayerContainer/PlayerName")->SetText(_offensiveRally ? target : ownerName);
}

void AttackRallyPanelController::FillTable(ListComponent& table, const TroopTable& troops) const {
    // Emptied first, because the totals table is filled again each time the armies change.
    table.ClearRows();
    for (const auto& [code, count] : troops) {
        const ComponentRef row = table.AddRow();
        row->Find("Column1")->SetText(UnitName(code));
        row->Find("Column2")->SetText(std::to_string(count));
    }
}

// Adds up the troops of all armies by unit code and rebuilds the member rows. If one army has 10
// of a unit and 5 of another, and a second army has 7 of the first, the table shows 17 and 5 and
// the joined count is 22.
void AttackRallyPanelController::ConfigureArmy() {
    TroopTable totals;
    int sum = 0;
    for (const auto& [userId, army] : _armyData) {
        // An army without troop data adds nothing to the totals but still gets its member row
        // below.
        if (!army->troops) {
            continue;
        }
        for (const auto& [code, count] : *army->troops) {
            totals[code] += count;
            sum += count;
        }
    }
    FillTable(*_totalTroopsList, totals);
    Find(Layout::PATH_TOTAL_TEXT)->SetText(LM::_(_offensiveRally ? "PRG_TOTAL" : "PRG_TOTAL_DEFENDERS"));
    Find(Layout::PATH_NUMBER_JOINED_TROOPS)
        ->SetText(fmt::format("{}/{}", Formatter::FormatResourceAmount(sum, 999),
                              Formatter::FormatResourceAmount(_rallyData->max_rally_capacity, 999)));
    _memberList->ClearRows();
    for (const auto& [userId, army] : _armyData) {
        AddMember(userId, army);
    }
    _vg->MarkForRebuild();
    // Comes after the rows are in place, as the scroll height depends on them.
    ResizeScroll();
}

// Adds one member's row in one of two looks. An army with a timer is still under way and shows the
// task widget; one without has arrived and shows the rallied block. The timer's action turns the
// first look into the second without rebuilding the list.
void AttackRallyPanelController::AddMember(const std::string& userId, const base::Ref<ArmyData>& army) {
    const ComponentRef row = _memberList->AddRow();
    const ComponentRef container = row->Find("TaskPlayerContainer");
    // Old handlers and click targets are cleared before the new one is added, so a click does not
    // run the action twice.
    container->ClearAllEvents();
    container->SetRaycastTarget(true);
    container->SubscribeToClick(this, [this] { RootComponent()->MarkForRebuild(); });
    const ComponentRef rallied = container->Find("Rallied");
    rallied->Find("ButtonCancel")->Hide();
    const base::Ref<TaskComponent> task = container->Find<TaskComponent>("Task");
    const base::Ref<TimerCalv> timer = army->GetTimer();
    if (timer) {
        container->Find("Column1")->SetText(LM::_("TROOPS_DONATED_2_DOTS"));
        rallied->Hide();
        task->Show();
        // The references are weak because strong ones would make a cycle: the task would hold the
        // action, and the action the task.
        const base::Weak<BaseComponent> weakRow = row;
        const base::Weak<TaskComponent> weakTask = task;  // which holds the action
        // The first timer with the march's id, so that the widget tells when it no longer runs one.
        const std::string timerId = timer->TimerId();
        const auto byId = [timerId](const base::Ref<TimerCalv>& candidate) { return candidate->TimerId() == timerId; };
        task->InitTimer(byId, Guarded([weakRow, weakTask] {
                            const ComponentRef shown = weakRow.Lock();
                            const base::Ref<TaskComponent> task = weakTask.Lock();
                            // The action may find the row gone or the task still running a timer;
                            // in both cases the row is left as it is. Only a task with no timer
                            // left counts as arrived.
                            if (!shown || !task || task->State()) {
                                return;
                            }
                            task->Hide();
                            shown->Find("TaskPlayerContainer/Rallied")->Show();
                            shown->Find("TaskPlayerContainer/Column1")->SetText(LM::_("PRG_TOTAL"));
                        }));
    } else {
        container->Find("Column1")->SetText(LM::_("PRG_TOTAL"));
        task->Hide();
        rallied->Show();
    }
    rallied->Find("PlayerNameRallied")->SetText(Game().kingdom->UsersData->GetUser(userId)->FullName());
    rallied->Find("RalliedText")->SetText(LM::_("SAIL_RALLIED"));
    const base::Ref<AllianceData> own = Game().alliance->UserAlliance();
    // The avatar comes from the player's own alliance. With no alliance, no such member or no hero
    // id, the row keeps its picture from the layout.
    const base::Ref<MemberData> member = own ? own->GetMemberById(userId) : nullptr;
    if (member && !member->hero_id.empty()) {
        container->Find("TaskIcon/PlayerIcon/PlayerAvatar")->SetImage(PortraitOf(member->hero_id));
    }
    // Missing troops become an empty table, so the row's list is still cleared.
    FillTable(*row->Find<ListComponent>("TableList"), army->troops.value_or(TroopTable{}));
    container->Find("Column2")->SetText(std::to_string(army->GetTotalTroops()));
}

void AttackRallyPanelController::OnRallyStateChanged(const base::Ref<RallyData>& rally) {
    // The event may concern any rally, so others are filtered out by id. A rally without a task is
    // ignored as well.
    if (!rally || !rally->task || rally->rally_id != _rallyData->rally_id) {
        return;
    }
    _rallyData = rally;
    const base::Ref<TimerCalv> timer = TimersManager::GetRallyTimer(rally->rally_id);
    // An active rally without a timer has nothing to count down yet, so the display stays as it
    // was until a later update. A rally that is no longer active goes on, since its closing notice
    // needs no timer.
    if (!timer && rally->Active()) {
        return;
    }
    const ComponentRef info = Find(Layout::PATH_INFO_RALLY);
    // Every notice also hides the empty slots, because joining is over in each state that shows
    // one.
    const auto notice = [&](const char* key) {
        info->Show();
        Find(Layout::PATH_TEXT_BOX_CELL)->SetText(LM::_(key));
        _slotsList->Hide();
    };
    switch (rally->CurrentState()) {
        // The one state in which the slots are left alone; the others put a notice in their place.
        case State::Wait:
            info->Hide();
            ConfigureTask(timer);
            break;
        case State::LateWait:
            notice("POP_UP_RALLY_IS_CLOSED_CONTENT");
            ConfigureTask(timer);
            break;
        case State::Attack:
            notice("POP_UP_RALLY_HAS_LEFT_CONTENT");
            ConfigureTask(timer);
            break;
        // A finished rally has nothing to count down, so both task widgets go, whichever of them
        // was in use.
        case State::Canceled:
        case State::Ended:
            notice("POP_UP_RALLY_NOT_ACTIVE_CONTENT");
            Find(Layout::PATH_TASK)->Hide();
            Find(Layout::PATH_TASK_NOT_JOINED)->Hide();
            Find(Layout::PATH_BOTTOM_BLOCK)->Hide();
            break;
    }
    RootComponent()->MarkForRebuild();
}

void AttackRallyPanelController::ConfigureEmptySlots() {
    _slotsList->ClearRows();
    for (int slot = 0; slot < EMPTY_SLOTS_COUNT; ++slot) {
        const ComponentRef row = _slotsList->AddRow();
        const ButtonRef join = row->Find<ButtonComponent>("JoinButton");
        join->ClearButtonEvents();
        join->SubscribeOnPressEvent(this, &AttackRallyPanelController::Join);
        join->SetText(LM::_(_offensiveRally ? "AllianceCreation_TabJoin" : "UIButtonReinforce"));
        const std::string& self = Game().user->serverUserId();
        // An attack leaves the decision to the rally itself. A defence can be joined if its target
        // is not the player's own port and the player has no reinforcements there yet.
        const bool enabled = _offensiveRally ? _rallyData->CanJoinRally(self)
                                             : _rallyData->dest_tile_id != Game().user->tileIndex() &&
                                                   !Game().kingdom->ReinforceController->HasReinforcementsAt(
                                                       _rallyData->dest_tile_id, self);
        join->SetEnabled(enabled);
        row->Find("EmptySlotText")->SetText(LM::_("SAIL_EMPTY_SLOT"));
        const ComponentRef icon = row->Find("PlayerIcon");
        // Switches off the image on the icon's own node, while the avatar below it gets the
        // general profile picture.
        if (engine::Graphic* graphic = icon->GetNode().GetRaw<engine::Image>()) {
            graphic->SetEnabled(false);
        }
        icon->Find("PlayerAvatar")->SetImage(Sprites::PLAYER_PROFILE_ICON);
    }
}

// Two widgets share the place of the timer, one for the rally's leader and one for everybody else.
// Showing one hides the other; a null timer changes neither.
void AttackRallyPanelController::ConfigureTask(const base::Ref<TimerCalv>& timer) {
    if (!timer) {
        return;
    }
    const bool leader = _rallyData->IsRallyLeader();
    const base::Ref<TaskComponent> shown =
        Find<TaskComponent>(leader ? Layout::PATH_TASK : Layout::PATH_TASK_NOT_JOINED);
    Find(leader ? Layout::PATH_TASK_NOT_JOINED : Layout::PATH_TASK)->Hide();
    shown->Show();
    shown->InitTimer(timer);
}

void AttackRallyPanelController::ResizeScroll() {
    Find<ScrollviewComponent>(Layout::PATH_SCROLLVIEW)->SetHeightByComponents(_vg, _vgSize);
}

// Both kinds of rally use the same march panel and hand over the same tile and rally id; only the
// march type tells joining an attack from reinforcing a port.
void AttackRallyPanelController::Join() {
    CallNextPanel(PaxUINames::SEND_MARCH,
                  ControllerParameters::Empty()
                      ->AddParameter("TileData", _rallyData->dest_tile_id)
                      ->AddParameter("RallyIdParam", _rallyData->rally_id)
                      ->AddParameter("TileType", _offensiveRally ? MarchType::RALLY_JOIN : MarchType::REINFORCE));
}

// The listener brings no data, so the armies are fetched again from the same source as in Show.
// The answer replaces the whole table, and ConfigureArmy rebuilds totals and rows from it.
void AttackRallyPanelController::OnArmiesChanged() {
    const auto refill = Guarded([this](const ArmyGroup::Armies& armies) {
        _armyData = armies;
        ConfigureArmy();
    });
    // Reads the current _rallyData, which a status update may have replaced since the panel
    // opened.
    if (_offensiveRally) {
        _rallyData->armyGroup->GetArmies(refill);
    } else {
        Game().kingdom->ReinforceController->GetReinforcements(_rallyData->dest_tile_id, refill);
    }
}

}  // namespace tidecrown
