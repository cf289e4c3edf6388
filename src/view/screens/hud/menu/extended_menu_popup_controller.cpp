/*
 * Runs the HUD's extended menu: a tap on an entry goes through the table HANDLERS to a method that
 * usually closes the popup and opens a panel. Some entries do more first, such as asking for
 * confirmation, testing a research or switching from the sea map to the city. The table, the
 * layout's icon names and ENTRY_COUNT must agree, since entries are matched by number alone.
 */
#include "view/screens/hud/menu/extended_menu_popup_controller.h"

#include "layouts/ExtendedMenuPopup.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/researches_data.h"
#include "model/economy/research/research_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/prompts.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_user_action_manager.h"
#include "model/store/support/kelto_manager.h"
#include "model/tracking/tracking_manager.h"
#include "view/screens/hud/hud_controller.h"
#include "view/screens/hud/quests/quests_model.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_ExtendedMenuPopup;
using Handler = void (ExtendedMenuPopupController::*)();

// The design data and the upgrade panel want the id as text, whereas OnCustomize tests the
// constant in ResearchIds. Both have to mean the same research.
constexpr const char* WARBOARD_RESEARCH = "RSCH_UNLOCK_WARBOARDMASTRING";

/// By entry, from 1; null where an entry does nothing.
constexpr Handler HANDLERS[ExtendedMenuPopupController::ENTRY_COUNT] = {
    &ExtendedMenuPopupController::OnCustomize,
    &ExtendedMenuPopupController::OnShowOptions,
    &ExtendedMenuPopupController::PushNotication,
    nullptr,
    &ExtendedMenuPopupController::OnShowAccount,
    &ExtendedMenuPopupController::OnShowPlayerProfile,
    &ExtendedMenuPopupController::OnContactUs,
    nullptr,
    &ExtendedMenuPopupController::OnTermsAndConditions,
    &ExtendedMenuPopupController::OnDestroyBuildingMode,
    nullptr,
    &ExtendedMenuPopupController::OnCredits,
};

}  // namespace

// A tap on the root closes the popup, and the entries are then wired one by one. Each numbered
// icon must exist in the layout, even where the entry does nothing.
void ExtendedMenuPopupController::InitObjects() {
    BasePopUpController::InitObjects();
    Find(Layout::PATH_ROOT)->SubscribeToClick(this, &ExtendedMenuPopupController::OnButtonClose);
    const ComponentRef entries = Find(Layout::PATH_EXTENDED_ICONS_MENU);
    for (int entry = 1; entry <= ENTRY_COUNT; ++entry) {
        const auto icon =
            entries->GetChild("ExtendedIcon" + std::to_string(entry))->GetChild<ButtonComponent>(MENU_ICON);
        // Entries count from 1 and the table from 0: "ExtendedIcon1" gets HANDLERS[0], which is
        // OnCustomize, and "ExtendedIcon4" finds null and stays without a handler.
        if (const Handler handler = HANDLERS[entry - 1]) {
            icon->SubscribeOnPressEvent(this, handler);
        }
    }
}

// The popup is closed before the panel is requested, so that the close cannot fall on the new
// panel.
void ExtendedMenuPopupController::CloseAndOpen(std::string_view panel) {
    OnButtonClose();
    UI().ShowPanel(panel, ControllerParameters::Empty());
}

void ExtendedMenuPopupController::OnCustomize() {
    if (Game().research->IsResearchUnlocked(ResearchIds::RSCH_UNLOCK_WARBOARDMASTRING)) {
        return CloseAndOpen(PaxUINames::H_U_D_CUSTOMIZATION);
    }
    // Without the research the popup stays open behind the question. Cancelling has no action
    // attached; confirming leads to GoToResearch, which is static and so does not depend on this
    // popup.
    _confirmAction = GoToResearch;
    PaxUIManager::ShowLocalizedChoice("POP_UP_WARBOARD_MASTERING_REQUIRED_TITLE",
                                      "POP_UP_WARBOARD_MASTERING_REQUIRED_CONTENT", "CANCEL", nullptr, "ButtonResearch",
                                      _confirmAction);
}

void ExtendedMenuPopupController::GoToResearch() {
    // The research panel is opened for the highest academy, so the player must have one. Without
    // an academy the upgrade panel is shown for the same research instead.
    if (const auto academy = Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDACADEMY)) {
        UI().ShowNextPanel(PaxUINames::RESEARCH_PANEL,
                           ControllerParameters::Empty()
                               ->AddParameter("BuildingData", academy)
                               ->AddParameter("Research", Design().researchData->GetResearchData(WARBOARD_RESEARCH)));
        return;
    }
    KingdomUserActionManager::ShowResearchUpgradePanel(WARBOARD_RESEARCH, nullptr);
}

void ExtendedMenuPopupController::OnShowOptions() {
    CloseAndOpen(PaxUINames::OPTIONS_PANEL);
}

void ExtendedMenuPopupController::PushNotication() {
    CloseAndOpen(PaxUINames::PUSH_NOTIFICATIONS_PANEL);
}

void ExtendedMenuPopupController::OnShowAccount() {
    CloseAndOpen(PaxUINames::CHANGE_ACCOUNT);
}

void ExtendedMenuPopupController::OnShowPlayerProfile() {
    OnButtonClose();
    // Opens the same panel as for any player, simply given the user's own id.
    UI().ShowPanel(PaxUINames::PUBLIC_PROFILE_PANEL,
                   ControllerParameters::Empty()->AddParameter("PlayerId", Game().user->serverUserId()));
}

void ExtendedMenuPopupController::OnContactUs() {
    OnButtonClose();
    // Counted when the question is shown, so a player who then cancels is counted as well.
    Game().tracking->OnCustomerSupportAsked();
    // The address is made when the player confirms, for whoever is logged in then.
    PaxUIManager::ShowLocalizedChoice(
        "POP_UP_INSTANT_ACTION_CONFIRMATION_TITLE",
        "If you confirm, you will leave the application and be redirected to Kestrova Website.", "CANCEL", nullptr,
        "Confirm", [] {
            // Both arguments are needed: the full address is what opens, and the shortened one is
            // for reading. An address ending in "help?id=5#top" is shown ending in "help"; with
            // neither sign present, find_first_of returns npos and the whole text is kept. The
            // view points into the local string, so it is valid only while that string lives.
            const std::string address = KeltoManager::Instance().GenerateUrl();
            // The query carries the player's details for the site; a person reads and types the page alone.
            Prompts::OpenInBrowser(address, std::string_view(address).substr(0, address.find_first_of("?#")));
        });
}

void ExtendedMenuPopupController::OnTermsAndConditions() {
    CloseAndOpen(PaxUINames::TERMS_AND_CONDITIONS_LIST);
}

void ExtendedMenuPopupController::OnDestroyBuildingMode() {
    // The switch to the city is requested before the panel, so destruction mode is not asked for
    // on the sea map. In other states the flow is left alone.
    if (Flow().CurrentState() == GameFlowState::KINGDOM) {
        Flow().ChangeState(GameFlowState::VILLAGE);
    }
    UI().ShowPanel(PaxUINames::DESTRUCTION_MODE_PANEL, ControllerParameters::Empty());
}

void ExtendedMenuPopupController::OnCredits() {
    // The cast gives null if the current HUD is of another class, and the bar is then left as it
    // is. Hiding it touches the bar alone, not the rest of the HUD.
    if (const auto hud = UI().HUDController().As<HUDController>()) {
        hud->ButtomBarVisibility(false);
    }
    UI().Close();
    UI().ShowPanel(PaxUINames::CREDENTIALS_PANEL, ControllerParameters::Empty());
}

void ExtendedMenuPopupController::HowToPlay() {
    OnButtonClose();
    // The tab is passed as an int, not as the enum, so whoever reads SELECTED_TAB has to ask for
    // an int.
    UI().ShowPanel(PaxUINames::QUESTS_PANEL,
                   ControllerParameters::Empty()->AddParameter(QuestsModel::SELECTED_TAB,
                                                               static_cast<int>(QuestsModel::QuestTab::HowToPlay)));
}

}  // namespace tidecrown
