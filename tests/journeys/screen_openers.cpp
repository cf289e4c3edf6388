#include "journeys/screen_openers.h"

#include "city/buildings/buildings_manager.h"
#include "city/camera/village_camera.h"
#include "city/city_controller.h"
#include "city/scene/slot.h"
#include "core/game_manager.h"
#include "core/states/first_party_login.h"
#include "core/user_manager.h"
#include "designdata/design_data_manager.h"
#include "designdata/tables/map_data.h"
#include "economy/timers/timers_manager.h"
#include "kingdom/kingdom_manager.h"
#include "layouts/GalleryControls.h"
#include "network/messages/city_messages.h"
#include "network/requests_manager.h"
#include "platform/preferences.h"
#include "screens/hud/account/change_username_popup_controller.h"
#include "screens/kingdom/marches/send_march_controller.h"
#include "screens/kingdom/popups/empty_tile_popups.h"
#include "support/gallery_panels.h"
#include "support/player.h"
#include "ui/popups/confirmation_popup_controller.h"
#include "ui/popups/input_popup_controller.h"
#include "ui/popups/message_popups.h"
#include "ui/widgets.h"

namespace test {
namespace {

using namespace tidecrown;

void AddAccountScreens(ScreenOpeners& openers) {
    openers["ChangeUsernamePopupController"] = [](Player&, Sandbox&) {
        ChangeUsernamePopupController::ShowPopup(3, 12, {});
    };
    openers["WarningPopUpController"] = [](Player&, Sandbox&) {
        // The city that a new game would replace, as the last login on this device left it.
        platform::Preferences::SetString(FirstPartyLogin::LAST_USER_NAME, "Thalassa");
        platform::Preferences::SetString(FirstPartyLogin::LAST_USER_LVL, "7");
        platform::Preferences::SetString(FirstPartyLogin::LAST_USER_DATE, "12/24/2026");
        UI().ShowPopUp(PaxUINames::WARNING_POP_UP, ControllerParameters::Empty());
    };
    openers["MaintenancePopupController"] = [](Player&, Sandbox&) {
        UI().ShowPopUp(
            PaxUINames::MAINTENANCE_POPUP,
            ControllerParameters::Empty()->AddParameter("ETA", 1500.0F)->AddBoolParameter("NEW_TIMER", false));
    };
}

void AddCommonPopups(ScreenOpeners& openers) {
    openers["MessagePopUpController"] = [](Player&, Sandbox&) {
        PaxUIManager::ShowMessage("Fair winds", "Your fleet has come home with a full hold.");
    };
    openers["ChoicePopUpController"] = [](Player&, Sandbox&) {
        PaxUIManager::ShowChoice("Set sail?",
                                 "Attacking another city lowers your shield. Any player will be able to scout and "
                                 "attack your city until you raise a new one.",
                                 "Stay", nullptr, "Sail", nullptr);
    };
    openers["QuitAppPopupController"] = [](Player&, Sandbox&) { QuitAppPopupController::Show(false); };
    openers["LoadingVeilController"] = [](Player& player, Sandbox&) { UI().ShowLoadingVeil(&player); };
    openers["ProtectRssPopupController"] = [](Player&, Sandbox&) {
        using Popup = ProtectRssPopupController;
        UI().ShowPopUp(PaxUINames::PROTECT_RSS_POPUP,
                       ControllerParameters::Empty()
                           ->AddParameter(Popup::PARAM_TITLE, "The vault")
                           ->AddParameter(Popup::PARAM_CONTENT1, "What lies in the vault is safe from raiders.")
                           ->AddParameter(Popup::PARAM_CONTENT2, "Upgrade it to protect more of every resource.")
                           ->AddParameter(Popup::PARAM_ICON, Sprites::PaxMock));
    };
    openers["ConfirmationPopupController"] = [](Player&, Sandbox&) {
        using Popup = ConfirmationPopupController;
        const TextParameters values = {{"{ItemName}", "a shield"}, {"{ItemPrice}", 500}, {"{Currency}", "Gold"}};
        UI().ShowPopUp(PaxUINames::CONFIRMATION_POPUP,
                       ControllerParameters::Empty()
                           ->AddParameter(Popup::PARAM_TEXT, values)
                           ->AddParameter(Popup::CONFIRM_TYPE, ConfirmationType::consumable));
    };
    openers["InputPopupController"] = [](Player& player, Sandbox&) {
        AddGalleryPanels();
        UI().ShowPanel(PANEL_B, ControllerParameters::Empty());
        player.WaitForScreen(PANEL_B);
        const BaseController& panel = *UI().CurrentController();
        InputPopupController::Show(panel.Find(CNST_GalleryControls::PATH_AMOUNT_TEXT), 1200,
                                   panel.Find<SliderComponent>(CNST_GalleryControls::PATH_AMOUNT)->SetMax(5000));
    };
}

/// Brings the camera to where a tap on the slot would.
base::Ref<Slot> FocusOnSlot(Player& player, int index) {
    const base::Ref<Slot> slot = CityController::Instance()->GetSlot(index);
    bool hasArrived = false;
    VillageCamera::Instance()->FocusAt(slot->GetNode().Position(), true, [&] { hasArrived = true; });
    player.WaitUntil([&] { return hasArrived; }, "the camera");
    return slot;
}

void AddBuildingScreens(ScreenOpeners& openers) {
    constexpr int EMPTY_PLOT = 16;
    for (const char* panel : {PaxUINames::WELCOME_PANEL, PaxUINames::UPGRADE_PANEL, PaxUINames::BUILDING_INFO_PANEL}) {
        openers[ControllerType::OfScreen(panel).Name()] = [panel](Player& player, Sandbox&) {
            const auto townHall = Game().buildings->GetUniqueBuilding(BuildingId::BLDTOWNHALL);
            FocusOnSlot(player, townHall->slot_id);
            UI().ShowPanel(panel, ControllerParameters::Empty()->AddParameter("BuildingData", townHall));
        };
    }
    openers["ChooseBuildingPanelController"] = [](Player& player, Sandbox&) {
        const base::Ref<Slot> slot = FocusOnSlot(player, EMPTY_PLOT);
        UI().ShowPanel(PaxUINames::CHOOSE_BUILDING_PANEL, ControllerParameters::Empty()->AddParameter("Slot", slot));
    };
    openers["SpeedUpPanelController"] = [](Player& player, Sandbox&) {
        Requests().SendConstructAction({.building_code = BuildingId::BLDTOWNHALL, .isUpgrade = true},
                                       [](const BuildResponseData&) {});
        player.Settle();
        const auto job = Game().timers->GetTimersByType(TimerOwner::my_user, {TimerType::building_upgrade}).at(0);
        UI().ShowPanel(PaxUINames::SPEED_UP_PANEL, ControllerParameters::Empty()->AddParameter("TaskData", job));
    };
}

}  // namespace

void AddKingdomScreens(ScreenOpeners& openers) {
    constexpr int ROWS_AWAY = 3 * 512;
    openers["EmptyTilePopupController"] = [](Player&, Sandbox&) {
        EmptyTilePopupController::Show(TileType::SEA, Game().user->tileIndex() + ROWS_AWAY);
    };
    openers["ScoutPopupController"] = [](Player& player, Sandbox&) {
        player.WaitUntil([] { return Game().kingdom->IsSectorPreloaded; }, "the home sector");
        UI().ShowPopUp(PaxUINames::MAP_POPUP, ControllerType::Of<ScoutPopupController>(),
                       ControllerParameters::Empty()
                           ->AddParameter(MapPopupController::PARAM_TILE_INDEX, Game().user->tileIndex())
                           ->AddParameter(MapPopupController::PARAM_MAP_ELEMENT, 1),
                       false);
    };
    openers["SendMarchController"] = [](Player&, Sandbox&) {
        UI().ShowPanel(PaxUINames::SEND_MARCH, ControllerType::Of<SendMarchController>(),
                       ControllerParameters::Empty()
                           ->AddParameter(SendMarchController::PARAM_TILE_DATA, Game().user->tileIndex() + ROWS_AWAY)
                           ->AddParameter(SendMarchController::PARAM_TILE_TYPE, MarchType::ENCAMP_OUTWARD));
    };
    openers["SendCityAttackController"] = [](Player&, Sandbox&) {
        const base::Ref<NPCInfo> raider = Design().npcData->npcData.front();
        UI().ShowPanel(PaxUINames::SEND_MARCH, ControllerType::Of<SendCityAttackController>(),
                       ControllerParameters::Empty()
                           ->AddParameter(SendCityAttackController::PARAM_NPC_DATA,
                                          NPCCityPointInfo{.slot_id = 1, .level = raider->level, .type = raider->code})
                           ->AddParameter(SendMarchController::PARAM_TILE_TYPE, MarchType::ATTACK));
    };
}

ScreenOpeners GameScreenOpeners() {
    ScreenOpeners openers;
    AddKingdomScreens(openers);
    AddAccountScreens(openers);
    AddBuildingScreens(openers);
    AddCommonPopups(openers);
    return openers;
}

}  // namespace test
