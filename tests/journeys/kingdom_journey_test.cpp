/*
 * Plays kingdom map scenarios through the client against a sandbox world: gathering, raids,
 * teleports, refused commands, sector loading, taps and scouting. Commands are given either by
 * touching the screen or directly through the managers, then judged by what the game state holds,
 * what the scene shows and which requests the sandbox logged. The fixture brings a fresh player to
 * the loaded home sector before each test. The helpers here read global game state, so a relaunch
 * or change of account changes what they see. Time moves only as far as a test lets it, so waits
 * and sailing steps have to come before the checks that depend on them.
 */
#include "journeys/kingdom_journey.h"

#include <functional>

#include <fmt/format.h>

#include "base/text.h"
#include "model/economy/items/consumable_manager.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/kingdom_users_data.h"
#include "model/network/online_constants.h"
#include "support/screen_box.h"
#include "view/kingdom/camera/kingdom_design.h"
#include "view/kingdom/camera/kingdom_input_events.h"
#include "view/kingdom/kingdom_fx_manager.h"
#include "view/kingdom/kingdom_scene.h"
#include "view/kingdom/kingdom_visual_objects.h"
#include "view/kingdom/march/march_objects.h"
#include "view/kingdom/march/ship_visual_data.h"
#include "view/kingdom/npc/npc_objects.h"
#include "view/kingdom/sites/gather_visual_data.h"
#include "view/kingdom/village/village_objects.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {
namespace {

// The step in tile index between a tile and the one in the same column of the next row. From tile
// 1000, `+ 2 * ROW` gives 2024, two rows on.
constexpr int ROW = 512;

/// Every sector that the map has asked for, once for each time it asked.
std::vector<int> SectorsAsked(test::Sandbox& sandbox) {
    std::vector<int> sectors;
    // Repeats are kept on purpose. Requests for {3, 5} and {5} give 3, 5, 5, which is how a caller
    // can tell that a sector was asked for twice.
    for (const test::LoggedRequest& request : sandbox.Requests("/world/dispatch")) {
        std::ranges::copy(base::json::FromValue<std::vector<int>>(request.body.At("sectors")),
                          std::back_inserter(sectors));
    }
    return sectors;
}

// Looks only at popups that are up now and compares the exact type name, so popups from an earlier
// tap must be hidden before the next one is judged.
bool AskedFor(std::string_view controller) {
    return std::ranges::any_of(UI().CurrentPopUps(), [&](const base::Ref<BaseController>& popup) {
        return popup->Type().Name() == controller;
    });
}

/// A free tile of sea, at or after this one.
int FreeSeaFrom(int tile) {
    // Walks forward by tile index and has no limit, so the start must have free sea somewhere
    // after it. Neighbours and figures covering the tile are not considered: that is enough for a
    // command given by tile number, while a tap needs ClearTileFrom.
    const KingdomMapController& map = *Game().kingdom->MapController;
    while (map.GetTileType(tile) != TileType::SEA || map.IsTileOcupied(tile)) {
        ++tile;
    }
    return tile;
}

bool HasEffectAt(int tile) {
    const MapInfo& grid = Game().kingdom->MapController->mapInfo;
    const engine::Vec3 place = grid.GetWorldPosition(tile);
    const auto effects = engine::Node::FindInScenes("Kingdom")->GetAllInChildren<TeleportFX>();
    // Compares x and z only, so the height at which the effect plays does not matter, and accepts
    // it within one cell's size of the tile's centre.
    return std::ranges::any_of(effects, [&](const base::Ref<TeleportFX>& effect) {
        const engine::Vec3 at = effect->GetNode().Position();
        return glm::distance(glm::vec2(at.x, at.z), glm::vec2(place.x, place.z)) < grid.cellSize;
    });
}

TEST_F(KingdomJourney, AFleetGathersThroughANewLoginUntilItIsRecalled) {
    const int tile = Closest<GatherData>(1);
    // Still the single request that loaded the home sector: finding the nearest spot must not have
    // asked for more.
    EXPECT_EQ(sandbox.Requests("/world/dispatch").size(), 1U);
    Send(tile, MarchType::GATHER_OUTWARD, MapElementType::GATHERING);
    ASSERT_TRUE(Me().HasAnyMarches());
    // Sailing goes in steps of 10 seconds, at most 40 of them, so the fleet has 400 seconds to
    // arrive before the test fails.
    SailUntil([] { return Me().HasGatheringMarches(); });

    // The new login has to bring back the occupied tile by itself, since nothing is sent again
    // before the recall.
    player.Relaunch();
    player.WaitUntil([&] { return Game().kingdom->GetUserIdByTile(tile) == Me().UserId; }, "the occupied spot");
    Requests().RequestRecallGatherAction({.tile_id = tile});
    player.WaitUntil([] { return Me().HasAnyMarches(); }, "the way home");
    // The spot is given up as soon as the fleet turns for home, not when it arrives.
    EXPECT_FALSE(Game().kingdom->GetUserByTile(tile));
    SailUntil([] { return !Me().HasAnyMarches(); });
}

// Covers both sides of the level rule: level 2 is refused while level 1 is undefeated, and beating
// level 1 makes level 2 available.
TEST_F(KingdomJourney, RaidersAreBeatenLevelByLevel) {
    Send(Closest<NPCData>(2), MarchType::ATTACK, MapElementType::NPC);
    player.WaitForText("Defeat one of level 1 first");
    // `std::vector{0}` holds one element of value 0, so this demands exactly one refusal, with
    // code 0. The empty request log then shows that the client refused without sending the attack.
    EXPECT_EQ(refusals, std::vector{0});
    EXPECT_TRUE(sandbox.Requests("/marches/attack").empty());
    player.PressBack();

    const int tile = Closest<NPCData>(1);
    Send(tile, MarchType::ATTACK, MapElementType::NPC);
    // Switched on while the fleet is still to fight, because quests are achieved only by what
    // happens from here on.
    JudgeQuests();
    // Victory is read from the map: the raider's tile turns into a gathering spot, which must be a
    // lair.
    SailUntil([&] { return Map().GetMapElementType(tile) == MapElementType::GATHERING; });
    EXPECT_TRUE(Map().GetTileData<GatherData>(tile)->IsLair());
    EXPECT_EQ(Game().statistics->GetAvailableNPCLevel(), 2);
    WaitUntilClaimable("DEFEAT_NPC_1");
}

TEST_F(KingdomJourney, ThePortTeleportsOnlyWhileNoFleetIsOut) {
    const std::string circe = sandbox.AddPlayer("Circe");
    const int home = Game().user->tileIndex();
    const int sea = FreeSeaFrom(home);
    sandbox.EditPlayer(R"({"items": {"ITM_TP_ADVANCED": 1}})");
    KingdomUserActionManager& commands = *Game().kingdom->UserActionController;
    // The move itself sits in the success callback of CanTeleport, so a refused check never
    // reaches Teleport.
    const auto teleport = [&] {
        commands.CanTeleport(ShopItemAction::USE, sea, [&] { commands.Teleport(sea, {}, {}); }, {});
    };
    Send(Closest<NPCData>(1), MarchType::ATTACK, MapElementType::NPC);
    teleport();
    player.WaitForText("when your units are moving");
    player.PressBack();

    // Long enough for the fleet to fight and return; the same command, unchanged, must now go
    // through.
    player.LetTimePass(10min);
    teleport();
    player.WaitUntil([&] { return HasEffectAt(sea); }, "the port to land");
    player.WaitUntil([&] { return Game().user->tileIndex() == sea; }, "the port to move");
    EXPECT_FALSE(Map().IsTileOcupied(home));
    EXPECT_EQ(Game().kingdom->GetUserIdByTile(sea), Me().UserId);

    // Seen from the other side: a neighbour lands in sight of the port.
    player.WaitUntil([&] { return static_cast<bool>(Game().kingdom->UsersData->GetVillageInfo(circe)); },
                     "Circe's port");
    // Noted before she moves, because the last check needs the tile she left.
    const int before = Game().kingdom->UsersData->GetVillageInfo(circe)->TileIndex();
    const int landing = FreeSeaFrom(sea + 2 * ROW);
    // Doubled braces come out of fmt::format as single ones: landing 2024 gives {"maptile_id":
    // 2024}.
    sandbox.Act(circe, "/world/teleport", fmt::format(R"({{"maptile_id": {}}})", landing));
    player.WaitUntil([&] { return HasEffectAt(landing); }, "her port to land");
    player.WaitUntil([&] { return Game().kingdom->GetUserIdByTile(landing) == circe; }, "her port to move");
    EXPECT_FALSE(Map().IsTileOcupied(before));
}

TEST_F(KingdomJourney, ARefusedCommandSaysWhyAndSendsNothing) {
    const std::string circe = sandbox.AddPlayer("Circe");
    sandbox.Act(circe, "/utility/use_utility_item", R"({"code": "ITM_SHIELD_8H"})");
    player.WaitUntil([&] { return static_cast<bool>(Game().kingdom->UsersData->GetVillageInfo(circe)); },
                     "Circe's port");
    const base::Ref<VillageData> shielded = Game().kingdom->UsersData->GetVillageInfo(circe);
    // The shield must be known to this client before the commands run, as the refusals below are
    // decided from what it knows.
    player.WaitUntil([&] { return shielded->ShieldActive(); }, "her shield");
    const int home = Game().user->tileIndex();
    const int port = shielded->TileIndex();
    const int sea = FreeSeaFrom(home + 3 * ROW);
    const int raider = Closest<NPCData>(1);
    // Forgets the requests made while setting up, so the final check sees only those caused by the
    // refused commands.
    sandbox.ClearRequests();

    KingdomUserActionManager& commands = *Game().kingdom->UserActionController;
    const auto to = [](int tile) {
        return MarchRequestData{
            .dest_tile_id = tile, .troops = {{"HOPLITE_T1", 10}}, .dest_kingdom_id = Game().user->KingdomId()};
    };
    const KingdomUserActionManager::Failed refused = [this](int code) { refusals.push_back(code); };
    // CanRallyTarget reports failure without a code. Recording 0 for it lets one expectation serve
    // all the rows.
    const KingdomUserActionManager::Done failed = [this] { refusals.push_back(0); };
    // Each row pairs a command with part of the message it must raise. The commands are only
    // stored here and run in the loop below; they capture by reference, so the tiles and callbacks
    // above must outlive it.
    const struct {
        const char* why;
        std::function<void()> command;
    } rows[] = {
        {"User is in your clan",
         [&] { commands.SendMarch(to(home), MarchType::ATTACK, MapElementType::VILLAGE, {}, refused); }},
        {"Your destination has changed",
         [&] { commands.SendMarch(to(sea), MarchType::ATTACK, MapElementType::NPC, {}, refused); }},
        {"protected by a peace shield",
         [&] { commands.SendMarch(to(port), MarchType::ATTACK, MapElementType::VILLAGE, {}, refused); }},
        {"protected by a peace shield",
         [&] { commands.CreateRally(to(port), MapElementType::VILLAGE, 0, {}, refused); }},
        {"does not belong to an ally",
         [&] { commands.SendReinforce(to(port), MarchType::REINFORCE, MapElementType::VILLAGE, {}, refused); }},
        {"does not belong to an ally", [&] { commands.Recall(port, {}, refused); }},
        {"Your destination has changed",
         [&] { commands.JoinRally(to(raider), "gone", MapElementType::NPC, {}, refused); }},
        {"Research Scouting in your Academy first",
         [&] { commands.SendScout(port, MapElementType::VILLAGE, nullptr, {}, refused, {}); }},
        {"Check your destination", [&] { commands.CanTeleport(ShopItemAction::USE, raider, {}, refused); }},
        {"You need a Hall of War", [&] { commands.CanRallyTarget(port, 1, {}, failed, {}, nullptr); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        // Emptied for each row, so that a command reporting its failure twice, or not at all,
        // cannot be hidden by its neighbours.
        refusals.clear();
        row.command();
        player.WaitForText(row.why);
        EXPECT_EQ(refusals, std::vector{0});
        player.PressBack();
    }
    // Other traffic is allowed; only a march or a teleport would mean that a refused command got
    // out.
    for (const test::LoggedRequest& request : sandbox.Requests()) {
        EXPECT_FALSE(base::Contains(request.path, "/marches/") || base::Contains(request.path, "/world/teleport"))
            << request.path;
    }
}

TEST_F(KingdomJourney, TheMapOpensOnThePortAndFetchesEachSectorOnce) {
    const int home = Game().user->tileIndex();
    const int homeSector = Map().GetSector(home);
    EXPECT_EQ(TileInView(), home);
    player.Wait(1s);
    // More than one, because the player's own port is counted too.
    EXPECT_GT(Shown<VillageMapObject>(), 1U) << "the neighbours' ports";
    EXPECT_GT(Shown<NPCMapObject>(), 0U);
    EXPECT_GT(Shown<GatherMapObject>(), 0U);

    const engine::Vec2 screen(engine::Screen::Size());
    const auto turnWheel = [&](int notches) {
        // One notch at a time with a pause after each, so the camera can follow before the next.
        for (int notch = 0; notch < notches; ++notch) {
            player.TurnWheel(screen / 2.0F, -1);
            player.Wait(1s);
        }
    };
    turnWheel(7);  // as far out as ships and ports are drawn
    // Drags until the middle of the screen lies in another sector, giving up after 20 drags; the
    // assertion below catches that case.
    for (int drag = 0; drag < 20 && Map().GetSector(TileInView()) == homeSector; ++drag) {
        player.Drag(screen * engine::Vec2(0.5F, 0.2F), screen * engine::Vec2(0.5F, 0.8F));
    }
    const int sector = Map().GetSector(TileInView());
    ASSERT_NE(sector, homeSector);
    player.Settle();
    player.Wait(1s);
    int shownThere = 0;
    // Searches the 41 by 41 tiles around the middle of the screen. Tiles of other sectors are left
    // out, so objects of the home sector near the border cannot make the check pass.
    for (int row = -20; row <= 20; ++row) {
        for (int column = -20; column <= 20; ++column) {
            const int tile = TileInView() + row * ROW + column;
            shownThere += Map().GetSector(tile) == sector && Game().kingdomScene->VisualObjects->GetVisualInfo(tile);
        }
    }
    EXPECT_GT(shownThere, 0) << "raiders and spots of the new sector";

    // Leaves for the city and comes back: the map must open on the port again, not where the drags
    // ended.
    player.Tap(CNST_HUD::PATH_MENU_ICON1);
    OpenMap();
    EXPECT_EQ(TileInView(), home);
    player.Wait(1s);
    const size_t ports = Shown<VillageMapObject>();
    const size_t markers = Shown<KingdomVillageBookmark>();
    EXPECT_GT(ports, 1U);
    // Two notches further out the ports, raiders and spots give way to bookmarks, which must
    // outnumber those seen before.
    turnWheel(2);
    EXPECT_EQ(Shown<VillageMapObject>() + Shown<NPCMapObject>() + Shown<GatherMapObject>(), 0U);
    EXPECT_GT(Shown<KingdomVillageBookmark>(), markers);

    std::vector<int> asked = SectorsAsked(sandbox);
    // Sorting puts repeats side by side for adjacent_find, as in 3, 5, 5, and binary_search needs
    // the order as well.
    std::ranges::sort(asked);
    EXPECT_EQ(std::ranges::adjacent_find(asked), asked.end()) << "a sector asked for twice";
    EXPECT_TRUE(std::ranges::binary_search(asked, homeSector));
    EXPECT_TRUE(std::ranges::binary_search(asked, sector));
}

TEST_F(KingdomJourney, ATapMarksItsTileAndAsksForThePopupOfWhatStandsThere) {
    std::vector<int> clicked;
    Map().OnMapTileClick.Add([&](MapElementType, int tile, const RawTile&) { clicked.push_back(tile); });
    const base::Ref<TileHighlight> highlight =
        KingdomDesign::Instance()->GetNode().GetInChildren<TileHighlight>(engine::Search::All);
    const int home = Game().user->tileIndex();
    // `isFetched` marks the tiles whose tap asks the server and raises OnMapTileClick. Open sea
    // does neither, yet still gets its highlight and popup.
    const struct {
        int tile;
        const char* popup;
        bool isFetched;
    } taps[] = {
        {ClearTileFrom(player, home + 2 * ROW, TileType::SEA), "EmptyTilePopupController", false},
        {home, "PlayerBasePopupController", true},
        {Closest<NPCData>(1), "NPCMapPopupController", true},
        {Closest<GatherData>(1), "GatheringPopupController", true},
    };
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.popup);
        KingdomCamera::Instance()->GoTo(Map().mapInfo.GetWorldPosition(tap.tile));
        player.Wait(1s);
        // Counted just before the tap, so that only requests made from here on are measured.
        const size_t requests = sandbox.Requests("/world/get-tiles").size();
        player.TapWorld(Map().mapInfo.GetWorldPosition(tap.tile));
        player.Settle();
        const engine::Vec3 pivot = Map().mapInfo.GetVisualPivot(tap.tile);
        EXPECT_NEAR(highlight->GetNode().Position().x, pivot.x, 0.01);
        EXPECT_NEAR(highlight->GetNode().Position().z, pivot.z, 0.01);
        EXPECT_EQ(sandbox.Requests("/world/get-tiles").size(), requests + (tap.isFetched ? 1 : 0));
        // Compares two truths: the last click reported must be this tile when it is fetched, and
        // must not be when it is sea.
        EXPECT_EQ(!clicked.empty() && clicked.back() == tap.tile, tap.isFetched);
        EXPECT_TRUE(AskedFor(tap.popup));
        UI().HideAllPopUps();
    }

    // An answer that is lost leaves the tile free to be asked about again.
    const engine::Vec3 spot = Map().mapInfo.GetWorldPosition(std::end(taps)[-1].tile);
    // The last row's tile is still in view from the loop, so its spot can be tapped without moving
    // the camera.
    const size_t requests = sandbox.Requests("/world/get-tiles").size();
    sandbox.Force({.path = "/world/get-tiles", .code = 5004});
    player.TapWorld(spot);
    player.TapWorld(spot);
    player.Settle();
    // If the lost answer left the tile marked as being asked about, the second tap would send
    // nothing and the count would rise by 1 only.
    EXPECT_EQ(sandbox.Requests("/world/get-tiles").size(), requests + 2);
}

/// What the node at this path below the view on the tile draws on the screen.
template <class View>
engine::Rect PictureOn(int tile, std::string_view picture) {
    const engine::Vec3 pivot = Game().kingdom->MapController->mapInfo.GetVisualPivot(tile);
    // A view is matched to its tile by standing on the tile's visual pivot. If none does, the test
    // is marked as failed but goes on with an empty rectangle.
    for (const base::Ref<View>& view : engine::Node::FindInScenes("Kingdom")->GetAllInChildren<View>()) {
        if (glm::distance(view->GetNode().Position(), pivot) < 0.01F) {
            return test::ScreenRectOf(*view->GetNode().Find(std::string(picture)));
        }
    }
    ADD_FAILURE() << "no view on tile " << tile;
    return {};
}

TEST_F(KingdomJourney, ATapOnTheTopOfAPictureOpensThePopupOfItsElementNotOfTheTileBehind) {
    const int home = Game().user->tileIndex();
    // The picture is given as a function because its place on the screen is known only once the
    // camera has gone to the tile.
    const struct {
        int tile;
        std::function<engine::Rect(int)> picture;
        const char* popup;
    } taps[] = {
        {home, [](int tile) { return PictureOn<VillageMapObject>(tile, "View/Port"); }, "PlayerBasePopupController"},
        {Closest<NPCData>(1), [](int tile) { return PictureOn<NPCMapObject>(tile, "Anchor"); },
         "NPCMapPopupController"},
        {Closest<GatherData>(1), [](int tile) { return PictureOn<GatherMapObject>(tile, "View/Spot"); },
         "GatheringPopupController"},
    };
    // A spot's picture is small, and in some worlds the nearest one keeps within its own tile: then it has nothing
    // to show here, but the port's and the raider's always reach over the next tile.
    int overTheNextTile = 0;
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.popup);
        ShowTile(player, tap.tile);
        const engine::Rect picture = tap.picture(tap.tile);
        const engine::Camera& camera = *KingdomCamera::Instance()->mainCamera;
        // The edge of the picture farthest from the middle of its tile, a little inside it.
        const float ground = engine::Vec2(camera.WorldToScreen(Map().mapInfo.GetWorldPosition(tap.tile))).y;
        // Picks the end by distance, whichever way y runs. With the ground at 300 and a picture
        // from 100 to 320, the distances are 200 and 20, so 0.1 is chosen and the tap lands at 100
        // + 220 * 0.1 = 122.
        const float far = std::abs(picture.y - ground) > std::abs(picture.Max().y - ground) ? 0.1F : 0.9F;
        const engine::Vec2 top{picture.Center().x, picture.y + picture.height * far};
        const int under =
            Map().GetTileIndex(MathUtils::GetXOZPanePointAtHeight(top, camera, Map().mapInfo.cellsHeight));
        // The point still falls on the element's own tile, so a tap there could not tell the
        // picture from the ground.
        if (under == tap.tile) {
            continue;
        }
        ++overTheNextTile;
        player.TapAt(top);
        player.Settle();
        EXPECT_TRUE(AskedFor(tap.popup));
        EXPECT_FALSE(AskedFor("EmptyTilePopupController"));
        UI().HideAllPopUps();
    }
    // Guards against a run in which the skips above leave almost nothing tested.
    EXPECT_GE(overTheNextTile, 2) << "pictures whose top stands over the next tile";

    // Open water beside the port still opens the sea's own popup.
    TapClearTile(player, home + 3 * ROW, TileType::SEA);
    EXPECT_TRUE(AskedFor("EmptyTilePopupController"));
}

TEST_F(KingdomJourney, AScoutUnderAShieldAsksFirstAndIsSeenComingByItsTarget) {
    const std::string circe = sandbox.AddPlayer("Circe");
    // Kept now, because after the change of account Game().user stands for Circe.
    const std::string self = Game().user->serverUserId();
    // Without the scouting research the command would be refused before it could ask about the
    // shield.
    sandbox.EditPlayer(R"({"researches": {"RSCH_SCOUTING": 1}, "buildings": [
        {"slot": 0, "code": "BLDTOWNHALL", "level": 1}, {"slot": 2, "code": "BLDACADEMY", "level": 1}]})");
    // Far enough off for the scout to be at sea still when she next looks.
    const int target = FreeSeaFrom(Game().user->tileIndex() + 30 * ROW);
    sandbox.Act(circe, "/world/teleport", fmt::format(R"({{"maptile_id": {}}})", target));
    player.Relaunch();
    OpenMap();
    player.WaitUntil([&] { return Game().kingdom->GetUserIdByTile(target) == circe; }, "Circe's port");

    Game().consumables->UseUtilityItem("ITM_SHIELD_8H", 1, ShopItemAction::USE, ItemType::Shield, {}, {});
    player.WaitUntil([] { return Me().village->ShieldActive(); }, "the shield");
    KingdomUserActionManager& commands = *Game().kingdom->UserActionController;
    // Stops with the question on the screen; the caller answers it with "No" or "Yes".
    const auto scout = [&] {
        commands.SendScout(target, MapElementType::VILLAGE, nullptr, {}, [&](int code) { refusals.push_back(code); },
                           {});
        player.WaitForText("will end your shield");
        player.Settle();
    };
    scout();
    player.TapText("No");
    // Declining counts as a refusal with code 0, and no scout is sent.
    EXPECT_EQ(refusals, std::vector{0});
    EXPECT_TRUE(sandbox.Requests("/marches/scout").empty());

    // Other fleets may be on show already, so the new ship is judged by the difference.
    const size_t ships = Shown<ShipObject>();
    const size_t lines = Shown<MarchLineObject>();
    scout();
    player.TapText("Yes");
    EXPECT_EQ(sandbox.Requests("/marches/scout").size(), 1U);
    player.WaitUntil([] { return !Me().village->ShieldActive(); }, "the shield to fall");
    player.Wait(1s);
    EXPECT_EQ(Shown<ShipObject>(), ships + 1);
    EXPECT_EQ(Shown<MarchLineObject>(), lines) << "a scout sails without a route";

    // Circe's own phone, which she has not opened since.
    player.MoveToNewDevice();
    // The first account gives up its device id and Circe's takes this device's, so the relaunch
    // logs in as her. Both edits must come before it, and the first relies on Game().user still
    // being the scout's sender.
    sandbox.EditPlayer(R"({"account": {"device_id": ""}})", Game().user->serverUserId());
    sandbox.EditPlayer(fmt::format(R"({{"account": {{"device_id": "{}"}}}})", OnlineConstants::DeviceID()), circe);
    player.Relaunch();
    // Stops here on the wrong account, since from now on Me() is meant to be the target and the
    // scout an incoming march.
    ASSERT_EQ(Game().user->serverUserId(), circe);
    OpenMap();
    const base::Ref<MarchData> coming = Me().GetFirstIncomingMarch();
    ASSERT_TRUE(coming);
    EXPECT_EQ(coming->marchType, MarchType::SCOUT);
    EXPECT_EQ(coming->OwnerUser->UserId, self);
    player.WaitUntil(
        [&] { return static_cast<bool>(Game().kingdomScene->VisualObjects->TryGetMarchView(coming->timerId)); },
        "its ship");
}

}  // namespace
}  // namespace tidecrown
