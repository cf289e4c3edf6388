/*
 * Shows a raider with its rewards, troops and equipment in three tabs, and starts the solo attack
 * or the rally against it. The base controller fills in what is common, while the map and city
 * variants decide where the data comes from (LoadInfo) and what the buttons do (SetAttackButtons).
 * PrepareModel loads the raider and notes the outcome in _known; InitObjects builds the body only
 * if that succeeded, and otherwise closes the popup. The model resolves a code and level into
 * NpcInfo, from which costs, army, rewards and gear are derived.
 */
#include "view/screens/kingdom/popups/npc_popup_controller.h"

#include "base/text.h"
#include "layouts/NpcPopup.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/chests_data.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/map_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/energy_manager.h"
#include "model/economy/resources/rss.h"
#include "model/economy/rewards/rewards_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/kingdom_user_action_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/tiles/kingdom_npcs_controller.h"
#include "model/kingdom/tiles/npc_data.h"
#include "model/network/messages/alliance_data.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/text/formatter.h"
#include "view/city/raiders/city_fights_manager.h"
#include "view/kingdom/npc/npc_visual_data.h"
#include "view/screens/alliance/attack_rally_panel_controller.h"
#include "view/screens/heroes/hero_panel_controller.h"
#include "view/screens/heroes/items/item_component.h"
#include "view/screens/heroes/items/price_component.h"
#include "view/screens/hud/hud_controller.h"
#include "view/screens/kingdom/marches/send_march_controller.h"
#include "view/screens/kingdom/marches/start_rally_popup_controller.h"
#include "view/ui/components/display/figure.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_NpcPopup;

constexpr const char* SHARE_CONTROLLER = "ShareReportsAndLocationPanel";
// OnTab compares these with the ID of the selected tab, so the spelling has to match the layout's,
// double s included.
constexpr const char* TAB_REWARDS = "Rewards";
constexpr const char* TAB_TROOPS = "Troopss";
constexpr const char* TAB_EQUIPMENT = "Equipment";

// Taps on these parts get an empty handler, since the background and the hero area behind them
// close the popup when tapped.
constexpr std::array ROOT_ELEMENTS = {
    Layout::PATH_REWARDS_TAB_CONTENT,
    Layout::PATH_TROOPS_TAB_CONTENT,
    Layout::PATH_EQUIPMENT_TAB_CONTENT,
    Layout::PATH_BOOKMARK_5_ELEMENTS,
    Layout::PATH_PRICE,
    Layout::PATH_TWO_BUTTONS_CONTAINER,
    Layout::PATH_ROOT_NPCPOPUPCONTAINER_REWARDSTABCONTENT_MESSAGEPOPUPTITLE,
    Layout::PATH_BOTTOM_CONTAINER,
};

float BottomBarHeight() {
    const auto hud = UI().HUDController().As<HUDController>();
    return hud ? hud->BottomBarHeight() : 0;
}

void NotEnoughEnergy() {
    PaxUIManager::ShowMessage({}, NPCPopupController::NOT_ENOUGH_ENERGY);
}

}  // namespace

void NPCEnergyModel::UpdateCost(int cost) {
    value = cost;
    SetPriceDelegate(RSS::RESOURCE6, cost);
}

NPCPopupModel::NPCPopupModel()
    : attackEnergyModel(base::Make<NPCEnergyModel>()), rallyEnergyModel(base::Make<NPCEnergyModel>()) {}

bool NPCPopupModel::SetInfo(int tileIndex) {
    NpcData = Game().kingdom->MapController->GetTileData(tileIndex, MapElementType::NPC).As<NPCData>();
    return NpcData && SetInfo(NpcData->code, NpcData->level);
}

// Resolves the design data, and is enough alone for a city raider, whose NpcData stays null. When
// code and level match nothing, NpcInfo is null and the costs and items stay as they were. Callers
// must then keep away from the getters, which read NpcInfo unchecked.
bool NPCPopupModel::SetInfo(const std::string& code, int level) {
    NpcInfo = Design().npcData->GetNPCData(code, level);
    if (!NpcInfo) {
        return false;
    }
    attackEnergyModel->UpdateCost(NpcInfo->solo_cost);
    rallyEnergyModel->UpdateCost(NpcInfo->rally_leader_cost);
    ParseNPCItems();
    return true;
}

// Of the parsed items only those that are a HeroItemLevel are kept. The list is cleared first, so
// a second SetInfo does not add to the gear of the raider before.
void NPCPopupModel::ParseNPCItems() {
    NPCItems.clear();
    Game().rewards->ParseRewards(NpcInfo->equipment_json, [this](const base::Ref<BaseItem>& item) {
        if (const auto gear = item.As<HeroItemLevel>()) {
            NPCItems.push_back(gear);
        }
    });
}

base::OrderedMap<std::string, int> NPCPopupModel::GetNPCArmy() const {
    return NpcInfo->troops_json;
}

std::vector<std::string> NPCPopupModel::GetNPCRewards() const {
    const std::vector<std::string>* rewards = Design().chestsData->GetPossibleRewards(NpcInfo->chest_id);
    return rewards ? *rewards : std::vector<std::string>();
}

std::string NPCPopupModel::NPCName() const {
    return NPCVisualData::GetNPCName(NpcInfo->code, NpcInfo->level, false);
}

void NPCPopupController::Show(const TileResponseData<NPCItem>& data, int tileIndex) {
    UI().ShowPopUp(PaxUINames::NPC_POPUP, ControllerType::Of<NPCMapPopupController>(),
                   ControllerParameters::Empty()
                       ->AddParameter(PARAM_DATA, data)
                       ->AddParameter(PARAM_TILE_INDEX, tileIndex)
                       ->AddBoolParameter(PaxUIManager::HUD_VISIBLE, false));
}

void NPCPopupController::Show(const NPCCityPointInfo& point) {
    UI().ShowPopUp(PaxUINames::NPC_POPUP, ControllerType::Of<NPCCityPopupController>(),
                   ControllerParameters::Empty()
                       ->AddParameter(NPC_CITY_DATA, point)
                       ->AddBoolParameter(PaxUIManager::HUD_VISIBLE, false));
}

bool NPCPopupController::IsOpen() const {
    return std::ranges::any_of(UI().CurrentPopUps(),
                               [this](const base::Ref<BaseController>& popup) { return popup == this; });
}

// Finds this popup by identity and hides it at its position. Once it is off the list the call does
// nothing, so button, panel and removal events may all ask for it. Show hid the HUD, and it
// returns only when no other UI is left open.
void NPCPopupController::Close() {
    const auto& popups = UI().CurrentPopUps();
    for (size_t index = 0; index < popups.size(); ++index) {
        if (popups[index] == this) {
            UI().HidePopupAt(static_cast<int>(index));
            if (!UI().IsUIOpen()) {
                UI().SetHUDVisible(true);
            }
            return;
        }
    }
}

void NPCPopupController::OnButtonClose() {
    Close();
}

void NPCPopupController::OnPanelOpened(const ControllerType& /*type*/, const std::string& name,
                                       const ParametersRef& /*parameters*/) {
    if (name != PaxUINames::H_U_D) {
        Close();
    }
}

// LoadInfo is virtual and works on model, so model has to be set first. Its result waits in _known
// for InitObjects. The subscriptions are made whether or not the raider is found, and Destroy
// undoes them.
void NPCPopupController::PrepareModel() {
    BasePopUpController::PrepareModel();
    model = GetModel<NPCPopupModel>();
    energyValue = Find(Layout::PATH_QUEUED_TEXT);
    energyValue->SetText(std::to_string(Game().energy->EnergyCurrentValue()));
    Game().energy->OnEnergyUpdate.Add(this, &NPCPopupController::UpdateEnergy);
    UI().OnPanelOpened.Add(this, &NPCPopupController::OnPanelOpened);
    _known = LoadInfo();
}

void NPCPopupController::InitObjects() {
    BasePopUpController::InitObjects();
    const ComponentRef root = RootComponent();
    const ComponentRef background = Find(Layout::PATH_BG_CONTAINER);
    background->SubscribeToClick(this, &NPCPopupController::OnButtonClose);
    // The background is kept shorter than the root by the height of the bottom bar: a root of 1080
    // and a bar of 120 give 960. Taps on the strip left over are not caught by the root, which
    // stops being a raycast target below.
    background->GetRect().SetSizeDelta({root->GetRect().Width(), root->GetRect().Height() - BottomBarHeight()});
    Find(Layout::PATH_HERO_CONTAINER)->SubscribeToClick(this, &NPCPopupController::OnButtonClose);
    root->SetTransparency(0);
    root->SetRaycastTarget(false);
    equipment = Find(Layout::PATH_ROOT_NPCPOPUPCONTAINER_EQUIPMENTTABCONTENT_EQUIPMENT);
    // The part of customData before the first underscore names the kind of gear, and slots of one
    // kind collect under it in layout order. Two slots marked ring_1 and ring_2, for example,
    // would both go under ring, and SetItems would fill them in that order.
    for (const ComponentRef& slot : equipment->Children()) {
        const std::vector<std::string> parts = base::Split(slot->Symbol().customData, "_");
        slotsUI[parts.front()].push_back(slot->ID());
    }
    if (!_known) {
        // The map or the design data has lost the raider: there is nothing to show.
        Close();
        // This ends only the base part. The derived InitObjects carry on after it, which is why
        // they test _known too: rallyCost and attackCost have not been looked up.
        return;
    }
    InitPopupData();
}

void NPCPopupController::InitPopupData() {
    Find(Layout::PATH_POPUP_NAME)->SetText(model->NPCName());
    for (const char* path : ROOT_ELEMENTS) {
        Find(path)->SubscribeToClick(this, &NPCPopupController::OnDoNothingTap);
    }
    Find(Layout::PATH_N_P_C_POPUP_CONTAINER)->SubscribeToClick(this, &NPCPopupController::OnDoNothingTap);
    shareLocationButton = Find<ButtonComponent>(Layout::PATH_SHARE_ICON);
    shareLocationButton->SubscribeOnPressEvent(this, &NPCPopupController::OnShareLocationButtonPressed);
    Find(Layout::PATH_PIN_ICON)->Hide();

    rewardsTab = Find(Layout::PATH_REWARDS_TAB_CONTENT);
    troopsTab = Find(Layout::PATH_TROOPS_TAB_CONTENT);
    equipmentTab = Find(Layout::PATH_EQUIPMENT_TAB_CONTENT);
    Find(Layout::PATH_ROOT_NPCPOPUPCONTAINER_REWARDSTABCONTENT_MESSAGEPOPUPTITLE_POPUPNAME)
        ->SetText(LM::_("POP_UP_POTENTIAL_REWARDS_TITLE"));
    Find(Layout::PATH_REWARDS)->SetText(LM::_("CellTitleRewards"));
    Find(Layout::PATH_TROOPSS)->SetText(LM::_("REPORT_TROOPS_NO_DOTS"));
    Find(Layout::PATH_EQUIPMENT)->SetText(LM::_("EQ_EQUIPMENT"));
    Find(Layout::PATH_EQUIPMENT_TITLE)->SetText(LM::_("EQ_EQUIPMENT"));
    Find(Layout::PATH_RALLY_BUTTON)->SetText(LM::_("UIButtonRally"));
    Find(Layout::PATH_ATTACK_BUTTON)->SetText(LM::_("UIButtonAttack"));

    const auto tabs = Find<TabGroupComponent>(Layout::PATH_BOOKMARK_5_ELEMENTS);
    // The rewards tab is selected before the handler is subscribed, so OnTab is called by hand to
    // bring the three panes into line with it.
    tabs->SetSelected(Find<ButtonComponent>(Layout::PATH_REWARDS));
    tabs->SubscribeOnSelectionChangedEvent(this, &NPCPopupController::OnTab);
    OnTab(Find<ButtonComponent>(Layout::PATH_REWARDS));

    const auto troops = Find<ListComponent>(Layout::PATH_TABLE_LIST);
    int total = 0;
    for (const auto& [code, count] : model->GetNPCArmy()) {
        const ComponentRef row = troops->AddRow();
        // A code without unit data is shown as it stands, so its row still appears and the rows
        // add up to the total.
        const base::Ref<UnitData> unit = Design().unitsData->GetUnitData(code);
        row->Find("Column1")->SetText(unit ? unit->GetLocalizedName() : code);
        row->Find("Column2")->SetText(Formatter::FormatNumberWithSeparators(count));
        total += count;
    }
    Find(Layout::PATH_TOTAL_NUMBER)->SetText(Formatter::FormatNumberWithSeparators(total));

    const auto rewards = Find<GridComponent>(Layout::PATH_REWARDS_LIST);
    Game().rewards->ParseRewards(model->GetNPCRewards(), [&rewards](const base::Ref<BaseItem>& item) {
        if (item->SpriteIcon()) {
            rewards->AddChild().As<ItemComponent>()->InitItem(item);
        }
    });
    rewards->RebuildLayout();

    SetAttackButtons();
    rallyCost = Find<PriceComponent>(Layout::PATH_RESOURCE6);
    attackCost = Find<PriceComponent>(Layout::PATH_RESOURCE_RIGHT_NUMBER);
    SetCharacterUI();
    SetItems();
}

void NPCPopupController::OnTab(const base::Ref<ButtonComponent>& tab) {
    const std::string& name = tab->ID();
    // Any other ID returns early; without this check all three comparisons would be false and the
    // popup would lose its body.
    if (name != TAB_REWARDS && name != TAB_TROOPS && name != TAB_EQUIPMENT) {
        return;
    }
    rewardsTab->SetVisible(name == TAB_REWARDS);
    troopsTab->SetVisible(name == TAB_TROOPS);
    equipmentTab->SetVisible(name == TAB_EQUIPMENT);
}

// The holder shows either the figure or a picture, not both, so the picture is cleared before the
// figure is placed. A raider with neither figure nor hero data leaves the holder with a null
// image.
void NPCPopupController::SetCharacterUI() {
    const ComponentRef holder = Find(Layout::PATH_HERO);
    const base::Ref<engine::Node> figure = NPCVisualData::GetHeroUIVisualObject(model->NpcInfo->code);
    if (!figure) {
        // Without a figure the raider's face stands in its place.
        const base::Ref<HeroData> hero = Design().heroesData->GetHeroData(model->NpcInfo->code);
        holder->SetImage(hero ? hero->GetIcon() : nullptr);
        return;
    }
    holder->SetImage(nullptr);
    const engine::Vec2 scale = HeroPanelController::CHARACTER_SCALE;
    character = PlaceFigure(figure, holder->GetNode(), {scale.x, scale.y, 1});
}

// Deals the gear out to the slots of its kind in order, with used counting how many of each kind
// are taken. If a kind has two slots, its first item goes to index 0 and its second to index 1; a
// third finds next at 2, equal to the size, and is skipped. Gear of a kind with no slot, or with
// no HeroItem behind it, is skipped as well.
void NPCPopupController::SetItems() {
    base::OrderedMap<std::string, size_t> used;
    for (const base::Ref<HeroItemLevel>& item : model->NPCItems) {
        const auto gear = item->baseItem.Lock().As<HeroItem>();
        if (!gear) {
            continue;
        }
        const std::vector<std::string>* slots = slotsUI.Find(gear->slot);
        size_t& next = used[gear->slot];
        if (!slots || next >= slots->size()) {
            continue;
        }
        const ComponentRef slot = equipment->GetChild((*slots)[next++]);
        slot->Find("RarityBg")->SetImage(Sprites::GetBackgroundForRarity(item->rarity));
        slot->Find("ItemIcon")->SetImage(gear->SpriteIcon());
    }
}

void NPCPopupController::UpdateEnergy(float energy) {
    if (energyValue) {
        energyValue->SetText(base::ToText(energy));
    }
}

void NPCPopupController::OnShareLocationButtonPressed() {
    // A city raider has no NpcData and so no tile to share.
    if (!model->NpcData) {
        return;
    }
    UI().ShowPopUp(PaxUINames::SHARE_REPORTS_AND_LOCATION, ControllerType(SHARE_CONTROLLER),
                   ControllerParameters::Empty()->AddParameter(PARAM_TILE_INDEX, model->NpcData->TileIndex()), true);
}

void NPCPopupController::Destroy() {
    UI().OnPanelOpened.Remove(this, &NPCPopupController::OnPanelOpened);
    // The button is still null if the raider was not known, because InitPopupData never ran.
    if (shareLocationButton) {
        shareLocationButton->UnSubscribeOnPressEvent(this, &NPCPopupController::OnShareLocationButtonPressed);
    }
    Game().energy->OnEnergyUpdate.Remove(this, &NPCPopupController::UpdateEnergy);
    BasePopUpController::Destroy();
}

bool NPCMapPopupController::LoadInfo() {
    return model->SetInfo(Parameters()->GetInteger(PARAM_TILE_INDEX));
}

void NPCMapPopupController::PrepareModel() {
    NPCPopupController::PrepareModel();
}

void NPCMapPopupController::InitObjects() {
    // These two have to be set before the base call: for a known raider it runs InitPopupData,
    // which calls this class's SetAttackButtons, and that uses both the tile and the rally button.
    _maptileId = Parameters()->GetInteger(PARAM_TILE_INDEX);
    _buttonRally = Find<ButtonComponent>(Layout::PATH_RALLY_BUTTON);
    NPCPopupController::InitObjects();
    if (!_known) {
        return;
    }
    rallyCost->Init(model->rallyEnergyModel.Get());
    attackCost->Init(model->attackEnergyModel.Get());
    rallyCost->UnsubscribeShowRess();
    attackCost->UnsubscribeShowRess();
    Game().kingdom->NPCsController->OnNPCRemoved.Add(this, &NPCMapPopupController::OnNPCRemoved);
    Game().kingdom->RallyController->OnRallyStatusUpdate.Add(this, &NPCMapPopupController::OnRallyUpdate);
}

void NPCMapPopupController::Destroy() {
    NPCPopupController::Destroy();
    Game().kingdom->NPCsController->OnNPCRemoved.Remove(this, &NPCMapPopupController::OnNPCRemoved);
    Game().kingdom->RallyController->OnRallyStatusUpdate.Remove(this, &NPCMapPopupController::OnRallyUpdate);
}

// Called while the popup is built and again when a rally to this tile ends, so both buttons lose
// their old handlers first. The rally button shows as loading until the alliance data arrives and
// decides what a press does.
void NPCMapPopupController::SetAttackButtons() {
    Find(Layout::PATH_ONE_BUTTON_CONTAINER)->Hide();
    const auto attack = Find<ButtonComponent>(Layout::PATH_ATTACK_BUTTON);
    attack->ClearButtonEvents();
    attack->SubscribeOnPressEvent(this, &NPCMapPopupController::SendMarch);
    _buttonRally->ClearButtonEvents();
    _buttonRally->StartLoading();
    Game().alliance->GetAllianceData(
        Guarded([this](const base::Ref<AllianceData>& alliance) {
            if (alliance && alliance->IsInAlliance()) {
                // A rally already bound for this tile takes the place of starting one. Whether the
                // player can join it changes only the label; both labels lead to RallyByTarget.
                const base::Ref<RallyData> rally =
                    Game().kingdom->RallyController->GetAvailableRallyByDestination(_maptileId);
                if (rally) {
                    _buttonRally->SetText(LM::_(rally->CanJoinRally(Game().user->serverUserId())
                                                    ? "UIButtonJoinRallyTargEnemy"
                                                    : "UIButtonViewRallyTargEnemy"));
                    _buttonRally->SubscribeOnPressEvent(this, &NPCMapPopupController::RallyByTarget);
                } else {
                    _buttonRally->SetText(LM::_("UIButtonRally"));
                    _buttonRally->SubscribeOnPressEvent(this, &NPCMapPopupController::StartRally);
                }
            } else {
                _buttonRally->SubscribeOnPressEvent(this, &NPCMapPopupController::JoinAnAlliance);
            }
            _buttonRally->StopLoading();
        }),
        Guarded([this](int) {
            _buttonRally->StopLoading();
            _buttonRally->SubscribeOnPressEvent(this, [] {
                UI().Close();
                PaxUIManager::ShowMessage("Alliance Feature not working. Come back later. ###");
            });
        }));
}

void NPCMapPopupController::SendMarch() {
    Close();
    if (!Game().energy->HasEnergy(static_cast<float>(model->NpcInfo->solo_cost))) {
        NotEnoughEnergy();
        return;
    }
    // Only the tile number goes into the callback, so it does not depend on this controller, which
    // has already been closed. The march panel opens only if CanMarchTarget calls back.
    const int tile = _maptileId;
    Game().kingdom->UserActionController->CanMarchTarget(
        tile,
        [tile] {
            UI().ShowPanel(PaxUINames::SEND_MARCH,
                           ControllerParameters::Empty()
                               ->AddParameter(SendMarchController::PARAM_TILE_DATA, tile)
                               ->AddParameter(SendMarchController::PARAM_TILE_TYPE, MarchType::ATTACK));
        },
        {});
}

// Checks the leader's cost, not the solo cost. Level and tile come from the data passed to Show
// when there is any, and otherwise from NpcInfo and the tile index.
void NPCMapPopupController::StartRally() {
    Close();
    if (!Game().energy->HasEnergy(static_cast<float>(model->NpcInfo->rally_leader_cost))) {
        NotEnoughEnergy();
        return;
    }
    const int tile = _maptileId;
    const auto data = Parameters()->GetObject<TileResponseData<NPCItem>>(PARAM_DATA);
    const int level = data ? data->Item.level : model->NpcInfo->level;
    Game().kingdom->UserActionController->CanRallyTarget(
        data ? data->Item.maptile_id : tile, level, [tile] { StartRallyPopupController::Show(tile); }, {}, {}, nullptr);
}

// The rally is looked up afresh at the press, as it may have ended since the button was labelled;
// a message then takes the place of the panel.
void NPCMapPopupController::RallyByTarget() {
    if (const base::Ref<RallyData> rally =
            Game().kingdom->RallyController->GetAvailableRallyByDestination(_maptileId)) {
        AttackRallyPanelController::Show(rally->rally_id);
    } else {
        PaxUIManager::ShowLocalizedMessage("POP_UP_UNABLE_JOIN_TITLE", "POP_UP_RALLY_HAS_ENDED_CONTENT");
    }
}

void NPCMapPopupController::JoinAnAlliance() {
    Close();
    PaxUIManager::ShowLocalizedMessage("POP_UP_UNABLE_START_RALLY_TITLE", "UITilePopUpAnchorageNoAlliance");
}

void NPCMapPopupController::OnNPCRemoved(int tileIndex) {
    if (tileIndex == _maptileId) {
        Close();
    }
}

// Only the end of a rally to this tile matters here: SetAttackButtons then asks again, and with no
// rally available an alliance member's button goes back to starting one. Other states leave the
// buttons unchanged.
void NPCMapPopupController::OnRallyUpdate(const base::Ref<RallyData>& rally) {
    if (rally->dest_tile_id != _maptileId) {
        return;
    }
    const RallyData::State state = rally->CurrentState();
    if (state == RallyData::State::Canceled || state == RallyData::State::Ended) {
        SetAttackButtons();
    }
}

bool NPCCityPopupController::LoadInfo() {
    const auto point = Parameters()->GetObject<NPCCityPointInfo>(NPC_CITY_DATA);
    return point && model->SetInfo(point->type, point->level);
}

void NPCCityPopupController::PrepareModel() {
    NPCPopupController::PrepareModel();
    Game().cityFights->OnNPCCityRemoved.Add(this, &NPCCityPopupController::OnRemoved);
}

// The base call comes first because it looks up the two price components, which it does only for a
// known raider. Sharing is hidden along with the costs, as there is no map tile to send.
void NPCCityPopupController::InitObjects() {
    NPCPopupController::InitObjects();
    if (!_known) {
        return;
    }
    rallyCost->Hide();
    attackCost->Hide();
    Find(Layout::PATH_SHARE_ICON)->Hide();
}

void NPCCityPopupController::Destroy() {
    NPCPopupController::Destroy();
    Game().cityFights->OnNPCCityRemoved.Remove(this, &NPCCityPopupController::OnRemoved);
}

// The event names no raider, so the popup closes at any removal.
void NPCCityPopupController::OnRemoved() {
    Close();
}

// The reverse of the map variant: one button in place of two, with no rally on offer. No alliance
// data is requested, so the button never has to show as loading.
void NPCCityPopupController::SetAttackButtons() {
    Find(Layout::PATH_TWO_BUTTONS_CONTAINER)->Hide();
    buttonContainer = Find(Layout::PATH_ONE_BUTTON_CONTAINER);
    const auto attack = Find<ButtonComponent>(Layout::PATH_BUTTON);
    attack->SetText("Attack");
    attack->ClearButtonEvents();
    attack->SubscribeOnPressEvent(this, &NPCCityPopupController::SendMarch);
}

// Lack of energy closes the popup explicitly; on the other path closing is left to OnPanelOpened.
// The point can be dereferenced because the button is wired only after LoadInfo has found it in
// the same parameters.
void NPCCityPopupController::SendMarch() {
    if (!Game().energy->HasEnergy(static_cast<float>(model->NpcInfo->solo_cost))) {
        Close();
        NotEnoughEnergy();
        return;
    }
    UI().ShowPanel(PaxUINames::SEND_MARCH, ControllerType::Of<SendCityAttackController>(),
                   ControllerParameters::Empty()
                       ->AddParameter(SendCityAttackController::PARAM_NPC_DATA,
                                      *Parameters()->GetObject<NPCCityPointInfo>(NPC_CITY_DATA))
                       ->AddParameter(SendMarchController::PARAM_TILE_TYPE, MarchType::ATTACK));
}

}  // namespace tidecrown
