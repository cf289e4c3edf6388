/*
 * Checks how armies count their troops and when the player's port or a rally counts as having
 * company. The fixture starts the rally and reinforcement controllers on top of the economy setup,
 * and the tests then call them directly or raise the march event they listen to. Both controllers
 * live in the shared game object, so they are reset after each test.
 */
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/march_messages.h"
#include "support/economy_fixture.h"

namespace tidecrown {
namespace {

TEST(ArmyData, ItsTotalFollowsItsTroops) {
    ArmyData army("ally", "a1", "", std::nullopt);
    EXPECT_EQ(army.GetTotalTroops(), 0);
    army.troops = TroopTable{{"SPEAR", 30}, {"RAM", 2}};
    EXPECT_EQ(army.GetTotalTroops(), 32);
    // Replacing the table must replace the total as well: 12, not the earlier 32.
    army.troops = TroopTable{{"SPEAR", 12}};  // what a battle left
    EXPECT_EQ(army.GetTotalTroops(), 12);
}

class ArmyGroups : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        Rallies().Init({});
        Garrisons().Init();
    }

    // Takes the controllers down in the reverse order of SetUp.
    void TearDown() override {
        Garrisons().Reset();
        Rallies().Reset();
    }

    static KingdomRalliesController& Rallies() { return *Game().kingdom->RallyController; }
    static KingdomReinforceController& Garrisons() { return *Game().kingdom->ReinforceController; }
};

TEST_F(ArmyGroups, TheOwnPortIsReinforcedOnlyWhileAnArmyIsThere) {
    const int home = Game().user->tileIndex();
    const auto listener = [] {};
    const struct {
        const char* step;
        std::function<void()> act;
        // Expected after the step. The steps share one state and build on each other, so their
        // order matters: looking a group up or listening to it must not count as a reinforcement.
        bool reinforced;
    } steps[] = {
        {"nothing yet", [] {}, false},
        {"the group is looked up", [&] { Garrisons().GetReinforceData(home); }, false},
        {"a screen listens", [&] { Garrisons().SubscribeForTileArmiesUpdates(home, listener); }, false},
        {"an ally arrives",
         [&] { Garrisons().AddReinforment(home, base::Make<ArmyData>("ally", "a1", "", std::nullopt), ME); }, true},
        {"the ally leaves", [&] { Garrisons().RemoveReinforcement(home, "ally"); }, false},
    };
    for (const auto& [step, act, reinforced] : steps) {
        act();
        EXPECT_EQ(Garrisons().IsUserReinforced(), reinforced) << step;
    }
}

TEST_F(ArmyGroups, AJoinOfAnotherAlliancesRallyIsNoJoin) {
    int joined = 0;
    Rallies().onPlayerJoinedRally.Add([&](const auto&, const auto&) { ++joined; });
    const auto march = base::Make<MarchData>(MarchBaseData{.user_id = ME, .rally_id = "elsewhere"}, "t1", false,
                                             MarchType::RALLY_JOIN);
    // With the player as owner and a join as type, only the unknown rally id keeps this march from
    // counting.
    march->OwnerUser = Game().kingdom->GetUserData(ME);
    Game().kingdom->MarchController->marchCreatedEvent.Raise(march);
    EXPECT_EQ(joined, 0);
    // The unknown id must not create a rally entry either.
    EXPECT_TRUE(Rallies().Rallies().empty());
}

}  // namespace
}  // namespace tidecrown
