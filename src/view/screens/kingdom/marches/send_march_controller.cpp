/*
 * Lets the player pick troops and a hero for a march and sends it, either to a kingdom tile or
 * against an NPC city. For a tile, PrepareModel stores target and march type in the model, which
 * then works out the fleet's capacity; for a reinforcement the final limit comes with a reply.
 * While troops are chosen, UpdateView shows load, gathering time and sailing time from the model's
 * contexts. OnSailButton picks the command that fits the march type. The NPC attack has a simpler
 * model of its own and goes through the city fights manager.
 */
#include "view/screens/kingdom/marches/send_march_controller.h"

#include <cmath>

#include "base/numbers.h"
#include "layouts/SendMarch.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/designdata/types/building_types.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/modifiers/building_context.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/kingdom_user_action_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/map/text_utils.h"
#include "model/kingdom/marches/march_planning.h"
#include "model/kingdom/marches/units_context.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/tiles/gathering_context.h"
#include "model/network/messages/march_messages.h"
#include "model/text/formatter.h"
#include "view/city/raiders/city_fights_manager.h"
#include "view/kingdom/npc/npc_visual_data.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_SendMarch;

constexpr const char* TROOPS_INFO_UNIT = "Unit";
constexpr const char* TROOPS_INFO_CONTEXT = "Context";

// The contexts look values up by name, so the enumerator's own name serves as the key. Renaming an
// enumerator would change the key.
std::string Attribute(BuildingsOtherAtrributes attribute) {
    return std::string(base::EnumName(attribute));
}

KingdomMapController& Map() {
    return *Game().kingdom->MapController;
}

bool IsGathering(MarchType type) {
    return type == MarchType::GATHER_OUTWARD || type == MarchType::GATHER_STATIC || type == MarchType::GATHER_RETURN;
}

}  // namespace

// The model creates the gathering context and must also call Destroy on it, which its destructor
// does.
SendMarchModel::SendMarchModel() : gatheringContext(base::Make<GatheringContext>(true, true)) {}

SendMarchModel::~SendMarchModel() {
    gatheringContext->Destroy();
}

// Has to run before SetMaxCapacity, GetGatherLoad and CreateMarchRequestData, which read what it
// stores. The kind of the destination is a snapshot: it keeps the value from this moment even if
// the map changes later.
void SendMarchModel::SetTileData(int index, MarchType type, std::optional<std::string> rally) {
    tileIndex = index;
    marchType = type;
    rallyid = std::move(rally);
    tileData = Map().GetTileData(index);
    destinationType = tileData ? tileData->elementType : MapElementType::NONE;
}

// Starts from the town hall's capacity at its current level, with a separate property for NPC
// targets, and lowers it by what the march type demands. With 5000 from the town hall and 3000
// left in a rally, a joining fleet may have 3000.
void SendMarchModel::SetMaxCapacity() {
    const base::Ref<BuildingData> townHall = Design().buildingData->GetBuildingData(BuildingId::BLDTOWNHALL);
    buildingContext->SetGeneralStatus();
    buildingContext->SetBuilding(townHall, townHall->GetLevel(Game().buildings->GetTownHallLevel()));
    const bool toNpc = destinationType == MapElementType::NPC;
    int capacity = base::ToInt(buildingContext->GetFinalValue(Attribute(
        toNpc ? BuildingsOtherAtrributes::PROP_NPC_FLEET_CAPACITY : BuildingsOtherAtrributes::MARCHCAPACITY)));
    switch (marchType) {
        case MarchType::REINFORCE: {
            const int townHallCapacity = capacity;
            const int tile = tileIndex;
            // The free room at the target is not known locally and has to be asked for. Tile and
            // town hall capacity are captured by value, so the reply works with the figures of the
            // moment of asking.
            Game().kingdom->UserActionController->CanReinforceTarget(
                tile, Guarded([this, townHallCapacity, tile](int occupied, int most) {
                    const base::Ref<ReinforceData> room = Game().kingdom->ReinforceController->GetReinforceData(tile);
                    room->occupiedCapacity = occupied;
                    room->maxCapacity = most;
                    // The limit is the smaller of the player's own capacity and the room left, and
                    // not below 0. With 5000 of one's own, 20000 at most and 18000 occupied, it is
                    // 2000; with 21000 occupied the difference is -1000 and the limit becomes 0.
                    maxCapacity = std::max(std::min(townHallCapacity, most - occupied), 0);
                    onCapacityChanged.Raise();
                }),
                Guarded([this](int) {
                    // A refusal leaves no capacity, and listeners are told just as after a
                    // positive reply.
                    maxCapacity = 0;
                    onCapacityChanged.Raise();
                }));
            break;
        }
        case MarchType::RALLY_JOIN:
            // Without a rally id, or when the rally can no longer be found, the town hall's
            // capacity stands.
            if (const base::Ref<RallyData> rally =
                    rallyid ? Game().kingdom->RallyController->GetRallyById(*rallyid) : nullptr) {
                capacity = std::min(capacity, rally->GetAvailableCapacity());
            }
            break;
        case MarchType::RALLY_ATTACK:
            if (const auto hall = Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDHALLOFWAR)) {
                const base::Ref<BuildingData> data = Design().buildingData->GetBuildingData(BuildingId::BLDHALLOFWAR);
                // This rebinds the shared building context from the town hall to the hall of war,
                // so the town hall's value has to be read before. Without a hall of war, that
                // value is the limit.
                buildingContext->SetBuilding(data, data->GetLevel(hall->level));
                capacity = std::min(capacity, base::ToInt(buildingContext->GetFinalValue(
                                                  Attribute(toNpc ? BuildingsOtherAtrributes::PROP_NPC_RALLY_CAPACITY
                                                                  : BuildingsOtherAtrributes::WAR_CAPACITY))));
            }
            break;
        default:
            break;
    }
    // For a reinforcement this is the town hall's figure, which holds until a later reply replaces
    // it.
    maxCapacity = capacity;
}

// The context is pointed at the spot on every call, so the speed belongs to the spot passed in and
// not to an earlier one.
double SendMarchModel::GatheringSpeed(const base::Ref<GatherData>& spot) const {
    gatheringContext->SetGeneralStatus(spot);
    return gatheringContext->GetFinalValue(GatheringContext::gathering_speed);
}

int SendMarchModel::GatherableAmount() const {
    const base::Ref<GatherData> spot = Map().GetTileData<GatherData>(tileIndex);
    // A spot without its design row has no load value, and one without a speed would be gathered for ever: the
    // fleet can carry nothing of either.
    const double loadValue = spot ? spot->GetLoadValue() : 0;
    // The order of the tests matters: a missing spot has the load value 0 and returns before
    // GatheringSpeed would get a null spot.
    if (loadValue <= 0 || GatheringSpeed(spot) <= 0) {
        return 0;
    }
    // What the fleet can carry is rounded down to whole units and capped by what the spot holds. A
    // capacity of 1000 at a load value of 3 gives 333; if the spot has 200 left, the result is
    // 200.
    return std::min(spot->amount, base::ToInt(std::floor(GetLoadCapacity() / loadValue)));
}

// The number shown as the load. For a village it is the full load capacity, an upper bound that
// does not look at what the village owns.
double SendMarchModel::GetGatherLoad() const {
    switch (destinationType) {
        case MapElementType::VILLAGE:
            // The map is asked again because the village may have left the tile since SetTileData;
            // the load is then 0.
            return Map().GetMapElementType(tileIndex) == MapElementType::VILLAGE ? GetLoadCapacity() : 0;
        case MapElementType::GATHERING:
            return GatherableAmount();
        default:
            return 0;
    }
}

double SendMarchModel::GetGatherTime() const {
    const int amount = GatherableAmount();
    // A positive amount implies that the spot exists and its speed is above 0, so the division is
    // sound. An amount of 300 at a speed of 2 gives 150.
    return amount > 0 ? amount / GatheringSpeed(Map().GetTileData<GatherData>(tileIndex)) : 0;
}

// Stops a gathering march that would bring back nothing, such as a capacity of 2 at a load value
// of 3, which rounds down to 0. Other march types are not held back by their load.
bool SendMarchModel::CanEnableSailing() const {
    if (!IsGathering(marchType)) {
        return true;
    }
    return GetGatherLoad() > 0;
}

MarchRequestData SendMarchModel::CreateMarchRequestData() const {
    return {.dest_tile_id = tileIndex,
            .troops = selectedTroops,
            .with_hero = heroInMarch,
            .dest_kingdom_id = Game().user->KingdomId()};
}

base::Ref<SendUnitsModel> SendMarchController::CreateModel() {
    return base::Make<SendMarchModel>();
}

// The cast relies on CreateModel, which makes a SendMarchModel; a change of the type there has to
// be matched here.
SendMarchModel& SendMarchController::Model() const {
    return static_cast<SendMarchModel&>(SendUnitsController::Model());
}

// The rally id is optional, while the tile index and the march type are read unconditionally, so
// whoever opens this panel has to pass both.
void SendMarchController::PrepareModel() {
    SendUnitsController::PrepareModel();
    const ParametersRef& bag = Parameters();
    std::optional<std::string> rally;
    if (bag->HasString(PARAM_RALLY_ID)) {
        rally = bag->GetString(PARAM_RALLY_ID);
    }
    const MarchType type = bag->GetObject<MarchType>(PARAM_TILE_TYPE).value();
    Model().SetTileData(bag->GetInteger(PARAM_TILE_DATA), type, std::move(rally));
    // Subscribed before SetMaxCapacity, so that the reply to a reinforcement request finds its
    // listener.
    Model().onCapacityChanged.Add(this, &SendMarchController::OnCapacityChanged);
    Model().SetMaxCapacity();
}

void SendMarchController::InitObjects() {
    SendUnitsController::InitObjects();
    SetTitleForTarget(TextUtils::GetTileFormatedName(Model().tileIndex));
    Model().gatheringContext->contextModifiedEvent.Add(this, &SendMarchController::UpdateView);
    Model().buildingContext->contextModifiedEvent.Add(this, &SendMarchController::UpdateView);
    Game().kingdom->RallyController->OnRallyStatusUpdate.Add(this, &SendMarchController::OnRallyUpdates);
}

// The handlers on the model's objects can be removed only if there is a model; the one on the
// rally controller is removed in either case.
void SendMarchController::Destroy() {
    SendUnitsController::Destroy();
    if (model) {
        Model().gatheringContext->contextModifiedEvent.Remove(this, &SendMarchController::UpdateView);
        Model().buildingContext->contextModifiedEvent.Remove(this, &SendMarchController::UpdateView);
        Model().onCapacityChanged.Remove(this, &SendMarchController::OnCapacityChanged);
    }
    Game().kingdom->RallyController->OnRallyStatusUpdate.Remove(this, &SendMarchController::OnRallyUpdates);
}

// Chooses which of the two detail boxes suit the march. Gathering keeps both, an attack on a
// village keeps the load without a gathering time, and the remaining types show neither.
void SendMarchController::InitCollectDetails() {
    const ComponentRef gatherContainer = Find(Layout::PATH_GATHER_TIMER_CONTAINER);
    const ComponentRef loadContainer = Find(Layout::PATH_LOAD_TEXT_CONTAINER);
    switch (Model().marchType) {
        case MarchType::ATTACK:
            gatherContainer->Hide();
            loadContainer->SetVisible(Model().GetDestinationTileType() == MapElementType::VILLAGE);
            gatherCount->SetText("0")->SetTextColor(Colors::RED);
            break;
        case MarchType::GATHER_OUTWARD:
            gatherCount->SetText("0")->SetTextColor(Colors::RED);
            gatherTimer->SetText(LM::_("Gather") + ": " + Formatter::FormatTimeForTask(0.0));
            break;
        default:
            gatherContainer->Hide();
            loadContainer->Hide();
            break;
    }
}

// Runs again whenever the gathering or the building context changes. The texts are written even
// for march types whose boxes InitCollectDetails has hidden.
void SendMarchController::UpdateView() {
    SendUnitsController::UpdateView();
    const double load = Model().GetGatherLoad();
    // Red warns of a fleet that would carry less than one unit. With no troops chosen a load of 0
    // is expected, so the plain colour is used.
    const bool short_ = load < 1 && !Model().selectedTroops.empty();
    gatherCount->SetText(Formatter::FormatNumberWithSeparators(load))
        ->SetTextColor(short_ ? Colors::RED : Colors::PaxINACTIVEFONT);
    gatherTimer->SetText(LM::_("Gather") + ": " + Formatter::FormatTimeForTask(Model().GetGatherTime()));
    SetTroopsTime();
}

// An empty selection shows a time of 0 without calling GetMarchingTime. Otherwise the time runs
// from the player's own tile to the target, under the modifiers held in the units context.
void SendMarchController::SetTroopsTime() {
    double time = 0;
    if (!Model().selectedTroops.empty()) {
        const MapInfo& grid = Map().mapInfo;
        time = MarchPlanning::GetMarchingTime(Model().selectedTroops, grid.GetRowCol(Game().user->tileIndex()),
                                              grid.GetRowCol(Model().tileIndex), *Model().unitsContext);
    }
    troopsTimer->SetText(LM::_("Sail") + ": " + Formatter::FormatTimeForTask(time));
}

// Returns the key of the reason why the hero cannot sail, or an empty string if he can.
// Reinforcing and joining a rally rule him out even when he is in the city, so the type is tested
// first.
std::string SendMarchController::DisplayHero() const {
    switch (Model().marchType) {
        case MarchType::REINFORCE:
            return "HeroUnavailable1";
        case MarchType::RALLY_JOIN:
            return "HeroUnavailable2";
        default:
            return Game().heroes->IsHeroInCity() ? std::string() : "HeroUnavailable3";
    }
}

void SendMarchController::OnQuickSelectButton() {
    SendUnitsController::OnQuickSelectButton();
    const MarchType type = Model().marchType;
    // Quick select ticks the hero under the same conditions under which DisplayHero gives no
    // reason against him; the two must be changed together.
    OnCheckBox(Game().heroes->IsHeroInCity() && type != MarchType::RALLY_JOIN && type != MarchType::REINFORCE);
}

void SendMarchController::OnSliderChange(const base::Ref<SliderComponent>& slider, float value) {
    SendUnitsController::OnSliderChange(slider, value);
}

// Has to reflect the current selection, since the marching time is computed from this context. GLO
// applies in both cases, and LOC is added when the hero sails with the march.
void SendMarchController::UpdateUnitsContext() {
    SendMarchModel& march = Model();
    const HeroContext hero = march.heroInMarch ? HeroContext::LOC | HeroContext::GLO : HeroContext::GLO;
    march.unitsContext->SetMarchingContext(march.marchType, Map().GetTileData(march.tileIndex),
                                           !march.selectedTroops.empty(), hero, Game().user->IsInAlliance());
}

void SendMarchController::OnTroopIcon(const base::Ref<ButtonComponent>& icon) {
    UI().ShowPopUp(PaxUINames::TROOPS_INFO_POPUP,
                   ControllerParameters::Empty()
                       ->AddParameter(TROOPS_INFO_UNIT, icon->GetCustomParameter<UnitData>(PARAMETER_NAME_OBJECT_1))
                       ->AddParameter(TROOPS_INFO_CONTEXT, Model().unitsContext));
}

// Success handler for new rallies and ordinary marches, the commands that may take the hero along.
// Reinforcing and joining just close the panel on success.
void SendMarchController::OnSent() {
    if (Model().heroInMarch) {
        Game().heroes->HeroLeftCity();
    }
    UI().Close();
}

// The button shows loading until the reply comes. On success the panel closes; on failure the
// loading has to be stopped, or the button would stay in that state.
void SendMarchController::OnSailButton(const base::Ref<ButtonComponent>& button) {
    SendMarchModel& march = Model();
    const MarchRequestData request = march.CreateMarchRequestData();
    const MapElementType destination = march.destinationType;
    button->StartLoading();
    const auto stop = Guarded([this](int) { sailButton->StopLoading(); });
    KingdomUserActionManager& commands = *Game().kingdom->UserActionController;
    switch (march.marchType) {
        case MarchType::REINFORCE:
            // Refusals have a handler of their own here, because a full target leads to a further
            // question instead of merely freeing the button.
            commands.SendReinforce(
                request, march.marchType, destination, [] { UI().Close(); },
                Guarded([this](int code) { OnReinforceRefused(code); }));
            break;
        case MarchType::RALLY_ATTACK:
            commands.CreateRally(request, destination, Parameters()->GetInteger(PARAM_INDEX),
                                 Guarded([this] { OnSent(); }), stop);
            break;
        case MarchType::RALLY_JOIN:
            commands.JoinRally(request, march.rallyid.value_or(std::string()), destination, [] { UI().Close(); }, stop);
            break;
        default:
            commands.SendMarch(request, march.marchType, destination, Guarded([this] { OnSent(); }), stop);
            break;
    }
}

// The button is freed whatever the code is; only the exceeded capacity is followed up.
void SendMarchController::OnReinforceRefused(int code) {
    sailButton->StopLoading();
    if (code == EMBASSY_CAPACITY_EXCEEDED) {
        CheckEmbassy();
    }
}

// Asks for the target's figures again, as the ones the panel was opened with are out of date once
// the command has been refused for lack of room. The player then chooses between a smaller fleet
// and giving up.
void SendMarchController::CheckEmbassy() {
    const int tile = Model().tileIndex;
    Game().kingdom->UserActionController->CanReinforceTarget(
        tile,
        [tile](int occupied, int most) {
            const base::Ref<ReinforceData> room = Game().kingdom->ReinforceController->GetReinforceData(tile);
            room->occupiedCapacity = occupied;
            room->maxCapacity = most;
            UI().ShowChoice(
                LM::_("POP_UP_UNABLE_REINFORCE_TITLE"),
                LM::_("POP_UP_ALLY_BASE_ALMOST_FULL_CONTENT", {{"{Number1}", occupied}, {"{Number2}", most}}),
                LM::_("Reinforce"),
                [tile] {
                    // Opens the panel anew for the same tile instead of adjusting this one, so
                    // PrepareModel and SetMaxCapacity run again with the new figures.
                    UI().ShowPanel(PaxUINames::SEND_MARCH, ControllerParameters::Empty()
                                                               ->AddParameter(PARAM_TILE_DATA, tile)
                                                               ->AddParameter(PARAM_TILE_TYPE, MarchType::REINFORCE));
                },
                LM::_("CANCEL"), [] { UI().Close(); });
        },
        Guarded([this](int) { sailButton->StopLoading(); }));
}

// Reacts to the rally this fleet wants to join, once it no longer waits for fleets. Marches
// without a rally id and updates about other rallies are ignored.
void SendMarchController::OnRallyUpdates(const base::Ref<RallyData>& rally) {
    if (!Model().rallyid || *Model().rallyid != rally->rally_id || rally->Waiting()) {
        return;
    }
    const RallyData::State state = rally->CurrentState();
    const bool over = state == RallyData::State::Canceled || state == RallyData::State::Ended;
    // The panel of a finished rally is taken out of the way back, so that leaving this screen does
    // not lead to it. A rally that has merely set sail keeps its panel.
    if (over && GetPrevBreadcrumbUIObject() == PaxUINames::ATTACK_RALLY_PANEL) {
        RemovePrevBreadcrumb();
    }
    const char* text = over ? "POP_UP_RALLY_NOT_ACTIVE_CONTENT" : "POP_UP_ALLIANCE_FLEET_LEFT_CONTENT";
    // Replacing the button's handler keeps a join request from being sent; a press now explains
    // the reason. Clearing first also means that a later update, say from sailed to ended, swaps
    // the message instead of adding a second one.
    sailButton->ClearButtonEvents();
    sailButton->SubscribeOnPressEvent(
        this, [text] { PaxUIManager::ShowLocalizedMessage("POP_UP_UNABLE_JOIN_RALLY_TITLE", text); });
}

// Uses the NPC fleet capacity without further limits: there is no rally, no reinforced target and
// no reply to wait for.
void SendCityAttackModel::SetMaxCapacity() {
    const base::Ref<BuildingData> townHall = Design().buildingData->GetBuildingData(BuildingId::BLDTOWNHALL);
    buildingContext->SetGeneralStatus();
    buildingContext->SetBuilding(townHall, townHall->GetLevel(Game().buildings->GetTownHallLevel()));
    maxCapacity =
        base::ToInt(buildingContext->GetFinalValue(Attribute(BuildingsOtherAtrributes::PROP_NPC_FLEET_CAPACITY)));
}

// The capacity depends on the town hall alone and not on a target, so it can be set as soon as the
// model exists.
base::Ref<SendUnitsModel> SendCityAttackController::CreateModel() {
    auto attack = base::Make<SendCityAttackModel>();
    attack->SetMaxCapacity();
    attack->UseTraps = true;
    return attack;
}

void SendCityAttackController::InitObjects() {
    _point = Parameters()->GetObject<NPCCityPointInfo>(PARAM_NPC_DATA).value();
    SendUnitsController::InitObjects();
    // An attack on an NPC city has no load, gathering time or sailing time to show, so the three
    // boxes are hidden after the base class has set up the panel.
    Find(Layout::PATH_LOAD_TEXT_CONTAINER)->Hide();
    Find(Layout::PATH_GATHER_TIMER_CONTAINER)->Hide();
    Find(Layout::PATH_MARCH_TIMER_CONTAINER)->Hide();
    sailButton->SetText("Attack");
    // If the city disappears while troops are being chosen, there is nothing left to attack and
    // the panel goes back to the previous one.
    Game().cityFights->OnNPCCityRemoved.Add(this, &SendCityAttackController::PreviousPanel);
    SetTitleForTarget(NPCVisualData::GetNPCName(_point.type, _point.level, true));
}

void SendCityAttackController::Destroy() {
    SendUnitsController::Destroy();
    Game().cityFights->OnNPCCityRemoved.Remove(this, &SendCityAttackController::PreviousPanel);
}

// The attack goes to the city fights manager with the slot id of the city, not to the kingdom
// commands that take a destination tile.
void SendCityAttackController::OnSailButton(const base::Ref<ButtonComponent>& button) {
    button->StartLoading();
    const TroopTable troops = Model().selectedTroops;
    const bool withHero = Model().heroInMarch;
    PreviousPanel();
    Game().cityFights->AttackNPC(_point.slot_id, troops, withHero);
}

}  // namespace tidecrown
