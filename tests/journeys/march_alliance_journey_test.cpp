#include "base/numbers.h"
#include "base/text.h"
#include "city/buildings/buildings_manager.h"
#include "journeys/argonauts.h"
#include "kingdom/rallies/rally_data.h"
#include "kingdom/tiles/npc_data.h"
#include "layouts/AttackRallyPanel.h"
#include "layouts/NpcPopup.h"
#include "layouts/Rallies.h"
#include "layouts/SendMarch.h"
#include "layouts/StartRallyPopup.h"
#include "screens/kingdom/rallies/reinforce_panel_controller.h"
#include "ui/components/lists/list_component.h"
#include "ui/screens/base_controller.h"

namespace tidecrown {
namespace {

class MarchAllianceJourney : public KingdomJourney {
protected:
    /// The most that the screen lets the player choose, from its counter " chosen/most".
    int MostOnTheCounter() {
        const std::string counter = player.TextOf(CNST_SendMarch::PATH_TROOPS_SELECTED_TEXT);
        return base::ParseInt(base::Split(counter, "/").back()).value_or(-1);
    }
};

TEST_F(MarchAllianceJourney, AnAllysPortTakesWhatItsEmbassyHoldsOnceAndSendsTheTroopsHome) {
    Argonauts crew(sandbox, player);
    OpenMap();
    const int port = crew.circesPort;
    TapTile(port);
    EXPECT_TRUE(player.Sees("Ship resources"));
    player.TapText("Reinforce");
    player.WaitForText("Reinforcement capacity");
    player.TapText("Reinforce");  // in the choice, which lies over the port's popup
    player.WaitForScreen(PaxUINames::SEND_MARCH);
    const base::Ref<ReinforceData> room = Garrisons().GetReinforceData(port);
    ASSERT_GT(room->maxCapacity, 0);
    EXPECT_LE(MostOnTheCounter(), room->maxCapacity - room->occupiedCapacity);
    player.Tap(CNST_SendMarch::PATH_QUICK_SELECT_BUTTON);
    player.Tap(CNST_SendMarch::PATH_SAIL_BUTTON);
    player.Settle();
    EXPECT_FALSE(sandbox.Requests("/marches/reinforce").back().body.At("with_hero").AsBool()) << "the captain stays";
    SailUntil([&] { return Garrisons().HasStaticReinforcementsAt(port, crew.self); });

    // A second fleet for the same port is refused before any is chosen.
    UI().ShowPanel(
        PaxUINames::SEND_MARCH,
        ControllerParameters::Empty()->AddParameter("TileData", port)->AddParameter("TileType", MarchType::REINFORCE));
    player.WaitForText("You already reinforce this port.");
    player.PressBack();

    crew.OnCircesPhone();
    const auto embassy = Game().buildings->GetUniqueBuildingWithId(BuildingId::BLDEMBASSY);
    ASSERT_TRUE(embassy);
    UI().ShowPanel(PaxUINames::ATTACK_RALLY_PANEL, ControllerType::Of<ReinforcePanelController>(),
                   ControllerParameters::Empty()->AddParameter("BuildingData", embassy));
    player.WaitForText("In a rally against");
    player.Tap(CNST_AttackRallyPanel::PATH_DISMISS_ALL_BUTTON);
    player.Settle();
    player.WaitUntil([] { return !Garrisons().IsUserReinforced(); }, "the embassy to empty");

    crew.OnMyPhone();
    SailUntil([] { return !Me().HasAnyMarches(); });
    EXPECT_FALSE(Garrisons().HasReinforcementsAt(port, crew.self));
}

TEST_F(MarchAllianceJourney, ARallyAgainstARaiderFillsAsAnAllyJoinsAndLeavesTheListWhenItHasSailed) {
    Argonauts crew(sandbox, player);
    OpenMap();
    const int raider = Closest<NPCData>(1);
    TapTile(raider);
    player.Tap(CNST_NpcPopup::PATH_RALLY_BUTTON);
    player.WaitForScreen(PaxUINames::START_RALLY_POPUP);
    player.Tap(CNST_StartRallyPopup::PATH_BUTTON2);
    player.WaitForScreen(PaxUINames::SEND_MARCH);
    player.Tap(CNST_SendMarch::PATH_QUICK_SELECT_BUTTON);
    player.Tap(CNST_SendMarch::PATH_SAIL_BUTTON);
    player.Settle();
    EXPECT_EQ(sandbox.Requests("/marches/rally/create").back().body.At("waiting_time").AsDouble(), FIVE_MINUTES);
    const base::Ref<RallyData> rally = Rallies().GetRallyByOwner(crew.self);
    ASSERT_TRUE(rally);
    const std::string rallyId = rally->rally_id;

    UI().ShowPanel(PaxUINames::RALLIES, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::RALLIES);
    const std::string alone = fmt::format("{}/", rally->GetArmyNumber());
    player.WaitForText(alone);

    // She opens the rally from her list, and its panel sends her to choose her troops.
    crew.OnCircesPhone();
    UI().ShowPanel(PaxUINames::RALLIES, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::RALLIES);
    player.WaitForText(alone);
    UI().ShowPanel(PaxUINames::SEND_MARCH, ControllerParameters::Empty()
                                               ->AddParameter("TileData", raider)
                                               ->AddParameter("TileType", MarchType::RALLY_JOIN)
                                               ->AddParameter("RallyIdParam", rallyId));
    player.WaitForScreen(PaxUINames::SEND_MARCH);
    player.Tap(CNST_SendMarch::PATH_QUICK_SELECT_BUTTON);
    player.Tap(CNST_SendMarch::PATH_SAIL_BUTTON);
    player.Settle();
    const int both = Rallies().GetRallyById(rallyId)->GetArmyNumber();
    UI().ShowPanel(PaxUINames::RALLIES, ControllerParameters::Empty());
    player.WaitForText(fmt::format("{}/", both));

    crew.OnMyPhone();
    UI().ShowPanel(PaxUINames::RALLIES, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::RALLIES);
    player.WaitForText(fmt::format("{}/", both));
    SailUntil([&] {
        return !Rallies().GetRallyById(rallyId) ||
               UI().CurrentController()->Find<ListComponent>(CNST_Rallies::PATH_RALLY_LIST)->Count() == 0;
    });
}

}  // namespace
}  // namespace tidecrown
