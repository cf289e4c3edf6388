/*
 * Fills the HUD's shortcut icons and runs what a tap on one asks for. The table SHORTCUTS ties a
 * shortcut id to a test of whether it is on offer and an action. The update methods take the slots
 * from the shortcuts manager, store each slot's data on its icon and show the icon only if the
 * test passes; a later tap reads that data back to find the action. One icon carries no data and
 * stands for incoming marches. Nothing here watches for changes, so the owner must call the update
 * methods again when the game state moves.
 */
#include "view/screens/hud/hud_shortcuts.h"

#include "layouts/HUD.h"
#include "model/city/buildings_manager.h"
#include "model/economy/shortcuts_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops.h"
#include "model/events/gift_manager.h"
#include "model/events/quests/quests_helper.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/kingdom/users/user_data.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/kingdom/kingdom_scene.h"
#include "view/kingdom/march/march_visual_data.h"
#include "view/screens/hud/hud_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

// Slots count from 1, as the icon names do. This one has its own handler and image, so the generic
// loops over the top row start one slot later.
constexpr int RECENTER_SLOT = 1;      // of the top row
// This slot ignores the player's choice to hide the icons, though its shortcut must still be
// available.
constexpr int ALWAYS_SHOWN_SLOT = 6;  // of the side column, like the next
constexpr int INCOMING_SLOT = 8;

// Plain function pointers keep the table constexpr, so the lambdas in it cannot capture anything.
struct Shortcut {
    std::string_view id;
    bool (*isAvailable)();
    void (*run)();
};

bool Always() {
    return true;
}

// Reads the player's data without a null check; IsShortcutAvailable makes that check before it
// calls this.
bool HasFleetsOut() {
    const UserData& player = *Game().user->userData;
    const KingdomManager& kingdom = *Game().kingdom;
    return player.HasAnyMarches() || player.HasAnyRally() || player.HasEncampments() || player.HasGatheringMarches() ||
           kingdom.ReinforceController->HasAnyReinforcements(player.UserId) ||
           kingdom.MarchController->HasGatherMarches(player.UserId);
}

bool HasRallies() {
    const KingdomRalliesController& rallies = *Game().kingdom->RallyController;
    return !rallies.GetOffensiveRallies().empty() || !rallies.GetDefensiveRallies().empty();
}

bool HasCargoToCollect() {
    return Game().cargo->GetCargoQuestsNumber(CargoType::ALLIANCE, CargoState::COLLECT) > 0 ||
           Game().cargo->GetCargoQuestsNumber(CargoType::NORMAL, CargoState::COLLECT) > 0;
}

void Open(std::string_view panel) {
    UI().ShowPanel(panel, ControllerParameters::Empty());
}

void OpenBackpack() {
    UI().ShowPanel(PaxUINames::SHOP_PANEL, ControllerParameters::Empty()->AddBoolParameter("Backpack", true));
}

void OpenHospital() {
    const auto hospital = Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDHOSPITAL);
    UI().ShowPanel(PaxUINames::HOSPITAL_PANEL, ControllerParameters::Empty()->AddParameter("BuildingData", hospital));
}

// The ids must equal the dataId of the slots' ShortcutInfo. An id without an entry here is never
// shown and does nothing when tapped.
constexpr Shortcut SHORTCUTS[] = {
    {"BOOST_MENU", Always, [] { Open(PaxUINames::BOOST_LIST_PANEL); }},
    {"SHOP", Always, OpenBackpack},
    {"GIFTSHIP", [] { return !Game().giftManager->GiftItemList().empty(); },
     [] { Open(PaxUINames::REWARD_SHIP_PANEL); }},
    {"FLEET", HasFleetsOut, [] { Open(PaxUINames::DEPLOYED_TROOPS); }},
    {"RALLY", HasRallies, [] { Open(PaxUINames::RALLIES); }},
    {"HEAL", [] { return Troops::InHospital() > 0; }, OpenHospital},
    {"CARGO", HasCargoToCollect, QuestsHelper::GoToCargo},
    {"ET_FLAME", [] { return Game().timedRewards->eternalFlame->IsEternalFlameAvailable(); },
     QuestsHelper::GoToEternalFlame},
    {"VORTEX", [] { return Game().timedRewards->timedGift->IsGiftAvailable(); }, QuestsHelper::GoToVortexChest},
};

const Shortcut* FindShortcut(std::string_view id) {
    const Shortcut* found = std::ranges::find(SHORTCUTS, id, &Shortcut::id);
    return found == std::end(SHORTCUTS) ? nullptr : found;
}

// Slot 3 is the child named "CustomIcon3", so the layout's names and the slot numbers must stay in
// step.
ComponentRef IconAt(const ComponentRef& container, int slot) {
    return container->GetChild(HUDShortcuts::CUSTOM_ICON + std::to_string(slot));
}

/// A slot is null until the login data is in.
void ShowSlot(BaseComponent& icon, const base::Ref<ShortcutInfo>& slot, bool allowed) {
    if (slot) {
        icon.SetImage(slot->GetIcon())->SetCustomParameter(BaseController::PARAMETER_NAME_OBJECT_1, slot);
    }
    // The order matters: a null slot stops the test before its dataId is read, and the icon is
    // hidden with whatever image it had.
    icon.SetVisible(allowed && slot && HUDShortcuts::IsShortcutAvailable(slot->dataId));
}

// Must not store a parameter on the icon, because OnCustomButton knows this icon by its having
// none. A march whose timer is no longer held does not count as incoming.
void ShowIncomingMarch(BaseComponent& icon) {
    const base::Ref<UserData> player = Game().user->userData;
    const base::Ref<MarchData> march = player ? player->GetFirstIncomingMarch() : nullptr;
    if (march) {
        icon.SetImage(MarchVisualData::GetHUDIcon(march->marchType));
    }
    icon.SetVisible(march && Game().timers->HasTimer(march->timerId));
}

void OnCustomButton(const BaseComponent& icon) {
    if (!icon.HasParameters()) {
        return Open(PaxUINames::INCOMING_MARCHES);
    }
    const auto slot = icon.GetCustomParameter<ShortcutInfo>(BaseController::PARAMETER_NAME_OBJECT_1);
    if (const Shortcut* shortcut = FindShortcut(slot->dataId)) {
        shortcut->run();
    }
}

void OnRecenter() {
    Game().kingdomScene->kingdomCamera->CenterOnPlayerVillage();
}

}  // namespace

// The recenter icon is looked up inside the top container, so that member has to be declared, and
// thereby initialised, before it.
HUDShortcuts::HUDShortcuts(BaseController& hud)
    : _customRightContainer(hud.Find(CNST_HUD::PATH_CUSTOM_ICONS_LEFT)),
      _customTopContainer(hud.Find(CNST_HUD::PATH_CUSTOM_ICONS_TOP)),
      _recenter(IconAt(_customTopContainer, RECENTER_SLOT)),
      _hide(hud.Find(CNST_HUD::PATH_HIDE_ICON)) {
    BindIcons(_customRightContainer, 1, ShortcutsManager::RIGHT_COUNT);
    BindIcons(_customTopContainer, RECENTER_SLOT + 1, ShortcutsManager::TOP_COUNT);
    _recenter.As<ButtonComponent>()->SubscribeOnPressEvent(this, OnRecenter);
    _hide.As<ButtonComponent>()->SubscribeOnPressEvent(this, &HUDShortcuts::SetCustomIconsVisible);
}

// Both ends are included. The action is chosen at the time of the tap, not here, so a slot may
// change its shortcut without a new subscription.
void HUDShortcuts::BindIcons(const Icon& container, int first, int last) {
    for (int slot = first; slot <= last; ++slot) {
        BaseComponent* icon = IconAt(container, slot).Get();
        icon->SubscribeToClick(icon, [icon] { OnCustomButton(*icon); });
    }
}

// The user data is tested before isAvailable runs, since some of the tests dereference it. Before
// login every shortcut is therefore unavailable.
bool HUDShortcuts::IsShortcutAvailable(std::string_view shortcutId) {
    const Shortcut* shortcut = FindShortcut(shortcutId);
    return shortcut && Game().user->userData && shortcut->isAvailable();
}

void HUDShortcuts::UpdateTopButtons(bool hudIsVisible) {
    const bool shown = hudIsVisible && HUDController::IsIn(GameFlowState::KINGDOM);
    _customTopContainer->SetVisible(shown);
    _hide->SetVisible(shown);
    _recenter->SetImage(Sprites::CENTER_ON_BASE_UI)->SetVisible(shown);
    for (int slot = RECENTER_SLOT + 1; slot <= ShortcutsManager::TOP_COUNT; ++slot) {
        // Passes true because the container's own visibility already hides the whole row outside
        // the sea map.
        ShowSlot(*IconAt(_customTopContainer, slot), Game().shortcuts->GetTopShortcut(slot), true);
    }
}

void HUDShortcuts::UpdateRightButtons(bool hudIsVisible) {
    _customRightContainer->SetVisible(hudIsVisible);
    // In the city the player's choice to hide the icons has no effect. On the sea map with the
    // icons hidden, slot 3 is not allowed, while slots 6 and 8 can still appear.
    const bool othersShown = _isShowingCustomIcons || HUDController::IsIn(GameFlowState::VILLAGE);
    for (int slot = 1; slot <= ShortcutsManager::RIGHT_COUNT; ++slot) {
        BaseComponent& icon = *IconAt(_customRightContainer, slot);
        if (slot == INCOMING_SLOT) {
            ShowIncomingMarch(icon);
        } else {
            ShowSlot(icon, Game().shortcuts->GetRightShortcut(slot), othersShown || slot == ALWAYS_SHOWN_SLOT);
        }
    }
}

// Hands the container's present visibility back to the refresh, so the toggle changes the icons
// but never reveals a column that the HUD has hidden.
void HUDShortcuts::SetCustomIconsVisible() {
    _isShowingCustomIcons = !_isShowingCustomIcons;
    _hide->SetImage(_isShowingCustomIcons ? Sprites::HIDEUI : Sprites::UNHIDEUI);
    UpdateRightButtons(_customRightContainer->IsVisible());
}

}  // namespace tidecrown
