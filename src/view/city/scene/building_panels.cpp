/*
 * Maps a building to the screens it opens, one settings entry per tab. Most buildings are a plain
 * lookup in a table; the black market ship is answered apart, because its second tab depends on
 * the player's alliance at the moment of the call.
 */
#include "view/city/scene/building_panels.h"

#include <algorithm>

#include "model/game/game_manager.h"
#include "model/game/screen_journal.h"
#include "model/network/messages/alliance_data.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/text/lm.h"

namespace tidecrown {

namespace {

struct FunctionPanel {
    BuildingId building;
    const char* screen;
    const char* controller;
};

// Each building has one row here, and the search takes the first match. Screen and controller are
// paired freely: the wall shares both with the barracks, while the embassy puts its own controller
// on `AttackRallyPanel`. A building left out has no function panel.
constexpr FunctionPanel FUNCTION_PANELS[] = {
    {BuildingId::BLDBARRACKS, "BarracksPanel", "BarracksPanelController"},
    {BuildingId::BLDHOSPITAL, "HospitalPanel", "HospitalPanelController"},
    {BuildingId::BLDACADEMY, "ResearchListPanel", "ResearchListPanelController"},
    {BuildingId::BLDITEMSHOP, "ShopPanel", "ShopPanelController"},
    {BuildingId::BLDEVENTSBUILDING, "GameEventsPanel", "GameEventsPanelController"},
    {BuildingId::BLDGIFTSHIP, "RewardShipPanel", "RewardShipPanelController"},
    {BuildingId::BLDFORGE, "ForgePanel", "ForgePanelController"},
    {BuildingId::BLDGYMNOS, "HallOfHeroes", "HallOfHeroesController"},
    {BuildingId::BLDMARKETPLACE, "MemberList", "MemberListController"},
    {BuildingId::BLDWALL, "BarracksPanel", "BarracksPanelController"},
    {BuildingId::BLDTOWNHALL, "CityOverviewPanel", "CityOverviewPanelController"},
    {BuildingId::BLDSTOREHOUSE, "VaultPanel", "VaultPanelController"},
    {BuildingId::BLDHALLOFWAR, "Rallies", "RalliesController"},
    {BuildingId::BLDEMBASSY, "AttackRallyPanel", "ReinforcePanelController"},
};

// Both cargo tabs use this screen; only their controllers differ.
constexpr const char* CARGO_SCREEN = "TimedQuestPanel";

ControllerSettings AllianceUnavailableMessage() {
    const ParametersRef parameters = ControllerParameters::Empty()
                                         ->AddParameter("MessageTitle", LM::_("POP_UP_UNABLE_PERFORM_TITLE"))
                                         ->AddParameter("MessageText", LM::_("POP_UP_ALLIANCE_FEATURES_UNAVAILABLE"));
    return {"MessagePopUp", ControllerType("MessagePopUpController"), parameters, true};
}

ControllerSettings JoinAllianceChoice() {
    // The two actions capture nothing, so they can safely run long after this function has
    // returned.
    const base::Action<> join = [] { Screens().ShowNextPanel("AllianceJoin", ControllerParameters::Empty()); };
    const base::Action<> cancel = [] { Screens().HidePopUp(); };
    const ParametersRef parameters = ControllerParameters::Empty()
                                         ->AddParameter("MessageTitle", LM::_("UIButtonJoinAlliance"))
                                         ->AddParameter("MessageText", LM::_("POP_UP_ALLIANCE_REQUIRED"))
                                         ->AddParameter("LeftButtonText", LM::_("UIButtonJoinAlliance"))
                                         ->AddParameter("LeftButtonAction", join)
                                         ->AddParameter("RightButtonText", LM::_("CANCEL"))
                                         ->AddParameter("RightButtonAction", cancel);
    return {"ChoicePopUp", ControllerType("ChoicePopUpController"), parameters, true};
}

// Chooses the second cargo tab. No alliance data gives a message, data without membership gives
// the offer to join, and membership gives the alliance's cargo.
ControllerSettings AllianceCargo() {
    const base::Ref<AllianceData> alliance = Game().alliance->UserAlliance();
    // Must come before the membership test, which reads through the reference.
    if (!alliance) {
        return AllianceUnavailableMessage();
    }
    if (!alliance->IsInAlliance()) {
        return JoinAllianceChoice();
    }
    return {CARGO_SCREEN, ControllerType("AllianceTimedQuestPanelController"), nullptr};
}

// There are two entries in every case, with the player's own cargo first. `ScreenFor` in the
// building's view opens the first entry, so the order matters.
std::vector<ControllerSettings> GetCargoControllerSettings() {
    return {{CARGO_SCREEN, ControllerType("TimedQuestPanelController"), nullptr}, AllianceCargo()};
}

}  // namespace

std::vector<ControllerSettings> BuildingPanels::Of(BuildingId code) {
    // The ship has no row in the table, so without this branch it would come out empty.
    if (code == BuildingId::BLDBLACKMARKETSHIP) {
        return GetCargoControllerSettings();
    }
    const FunctionPanel* panel = std::ranges::find(FUNCTION_PANELS, code, &FunctionPanel::building);
    if (panel == std::end(FUNCTION_PANELS)) {
        return {};
    }
    // The parameters stay null here; a caller that has a building to pass adds its own, as
    // `ScreenFor` does.
    return {ControllerSettings(panel->screen, ControllerType(panel->controller), nullptr)};
}

}  // namespace tidecrown
