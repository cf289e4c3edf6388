/*
 * Lists the player's forces away from home: marches, camps, arrived reinforcements, gathering
 * fleets and rallies joined under another leader. InitObjects raises the veil, subscribes and
 * refreshes the tiles, after which FillList describes each force as a Force and AddRow turns it
 * into a hidden row. Each row is completed by its tile's answer in OnTileData, and VeilStep counts
 * those answers until the veil can go. Later events either request a whole new fill or replace the
 * single row of a tile, and _fill tells current answers from outdated ones.
 */
#include "view/screens/kingdom/marches/deployed_troops_controller.h"

#include <cmath>

#include <fmt/format.h>

#include "layouts/DeployedTroops.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/resources/rss.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/kingdom_user_action_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/map/text_utils.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/pending_response_manager.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/tiles/encamp_data.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/tiles/kingdom_enchamps_controller.h"
#include "model/kingdom/users/kingdom_users_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/march_messages.h"
#include "model/network/messages/world_messages.h"
#include "model/network/requests_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/text/formatter.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/kingdom/kingdom_scene.h"
#include "view/kingdom/kingdom_visual_objects.h"
#include "view/kingdom/march/march_visual_info.h"
#include "view/screens/hud/task_component.h"
#include "view/screens/kingdom/marches/march_popup_controller.h"
#include "view/screens/kingdom/popups/anchorage_popup_controller.h"
#include "view/screens/kingdom/popups/gathering_popup_controller.h"
#include "view/screens/kingdom/popups/player_base_popup_controller.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_DeployedTroops;
using Force = DeployedTroopsController::Force;

// A row carries one of these two keys. Only rows with the tile key can be found by
// RemoveRowOfTile; AddRow decides which one a force gets.
constexpr const char* PARAM_TILE_ID = "tileId";
constexpr const char* PARAM_TIMER = "timer";
constexpr const char* RETURNING = "PRG_SAIL_RETURNING";

MapElementType KindOf(const base::Ref<TileData>& tile) {
    // A missing tile counts as NONE, which TargetValue words as open sea.
    return tile ? tile->elementType : MapElementType::NONE;
}

// For a rally the force's user is its leader, so this separates the player's own rally from one
// led by somebody else. An unknown user counts as not the player.
bool IsPlayer(const Force& force) {
    return force.user && force.user->UserId == Game().user->serverUserId();
}

std::string ArmyTroops(const std::string& armyId) {
    return Formatter::FormatNumberWithSeparators(Troops::MarchArmyNumber(armyId));
}

/// The resources that a shipment carries, by name, those above 0 only.
base::OrderedMap<std::string, std::int64_t> Cargo(const MarchData& march) {
    // Empty for a march without resources as well as for one whose amounts are all 0. A non-empty
    // result therefore proves that march.Resources is set, which MarchTroops relies on.
    base::OrderedMap<std::string, std::int64_t> carried;
    if (march.Resources) {
        for (const auto& [name, amount] : RSS::GetNameToAmountMapping(*march.Resources)) {
            if (amount > 0) {
                carried[name] = amount;
            }
        }
    }
    return carried;
}

// The text for a row's number. It may be a formatted figure, a key such as "SCOUT" or nothing at
// all; AddRow passes it through LM::_ in each case.
std::string MarchTroops(const MarchData& march) {
    const bool out = !march.Returning;
    const base::Ref<RallyData> rally =
        march.rallyId.empty() ? nullptr : Game().kingdom->RallyController->GetRallyById(march.rallyId);
    switch (march.marchType) {
        case MarchType::SCOUT:
            return "SCOUT";
        case MarchType::RALLY_ATTACK:
        case MarchType::RALLY_WAIT:
        case MarchType::RALLY_LATE_WAIT:
            // On the way out the row counts the whole rally. On the way back, or when the rally is
            // no longer known, it falls through to the march's own army.
            if (out && rally) {
                return std::to_string(rally->GetArmyNumber());
            }
            break;
        case MarchType::RALLY_JOIN:
            // A joining fleet shows only what the player contributes, not the size of the rally.
            if (out && rally) {
                return std::to_string(rally->GetUserContribusionArmy(Game().user->serverUserId()));
            }
            break;
        case MarchType::RESOURCE: {
            const auto carried = Cargo(march);
            if (carried.empty()) {
                return {};
            }
            // With a single kind on board its own amount is shown, and TroopsLabel names that
            // kind. With several the figure is the march's overall resources number under a
            // general label.
            const double amount = carried.size() == 1 ? static_cast<double>(carried.begin()->second)
                                                      : march.Resources->GetResourcesNumber();
            return Formatter::FormatNumberWithSeparators(amount);
        }
        default:
            break;
    }
    return ArmyTroops(march.armyId);
}

std::string GatheringOwnerText(const base::Ref<TileData>& tile) {
    // Another player's name takes precedence over the resource. A free spot, or the player's own,
    // reads as the resource gathered there, and a tile without gather or resource data leaves the
    // text empty.
    const base::Ref<UserData> owner = tile->OwnerUser.Lock();
    if (owner && owner->UserId != Game().user->serverUserId()) {
        return LM::_("SAIL_ENEMY_ON_RSS", {{"{EnemyPlayerName}", owner->FullName()}});
    }
    const auto spot = tile.As<GatherData>();
    return spot && spot->GetResourceData() ? TextUtils::GetGatherName(spot) : std::string();
}

const base::Ref<HeroData> ActiveHero() {
    // Null without an active preset or when the preset has no hero; AddRow then hides the hero
    // icon even for a force marked hasHero.
    const base::Ref<HeroPreset> preset = Game().heroes->activePreset;
    return preset && preset->hero ? preset->hero->heroData : nullptr;
}

}  // namespace

// Gives the localisation key of the title, which OnTileData translates. The tile may be null, so
// cases that read it must first rule that out.
std::string DeployedTroopsController::ActionTitle(const Force& force, const base::Ref<TileData>& tile) {
    const MapElementType kind = KindOf(tile);
    const bool back = force.returning;
    switch (force.type) {
        case MarchType::ATTACK:
            // The order matters. A returning attack ignores its tile, and the null test must come
            // before the kinds: a missing tile has kind NONE and would otherwise end up as
            // "SAIL_KICKOUT". A village or NPC gives "SAIL_ATTACK", and any other existing tile
            // "SAIL_KICKOUT".
            return back                                                             ? RETURNING
                   : !tile                                                          ? "SAIL_OCCUPY"
                   : kind == MapElementType::VILLAGE || kind == MapElementType::NPC ? "SAIL_ATTACK"
                                                                                    : "SAIL_KICKOUT";
        case MarchType::SCOUT:
            return back ? RETURNING : "SAIL_SCOUTING";
        case MarchType::REINFORCE:
            return back ? RETURNING : "SAIL_REINFORCING";
        case MarchType::REINFORCE_RETURN:
        case MarchType::ENCAMP_RETURN:
        case MarchType::RETURN_MARCH:
            return RETURNING;
        case MarchType::RALLY_ATTACK:
        case MarchType::RALLY_WAIT:
        case MarchType::RALLY_LATE_WAIT:
            return back ? RETURNING : IsPlayer(force) ? "SAIL_LEADINGRALLY" : "SAIL_RALLIED";
        case MarchType::RALLY_JOIN:
            return back ? RETURNING : "SAIL_JOININGRALLY";
        case MarchType::GATHER_OUTWARD:
        case MarchType::GATHER_STATIC: {
            if (back) {
                return RETURNING;
            }
            // A row whose tile is no spot any more reads as an occupation, like one without data.
            if (kind != MapElementType::GATHERING) {
                return "SAIL_OCCUPY";
            }
            // The kind test above has already excluded a null tile. A spot that is free or the
            // player's own is gathered from, while one held by somebody else has to be cleared
            // first.
            const base::Ref<UserData> owner = tile->OwnerUser.Lock();
            return !owner || owner->UserId == Game().user->serverUserId() ? "SAIL_GATHERING" : "SAIL_KICKOUT";
        }
        case MarchType::GATHER_RETURN:
        case MarchType::NONE:
            return {};
        case MarchType::ENCAMP_OUTWARD:
            return back ? RETURNING : "SAIL_OCCUPY";
        case MarchType::ENCAMP_STATIC:
            return back ? RETURNING : "SAIL_ANCHORED";
        case MarchType::RESOURCE:
            return back ? RETURNING : "SAIL_SHIPPING";
    }
    return {};
}

// Gives either a key, such as "CITY", or finished text, such as a player's name, and OnTileData
// hands both to LM::_. For example, a scout on its way to a tile without data gives "OPEN_SEA",
// and the same scout on its return gives "CITY".
std::string DeployedTroopsController::TargetValue(const Force& force, const base::Ref<TileData>& tile) {
    switch (force.type) {
        case MarchType::ATTACK:
        case MarchType::SCOUT:
        case MarchType::RALLY_ATTACK:
        case MarchType::RALLY_JOIN:
        case MarchType::GATHER_OUTWARD:
            if (force.returning) {
                return "CITY";
            }
            // Only outward forces get here, so the tile describes what lies ahead of the fleet.
            switch (KindOf(tile)) {
                case MapElementType::NONE:
                    return "OPEN_SEA";
                case MapElementType::GATHERING:
                    return GatheringOwnerText(tile);
                case MapElementType::ENCAMPMENT:
                    return LM::_("SAIL_ENEMY_ON_ANCHORAGE", {{"{EnemyPlayerName}", force.target}});
                default:
                    return force.target;
            }
        case MarchType::REINFORCE_RETURN:
        case MarchType::ENCAMP_RETURN:
        case MarchType::RETURN_MARCH:
            return "CITY";
        case MarchType::ENCAMP_OUTWARD:
        case MarchType::ENCAMP_STATIC:
            return force.returning ? "CITY" : "OPEN_SEA";
        case MarchType::RESOURCE:
            return force.returning ? "CITY" : force.target;
        default:
            // Waiting rallies, reinforcements and gathering fleets show their target as it is. For
            // a gathering fleet this is only the first text, since OnTimerUpdated soon writes the
            // gathered amount over it.
            return force.target;
    }
}

std::string DeployedTroopsController::TargetLabel(const Force& force) {
    switch (force.type) {
        case MarchType::GATHER_STATIC:
            // For a gathering fleet FillList puts the spot's resource into target, not a place. An
            // index of 0 or more means a known resource, which is named in the label; anything
            // else is labelled as relic chests.
            if (ResourcesManager::GetResourceIndex(force.target) >= 0) {
                return LM::_("RESOURCES_COLON", {{"{Resource_Name}", LM::_(force.target)}});
            }
            return "UI_TILE_RELIC_CHESTS";
        case MarchType::ENCAMP_OUTWARD:
        case MarchType::ENCAMP_STATIC:
            return force.returning ? "SAIL_TARGET" : "SAIL_LOCATION";
        case MarchType::REINFORCE:
            // A reinforcement without a timer has arrived, so the tile is where it stands. With a
            // timer it is still under way, and the tile is its target.
            return force.timerId.empty() ? "SAIL_LOCATION" : "SAIL_TARGET";
        default:
            return "SAIL_TARGET";
    }
}

std::string DeployedTroopsController::TroopsLabel(const Force& force, const std::optional<std::string>& cargo) {
    switch (force.type) {
        case MarchType::RALLY_ATTACK:
        case MarchType::RALLY_WAIT:
        case MarchType::RALLY_LATE_WAIT:
            return force.returning ? "TROOPS_2_DOTS" : "RALLIED_TROOPS_2_DOTS";
        case MarchType::RALLY_JOIN:
            return force.returning ? "TROOPS_2_DOTS" : "TROOPS_DONATED_2_DOTS";
        case MarchType::RESOURCE:
            // AddRow passes a cargo name only when the shipment holds exactly one kind. Otherwise
            // the key "Resources" is used, and both forms get a colon after the translation.
            return force.returning ? "SAIL_TRADING_FLEET" : fmt::format("{0}:", LM::_(cargo.value_or("Resources")));
        default:
            return "TROOPS_2_DOTS";
    }
}

// Gives a sprite name in the "DeployedTroops" configuration. The type decides first; types that do
// not settle the picture, such as RETURN_MARCH or ENCAMP_STATIC, fall through to the march's
// intent.
const char* DeployedTroopsController::MarchIcon(const Force& force) {
    const bool pve = force.intent == MarchIntent::PVE;
    switch (force.type) {
        case MarchType::ATTACK:
        case MarchType::RALLY_JOIN:
        case MarchType::ENCAMP_OUTWARD:
        case MarchType::ENCAMP_RETURN:
            return pve ? "Heroic_SoloWarship" : "SoloWarship";
        case MarchType::SCOUT:
            return "Scout";
        case MarchType::REINFORCE:
            // The same rule as in TargetLabel: no timer means that the fleet already lies at the
            // base it reinforces.
            return force.timerId.empty() ? "PlayerBase" : "SoloWarship";
        case MarchType::RALLY_ATTACK:
        case MarchType::RALLY_WAIT:
        case MarchType::RALLY_LATE_WAIT:
            // A rally looks like a rally only on its way out. Returning fleets get the single
            // ship, and the allied picture stands for a rally with another leader.
            if (pve) {
                return force.returning   ? "Heroic_SoloWarship"
                       : IsPlayer(force) ? "Heroic_RallyFleet"
                                         : "Heroic_RallyFleet_Allied";
            }
            return force.returning ? "SoloWarship" : IsPlayer(force) ? "RallyFleet" : "RallyFleet_Allied";
        case MarchType::GATHER_OUTWARD:
        case MarchType::RESOURCE:
            return "Incoming_TradeShip";
        case MarchType::GATHER_STATIC:
            return "AnchoredShip_Green";
        default:
            switch (force.intent) {
                case MarchIntent::PVE:
                    return "Heroic_SoloWarship";
                case MarchIntent::Gather:
                    return "Incoming_TradeShip";
                case MarchIntent::Encamp:
                    return "AnchoredShip";
                default:
                    return "SoloWarship";
            }
    }
}

void DeployedTroopsController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    // InitObjects and Destroy both use the model, so it has to be set before either of them runs.
    model = GetModel<DeployedTroopsModel>();
}

void DeployedTroopsController::InitObjects() {
    BreadcrumbsController::InitObjects();
    list = Find<ListComponent>(Layout::PATH_TROOPS_LIST);
    // Stays up through the tile refresh and the first fill; VeilStep takes it down when the last
    // row is complete.
    UI().ShowLoadingVeil(this);

    Game().kingdom->MarchController->marchCreatedEvent.Add(this, &DeployedTroopsController::OnMarchCreated);
    Game().timers->SubscribeToTimerCreate(this, &DeployedTroopsController::OnTimerCreated);
    Game().timers->SubscribeToTimerCancel(this, &DeployedTroopsController::OnTimerEnded);
    Game().timers->SubscribeToTimerComplete(this, &DeployedTroopsController::OnTimerEnded);
    Game().timers->SubscribeToTimerUpdates(this, &DeployedTroopsController::OnTimerUpdated);
    Game().kingdom->EnchampsController->onEncampmentChanged.Add(this, &DeployedTroopsController::OnEncampmentChanged);
    KingdomReinforceController& reinforcements = *Game().kingdom->ReinforceController;
    reinforcements.onReinforcementAdded.Add(this, &DeployedTroopsController::OnReinforcementAdded);
    reinforcements.OnReinforcementReachedDestination.Add(this, &DeployedTroopsController::OnReinforcementArrived);
    reinforcements.OnReinforcementRemove.Add(this, &DeployedTroopsController::OnReinforcementRemoved);
    model->OnStaticMarchRecall.Add(this, &DeployedTroopsController::OnStaticMarchRecall);

    // Collects the tiles whose data the rows' texts depend on, so that FillList starts from fresh
    // values.
    std::vector<int> tiles;
    for (const auto& [id, rally] : Game().kingdom->RallyController->Rallies()) {
        tiles.push_back(rally->dest_tile_id);
    }
    for (const auto& [key, march] : Game().user->userData->marches) {
        // Returning marches and fleets on their way to camp are left out because their wording
        // needs no tile: the first read as returning to the city, the second as occupying open
        // sea.
        if (!march->Returning && march->marchType != MarchType::ENCAMP_OUTWARD) {
            tiles.push_back(march->DestinationTile());
        }
    }
    // std::ranges::unique drops only neighbouring duplicates, hence the sort. Tiles 7, 3, 7 become
    // 3, 7, 7 and then 3, 7, so a tile shared by a rally and a march is requested once.
    std::ranges::sort(tiles);
    tiles.erase(std::ranges::unique(tiles).begin(), tiles.end());
    Game().kingdom->UpdateTileData(tiles, Guarded([this] { FillList(); }));
}

// Undoes every subscription of InitObjects. A handler added there needs its counterpart here, or
// it would still be called after the panel has gone.
void DeployedTroopsController::Destroy() {
    BreadcrumbsController::Destroy();
    UI().HideLoadingVeil(this);
    Game().kingdom->MarchController->marchCreatedEvent.Remove(this, &DeployedTroopsController::OnMarchCreated);
    Game().timers->UnsubscribeFromTimerCreate(this, &DeployedTroopsController::OnTimerCreated);
    Game().timers->UnsubscribeFromTimerCancel(this, &DeployedTroopsController::OnTimerEnded);
    Game().timers->UnsubscribeFromTimerComplete(this, &DeployedTroopsController::OnTimerEnded);
    Game().timers->UnsubscribeFromTimerUpdates(this, &DeployedTroopsController::OnTimerUpdated);
    Game().kingdom->EnchampsController->onEncampmentChanged.Remove(this,
                                                                   &DeployedTroopsController::OnEncampmentChanged);
    KingdomReinforceController& reinforcements = *Game().kingdom->ReinforceController;
    reinforcements.onReinforcementAdded.Remove(this, &DeployedTroopsController::OnReinforcementAdded);
    reinforcements.OnReinforcementReachedDestination.Remove(this, &DeployedTroopsController::OnReinforcementArrived);
    reinforcements.OnReinforcementRemove.Remove(this, &DeployedTroopsController::OnReinforcementRemoved);
    model->OnStaticMarchRecall.Remove(this, &DeployedTroopsController::OnStaticMarchRecall);
    // Stops a rebuild that still waits for the next frame. The null list then makes FillList,
    // VeilStep and RemoveRowOfTile skip their work if anything reaches them late.
    _pendingFill.Stop();
    list = nullptr;
}

void DeployedTroopsController::FillList() {
    if (!list) {
        return;
    }
    list->ClearRows();
    // Outdates the tile answers still due for the rows just cleared. Counter and timer map are
    // reset with it, because both describe only the current rows.
    ++_fill;
    loadingVeils = 0;
    gatheringsTilesTimers.clear();
    const base::Ref<UserData> me = Game().user->userData;
    const std::string& self = Game().user->serverUserId();
    AddMarches();
    // A camp has no timer, so its row hides the task bar, is keyed by its tile and can be
    // recalled.
    for (const auto& [tile, camp] : me->encampments) {
        AddRow({.type = MarchType::ENCAMP_STATIC,
                .intent = MarchIntent::Encamp,
                .user = me,
                .troops = ArmyTroops(camp->armyId),
                .hasHero = camp->hasHero,
                .tile = tile,
                .showCancel = true});
    }
    for (const auto& [tile, reinforcement] : Game().kingdom->ReinforceController->Reinforcements()) {
        const base::Ref<ArmyData> army = reinforcement->GetArmy(self);
        // Only armies that have arrived are added here; AddMarches is the part that lists moving
        // fleets.
        if (army && !army->IsMarching()) {
            AddReinforcementRow(tile);
        }
    }
    for (const auto& [tile, spot] : me->gatherings) {
        AddRow({.type = MarchType::GATHER_STATIC,
                .intent = MarchIntent::Gather,
                .user = me,
                .troops = ArmyTroops(spot->armyID),
                .tile = tile,
                .timerId = spot->timerID,
                .target = spot->resource,
                .load = static_cast<double>(std::min(spot->loadCapacity, spot->amount)),
                .showCancel = spot->timerID.empty()});
    }
    for (const auto& [id, rally] : Game().kingdom->RallyController->Rallies()) {
        const base::Ref<TimerCalv> timer = TimersManager::GetRallyTimer(rally->rally_id);
        // Skips rallies without an army of the player, those the player leads, and those without a
        // timer, since a row made here takes its type and its task bar from the timer.
        if (!rally->armyGroup->HasArmyFromUser(self) || rally->owner_user_id == self || !timer) {
            continue;
        }
        const MarchType type = MarchData::GetMarchTypeFromTimer(timer);
        const base::Ref<MarchData> timerMarch = Game().kingdom->MarchOf(*timer);
        // The same rule as in MarchTroops: the player's own share while joining, the whole rally
        // afterwards.
        const int troops =
            type == MarchType::RALLY_JOIN ? rally->GetUserContribusionArmy(self) : rally->GetArmyNumber();
        AddRow({.type = type,
                .intent = timerMarch ? timerMarch->marchIntent : MarchIntent::PVP,
                .user = type == MarchType::RALLY_JOIN ? me : Game().kingdom->UsersData->GetUser(rally->owner_user_id),
                .troops = std::to_string(troops),
                .hasHero = rally->has_hero,
                .tile = rally->dest_tile_id,
                .timerId = timer->TimerId(),
                .target = TextUtils::GetTileFormatedName(rally->dest_tile_id),
                .marchId = rally->rally_id});
    }
    // One step beyond those of the rows. It lifts the veil when the list is empty and keeps it
    // from lifting before all rows have been added.
    VeilStep();
}

void DeployedTroopsController::RequestFill() {
    // Several events can fall into one frame, such as the end of one timer and the start of the
    // next. A rebuild already waiting covers them all.
    if (!_pendingFill.IsRunning()) {
        _pendingFill = CoroutineManager::Instance().StartCoroutine(FillNextFrame());
    }
}

base::Task DeployedTroopsController::FillNextFrame() {
    // Waiting a frame lets the other handlers of the same event update their data before the list
    // is read again.
    co_await base::NextFrame();
    FillList();
}

void DeployedTroopsController::AddMarches() {
    const base::Ref<UserData> me = Game().user->userData;
    for (const auto& [key, march] : me->marches) {
        int tile = march->DestinationTile();
        // On the way out, the goal of a rally is the rally's destination, which can differ from
        // that of the player's own march, for instance while the fleet sails to the meeting point.
        // A returning fleet, or one whose rally is unknown, keeps the march's tile.
        if (march->IsRally() && !march->Returning) {
            if (const base::Ref<RallyData> rally = Game().kingdom->RallyController->GetRallyById(march->rallyId)) {
                tile = rally->dest_tile_id;
            }
        }
        // The spot at the march's own destination supplies the load; without gather data there it
        // is 0. AddRow reads it only for a fleet that is already gathering.
        const auto spot = Game().kingdom->MapController->GetTileData<GatherData>(march->DestinationTile());
        AddRow({.type = march->marchType,
                .intent = march->marchIntent,
                .user = me,
                .troops = MarchTroops(*march),
                .hasHero = march->hasHero,
                .tile = tile,
                .timerId = march->timerId,
                .target = TextUtils::GetTileFormatedName(tile),
                .returning = march->Returning,
                .load = spot ? static_cast<double>(spot->loadCapacity) : 0,
                .showCancel = march->timerId.empty() && march->marchType != MarchType::RESOURCE,
                .marchId = march->IsRally() ? march->rallyId : key});
    }
}

// Used by the fill and by the reinforcement events. The tile must have reinforcement data, because
// it is read straight away; when the player has no army there, no row is added.
void DeployedTroopsController::AddReinforcementRow(int tileIndex) {
    const base::Ref<ReinforceData> reinforcement = Game().kingdom->ReinforceController->GetReinforceData(tileIndex);
    const base::Ref<ArmyData> army = reinforcement->GetArmy(Game().user->serverUserId());
    if (!army) {
        return;
    }
    std::string target = TextUtils::GetTileFormatedName(tileIndex);
    // A member of the player's alliance is shown by tag and name: tag "ABC" and member "Ann" give
    // "[ABC]Ann". Without an alliance or a matching member the tile's name remains.
    if (const base::Ref<AllianceData> alliance = Game().alliance->UserAlliance()) {
        if (const base::Ref<MemberData> member = alliance->GetMemberById(reinforcement->reinforcedUserId)) {
            target = fmt::format("[{0}]{1}", alliance->Tag(), member->name);
        }
    }
    AddRow({.type = MarchType::REINFORCE,
            .intent = MarchIntent::PVP,
            .user = Game().user->userData,
            .troops = ArmyTroops(army->armyId),
            .tile = tileIndex,
            .target = target,
            .showCancel = true});
}

void DeployedTroopsController::AddRow(const Force& force) {
    const ComponentRef row = list->AddRow();
    // Hidden until OnTileData has filled in the title and the target, so a half-finished row never
    // shows.
    row->Hide();
    const auto task = row->Find<TaskComponent>("Task");
    task->SetComponentsTask();
    task->SetVisible(!force.timerId.empty());
    // Reinforcements keep the tile key even while sailing. Their arrival and removal events carry
    // only a tile, and RemoveRowOfTile could not find the row by its timer.
    if (force.timerId.empty() || force.type == MarchType::REINFORCE) {
        row->SetCustomParameter(PARAM_TILE_ID, force.tile);
    } else {
        row->SetCustomParameter(PARAM_TIMER, force.timerId);
    }
    if (!force.timerId.empty()) {
        const base::Ref<TimerCalv> timer = Game().timers->GetTimerById(force.timerId);
        // The data may name a timer that no longer exists. The row is taken out again before
        // loadingVeils is raised, so the veil does not wait for an answer that was never
        // requested.
        if (!timer) {
            list->RemoveRow(row);
            return;
        }
        task->InitTimer(timer);
        // Has to follow InitTimer, which writes the title in its normal form.
        task->SetSingleLineText();
        if (force.type == MarchType::GATHER_STATIC) {
            // The text component carries the full load and is registered under the timer's id, so
            // OnTimerUpdated can rewrite the amount without searching the list.
            const ComponentRef value = row->Find("TargetType");
            value->SetCustomParameter(PARAMETER_NAME_OBJECT_1, force.load);
            gatheringsTilesTimers[force.timerId] = value;
        }
    }
    // Announces one outstanding tile answer. It must come before ForceGetTileData, whose callback
    // counts it down again.
    ++loadingVeils;
    std::optional<std::string> cargo;
    if (force.type == MarchType::RESOURCE) {
        // A Force does not hold the shipment's contents, so the march is found again by its timer.
        // A name is taken only from a single-kind cargo; a mixed one leaves it unset and gets the
        // general label.
        if (const base::Ref<UserData>& me = Game().user->userData; me) {
            for (const auto& [key, march] : me->marches) {
                if (march->timerId == force.timerId) {
                    const auto carried = Cargo(*march);
                    if (carried.size() == 1) {
                        cargo = carried.begin()->first;
                    }
                }
            }
        }
    }
    row->Find("TroopsText")->SetText(LM::_(TroopsLabel(force, cargo)));
    row->Find("TargetText")->SetText(LM::_(TargetLabel(force)));
    row->Find("TargetNumber")->SetText(LM::_(force.troops));
    const auto icon = row->Find<ButtonComponent>("MarchIcon");
    icon->SetImage(Sprites::GetSpriteConfig("DeployedTroops", MarchIcon(force)));
    // A standing fleet is found on the map by its tile. One that gathers has a timer too, but it
    // lies at its spot, so the tile is used for it as well.
    const bool byTile = force.timerId.empty() || force.type == MarchType::GATHER_STATIC;
    // Copied for the press handler, which runs long after the reference to force has ended.
    const int tile = force.tile;
    const std::string timerId = force.timerId;
    icon->SubscribeOnPressEvent(this, [this, byTile, tile, timerId] {
        if (byTile) {
            FindByTile(tile);
        } else {
            FindByTimer(timerId);
        }
    });
    const base::Ref<HeroData> hero = ActiveHero();
    const ComponentRef heroIcon = row->Find("HeroIcon");
    heroIcon->SetImage(hero ? hero->GetIcon() : nullptr);
    heroIcon->SetVisible(force.hasHero && hero);
    const auto cancel = row->Find<ButtonComponent>("ButtonCancel");
    cancel->SetVisible(force.showCancel);
    // A recall may still be unanswered when the list is rebuilt. The new row's button then starts
    // disabled, so the same tile is not recalled twice.
    cancel->SetEnabled(!Game().pendingResponse->IsMarchRecalled(force.tile));
    cancel->SetCustomParameter(PARAMETER_NAME_INT_1, force.tile);
    cancel->SubscribeOnPressEvent(this, &DeployedTroopsController::Recall);
    row->Find("PrisonerIcon")->Hide();
    const int fill = _fill;
    // The answer may come after this method has returned or the list has been rebuilt. So the
    // callback holds the row weakly, the force by value and the number of the fill it belongs to.
    Game().kingdom->ForceGetTileData(
        force.tile, Guarded([this, fill, weak = base::Weak<BaseComponent>(row),
                             force](const base::Ref<TileData>& data) { OnTileData(fill, weak, force, data); }));
}

void DeployedTroopsController::OnTileData(int fill, const base::Weak<BaseComponent>& weak, const Force& force,
                                          const base::Ref<TileData>& tile) {
    // An answer for an earlier fill leaves without a VeilStep, because the counter now stands for
    // the rows of a newer fill.
    if (fill != _fill) {
        return;
    }
    if (const ComponentRef row = weak.Lock()) {
        row->Find("TargetType")->SetText(LM::_(TargetValue(force, tile)));
        row->Find("Title")->SetText(LM::_(ActionTitle(force, tile)));
        // A row added by a live event comes after the fill's veil: it shows as soon as it is complete.
        row->Show();
    }
    // Runs even when the row is gone; a row removed in the meantime would otherwise leave the veil
    // up.
    VeilStep();
}

// With three rows the counter stands at 3. The step at the end of FillList makes it 2, the first
// two answers make it 0, and the third finds it below 1 and reveals everything. An empty list
// starts at 0 and is revealed by FillList's own step.
void DeployedTroopsController::VeilStep() {
    if (loadingVeils < 1) {
        for (int index = 0; list && index < list->Count(); ++index) {
            list->GetRow(index)->Show();
        }
        UI().HideLoadingVeil(this);
    } else {
        --loadingVeils;
    }
}

void DeployedTroopsController::FindByTimer(const std::string& timerId) {
    const base::Ref<MarchVisualInfo> view = Game().kingdomScene->VisualObjects->TryGetMarchView(timerId);
    const base::Ref<TimerCalv> timer = Game().timers->GetTimerById(timerId);
    const base::Ref<MarchData> march = timer ? Game().kingdom->MarchOf(*timer) : nullptr;
    // Both are checked before the panel closes, so a press on a march that has just ended leaves
    // the player where they are.
    if (!view || !march) {
        return;
    }
    UI().Close();
    if (Flow().CurrentState() != GameFlowState::KINGDOM) {
        Flow().ChangeState(GameFlowState::KINGDOM);
    }
    // A waiting rally has not set out yet, so the camera goes to the tile it starts from and no
    // march popup opens.
    if (march->marchType == MarchType::RALLY_WAIT || march->marchType == MarchType::RALLY_LATE_WAIT) {
        if (const base::Ref<KingdomCamera> camera = KingdomCamera::Instance()) {
            camera->GoTo(Game().kingdom->MapController->mapInfo.GetWorldPosition(march->SourceTile()));
        }
        return;
    }
    MarchPopupController::Show(march, view->MarchTranform());
}

// Asks the server for the tile before leaving the panel, since the popup is chosen by what stands
// there now. An empty or failed answer only takes the veil down and leaves the panel open.
void DeployedTroopsController::FindByTile(int tileIndex) {
    UI().ShowLoadingVeil(this);
    Requests().GetTilesInfo(TilesRequestData({tileIndex}),
                            Guarded([this, tileIndex](const std::vector<RawTile>& tiles) {
                                UI().HideLoadingVeil(this);
                                if (tiles.empty()) {
                                    return;
                                }
                                UI().Close();
                                if (Flow().CurrentState() != GameFlowState::KINGDOM) {
                                    Flow().ChangeState(GameFlowState::KINGDOM);
                                }
                                if (const base::Ref<KingdomCamera> camera = KingdomCamera::Instance()) {
                                    camera->GoTo(Game().kingdom->MapController->mapInfo.GetWorldPosition(tileIndex));
                                }
                                const RawTile& tile = tiles.front();
                                // The camera has already moved by now. Other kinds of tile, or
                                // data that cannot be read as the expected item, simply open no
                                // popup.
                                switch (KingdomManager::GetMapElementType(tile)) {
                                    case MapElementType::VILLAGE:
                                        if (const auto data = TileResponseData<VillageItem>::Create(tile)) {
                                            PlayerBasePopupController::Show(*data, tileIndex);
                                        }
                                        break;
                                    case MapElementType::GATHERING:
                                        if (const auto data = TileResponseData<GatheringItem>::Create(tile)) {
                                            GatheringPopupController::Show(*data, tileIndex);
                                        }
                                        break;
                                    case MapElementType::ENCAMPMENT:
                                        if (const auto data = TileResponseData<EncampmentItem>::Create(tile)) {
                                            AnchoragePopupController::Show(*data, tileIndex);
                                        }
                                        break;
                                    default:
                                        break;
                                }
                            }),
                            Guarded([this](int) { UI().HideLoadingVeil(this); }));
}

// The button loads from the press on, while the question is still open. Declining or a failed
// request ends that; after a successful recall the row itself goes, through the model's event.
void DeployedTroopsController::Recall(const base::Ref<ButtonComponent>& button) {
    const int tile = button->GetCustomParameter<int>(PARAMETER_NAME_INT_1);
    button->StartLoading();
    // The row may be rebuilt before the answer comes, so the callbacks hold the button weakly.
    // They capture no controller either, and clear the pending recall even if the panel has
    // closed.
    const base::Weak<ButtonComponent> weak(button);
    const auto stop = [weak] {
        if (const auto stillThere = weak.Lock()) {
            stillThere->StopLoading();
        }
    };
    const auto recalled = [](const RecallResponseData& answer) {
        const int source = answer.kwargs.source_tile_id;
        Game().pendingResponse->RemoveRecalledMarch(source);
        // Announced through the model instead of a direct call, so a panel that is open at that
        // moment removes the row and a closed one is not needed.
        GetModel<DeployedTroopsModel>()->StaticMarchRecall(source);
    };
    const auto failed = [tile, stop](int) {
        Game().pendingResponse->RemoveRecalledMarch(tile);
        stop();
    };
    PaxUIManager::ShowChoice(
        LM::_("POP_UP_WARNING_TITLE"), LM::_("POP_UP_CONFIRM_CANCEL_MARCH"), LM::_("YES_BUTTON"),
        [tile, recalled, failed] {
            // Noted before the request goes out, so that a rebuild in the meantime finds the
            // recall pending. Both outcomes remove the note again.
            Game().pendingResponse->AddRecalledMarch(tile);
            // Reinforcements of the player at the tile go back through their own action;
            // everything else that offers the button is recalled as an encampment.
            if (Game().kingdom->ReinforceController->HasReinforcementsAt(tile, Game().user->serverUserId())) {
                Game().kingdom->UserActionController->Recall(tile, recalled, failed);
                return;
            }
            Requests().RequestRecallEncampmentAction(
                {.tile_id = tile},
                [tile, recalled](const RecallResponseData& answer) {
                    auto& incoming = Game().user->userData->incomingMarches;
                    // Marches heading for the recalled tile stop counting as incoming. This
                    // happens before the recall is announced, so listeners already see the shorter
                    // list.
                    incoming.EraseIf([tile](const std::string&, const base::Ref<MarchData>& march) {
                        return march->DestinationTile() == tile;
                    });
                    recalled(answer);
                },
                failed);
        },
        LM::_("NO_BUTTON"), stop, ControllerParameters::Empty()->AddBoolParameter("CanBeClosed", false));
}

void DeployedTroopsController::RemoveRowOfTile(int tileIndex) {
    for (int index = 0; list && index < list->Count(); ++index) {
        const ComponentRef row = list->GetRow(index);
        // The parameter is checked for first, because rows keyed by a timer have no tile to
        // compare. The search ends at the first match, so the shift of the indices after the
        // removal does no harm.
        if (row->HasParameter(PARAM_TILE_ID) && row->GetCustomParameter<int>(PARAM_TILE_ID) == tileIndex) {
            list->RemoveRow(row);
            return;
        }
    }
}

void DeployedTroopsController::OnStaticMarchRecall(int tileIndex) {
    RemoveRowOfTile(tileIndex);
}

// The second half of what OnTimerEnded begins. If this panel was opened over a march's popup, that
// army's return is a new march, and the way back is pointed at it. Marches of other armies, or
// without a view on the map, add nothing.
void DeployedTroopsController::OnMarchCreated(const base::Ref<MarchData>& march) {
    if (!march->Returning || popupArmyId.empty() || march->armyId != popupArmyId) {
        return;
    }
    if (const base::Ref<MarchVisualInfo> view = Game().kingdomScene->VisualObjects->TryGetMarchView(march->timerId)) {
        AddPrevBreadCrumb(PaxUINames::MARCH_POPUP,
                          ControllerParameters::Empty()
                              ->AddParameter(MarchPopupController::PARAM_MARCH_DATA, march)
                              ->AddParameter(MarchPopupController::PARAM_TRANSFORM, view->MarchTranform())
                              ->AddBoolParameter(PaxUIManager::HUD_VISIBLE, true),
                          ControllerType::Of<MarchPopupController>());
    }
}

void DeployedTroopsController::OnTimerCreated(const base::Ref<TimerCalv>& timer) {
    switch (timer->timerType()) {
        case TimerType::scout:
        case TimerType::gather:
        case TimerType::rally:
        case TimerType::return_march:
        case TimerType::march:
            RequestFill();
            return;
        default:
            // A camp's timer is not among the types listed above, so it is recognised by its
            // subtype.
            if (timer->timerSubType() == TimerSubType::encamp_static) {
                RequestFill();
            }
    }
}

void DeployedTroopsController::OnTimerEnded(const base::Ref<TimerCalv>& timer) {
    const std::string& self = Game().user->serverUserId();
    const base::Ref<AllianceData> alliance = Game().alliance->UserAlliance();
    // For a player in an alliance, timers of outsiders are ignored. Those of members still count,
    // because a joined rally runs on its leader's timer.
    if (timer->UserId() != self && alliance && alliance->IsInAlliance() &&
        !alliance->UserIsInAlliance(timer->UserId())) {
        return;
    }
    if (GetPrevBreadcrumbUIObject() == PaxUINames::MARCH_POPUP) {
        const ParametersRef previous = Parameters()->GetObject<ControllerParameters>(PARAM_PREVIOUS_PARAMETERS);
        const auto march = previous ? previous->GetObject<MarchData>(MarchPopupController::PARAM_MARCH_DATA) : nullptr;
        // The popup to go back to shows the march that has just ended. Its breadcrumb is removed,
        // as that march is over, and the army's id is kept for OnMarchCreated.
        if (march && march->timerId == timer->TimerId()) {
            popupArmyId = march->armyId;
            RemovePrevBreadcrumb();
        }
    }
    switch (timer->timerSubType()) {
        case TimerSubType::attack:
        case TimerSubType::rally_attack:
        case TimerSubType::gather_static:
        case TimerSubType::gather_outward:
        case TimerSubType::encamp_return:
        case TimerSubType::encamp_outward:
        case TimerSubType::rally_wait:
        case TimerSubType::rally_join:
        case TimerSubType::return_march:
        case TimerSubType::rally_late_wait:
        case TimerSubType::scout:
        case TimerSubType::reinforce:
        case TimerSubType::resource:
            RequestFill();
            break;
        default:
            break;
    }
}

void DeployedTroopsController::OnTimerUpdated(const base::Ref<TimerCalv>& timer) {
    if (timer->timerType() != TimerType::gather) {
        return;
    }
    // Only gathering fleets of the current list are registered. Another timer is not found, and a
    // row that has gone no longer locks; both end here.
    const base::Weak<BaseComponent>* registered = gatheringsTilesTimers.Find(timer->TimerId());
    const ComponentRef value = registered ? registered->Lock() : nullptr;
    if (!value) {
        return;
    }
    const double load = value->GetCustomParameter<double>(PARAMETER_NAME_OBJECT_1);
    // Rounded down, so the row never claims a unit not yet gathered: a load of 1001 at progress
    // 0.5 gives 500.5 and is shown as 500 of 1001.
    value->SetText(fmt::format("{0}/{1}", Formatter::LongFormatResourceAmount(std::floor(load * timer->GetProgress())),
                               Formatter::LongFormatResourceAmount(load)));
}

void DeployedTroopsController::OnEncampmentChanged(int /*tileIndex*/) {
    RequestFill();
}

void DeployedTroopsController::OnReinforcementAdded(int tileIndex, const std::string& /*userId*/) {
    const base::Ref<ArmyData> army =
        Game().kingdom->ReinforceController->GetReinforceData(tileIndex)->GetArmy(Game().user->serverUserId());
    // A fleet still on its way is not added here, since this row stands for a reinforcement that
    // has arrived.
    if (army && !army->IsMarching()) {
        AddReinforcementRow(tileIndex);
    }
}

void DeployedTroopsController::OnReinforcementArrived(int tileIndex, const std::string& userId) {
    // The sailing row and the arrived one share the same tile key, and RemoveRowOfTile cannot tell
    // them apart. The old one therefore goes before the new one is added.
    RemoveRowOfTile(tileIndex);
    OnReinforcementAdded(tileIndex, userId);
}

void DeployedTroopsController::OnReinforcementRemoved(int tileIndex, const std::string& /*userId*/) {
    RemoveRowOfTile(tileIndex);
}

}  // namespace tidecrown
