#include "journeys/kingdom_journey.h"

namespace tidecrown {
namespace {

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
