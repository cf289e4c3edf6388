#include "core/flow/game_flow.h"
#include "core/game_manager.h"
#include "core/user_manager.h"
#include "economy/statistics_manager.h"
#include "kingdom/kingdom_manager.h"
#include "kingdom/kingdom_user_action_manager.h"
#include "kingdom/map/kingdom_map_controller.h"
#include "kingdom/tiles/gather_data.h"
#include "kingdom/tiles/npc_data.h"
#include "kingdom/users/user_data.h"
#include "network/messages/march_messages.h"
#include "network/requests_manager.h"
#include "support/player.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;

/// A new player on the sea map, who gives commands as its popups do.
class KingdomJourney : public testing::Test {
protected:
    KingdomJourney() {
        GameFlow::Instance().ChangeGameState();
        player.WaitUntilPlaying();
        player.WaitUntil([] { return Game().kingdom->IsSectorPreloaded; }, "the home sector");
    }

    static KingdomMapController& Map() { return *Game().kingdom->MapController; }
    static UserData& Me() { return *Game().user->userData; }

    template <class Element>
    int Closest(int level) {
        base::Ref<TileData> found;
        const auto fits = [level](const base::Ref<TileData>& tile) {
            return tile.As<Element>() && tile.As<Element>()->level == level;
        };
        Map().FindClosestTileData(fits, [&](const base::Ref<TileData>& tile) { found = tile; }, 60);
        player.WaitUntil([&] { return static_cast<bool>(found); }, "a target");
        return found->TileIndex();
    }

    void Send(int tile, MarchType type, MapElementType target) {
        const MarchRequestData fleet{.dest_tile_id = tile,
                                     .troops = {{"HOPLITE_T1", 60}, {"ARCHER_T1", 40}},
                                     .dest_kingdom_id = Game().user->KingdomId()};
        Game().kingdom->UserActionController->SendMarch(fleet, type, target, {},
                                                        [this](int code) { refusals.push_back(code); });
        player.Settle();
    }

    void SailUntil(const std::function<bool()>& condition) {
        for (int step = 0; step < 40 && !condition(); ++step) {
            player.LetTimePass(10s);
        }
        ASSERT_TRUE(condition());
    }

    test::Sandbox sandbox;
    test::Player player{sandbox};
    std::vector<int> refusals;
};

TEST_F(KingdomJourney, AFleetGathersThroughANewLoginUntilItIsRecalled) {
    const int tile = Closest<GatherData>(1);
    EXPECT_EQ(sandbox.Requests("/world/dispatch").size(), 1U);
    Send(tile, MarchType::GATHER_OUTWARD, MapElementType::GATHERING);
    ASSERT_TRUE(Me().HasAnyMarches());
    SailUntil([] { return Me().HasGatheringMarches(); });

    player.Relaunch();
    player.WaitUntil([&] { return Game().kingdom->GetUserIdByTile(tile) == Me().UserId; }, "the occupied spot");
    Requests().RequestRecallGatherAction({.tile_id = tile});
    player.WaitUntil([] { return Me().HasAnyMarches(); }, "the way home");
    EXPECT_FALSE(Game().kingdom->GetUserByTile(tile));
    SailUntil([] { return !Me().HasAnyMarches(); });
}

TEST_F(KingdomJourney, RaidersAreBeatenLevelByLevel) {
    Send(Closest<NPCData>(2), MarchType::ATTACK, MapElementType::NPC);
    player.WaitForText("Defeat one of level 1 first");
    EXPECT_EQ(refusals, std::vector{0});
    EXPECT_TRUE(sandbox.Requests("/marches/attack").empty());
    player.PressBack();

    const int tile = Closest<NPCData>(1);
    Send(tile, MarchType::ATTACK, MapElementType::NPC);
    SailUntil([&] { return Map().GetMapElementType(tile) == MapElementType::GATHERING; });
    EXPECT_TRUE(Map().GetTileData<GatherData>(tile)->IsLair());
    EXPECT_EQ(Game().statistics->GetAvailableNPCLevel(), 2);
}

TEST_F(KingdomJourney, ThePortTeleportsOnlyWhileNoFleetIsOut) {
    const int home = Game().user->tileIndex();
    int sea = home;
    while (Map().GetTileType(sea) != TileType::SEA || Map().IsTileOcupied(sea)) {
        ++sea;
    }
    sandbox.EditPlayer(R"({"items": {"ITM_TP_ADVANCED": 1}})");
    KingdomUserActionManager& commands = *Game().kingdom->UserActionController;
    const auto teleport = [&] {
        commands.CanTeleport(ShopItemAction::USE, sea, [&] { commands.Teleport(sea, {}, {}); }, {});
    };
    Send(Closest<NPCData>(1), MarchType::ATTACK, MapElementType::NPC);
    teleport();
    player.WaitForText("when your units are moving");
    player.PressBack();

    player.LetTimePass(10min);
    teleport();
    player.WaitUntil([&] { return Game().user->tileIndex() == sea; }, "the port to move");
    EXPECT_FALSE(Map().IsTileOcupied(home));
}

}  // namespace
}  // namespace tidecrown
