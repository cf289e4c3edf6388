#pragma once

#include "app/flow/game_flow.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "layouts/HUD.h"
#include "model/economy/statistics_manager.h"
#include "model/events/quests/quests_manager.h"
#include "model/game/game_manager.h"
#include "model/game/helpers/math_utils.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/kingdom_user_action_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/tiles/npc_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/march_messages.h"
#include "model/network/requests_manager.h"
#include "support/player.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/scene/camera_rays.h"
#include "view/visuals/visual_object.h"

namespace tidecrown {

using namespace std::chrono_literals;

/// A tile of this kind with nothing on it, at or after this one.
inline int FreeTileFrom(int tile, TileType type) {
    const KingdomMapController& map = *Game().kingdom->MapController;
    while (map.GetTileType(tile) != type || map.IsTileOcupied(tile)) {
        ++tile;
    }
    return tile;
}

/// Brings the tile into view.
inline engine::Vec3 ShowTile(test::Player& player, int tile) {
    const engine::Vec3 place = Game().kingdom->MapController->mapInfo.GetWorldPosition(tile);
    KingdomCamera::Instance()->GoTo(place);
    player.Wait(1s);
    return place;
}

/// Brings the tile into view and taps it.
inline void TapTile(test::Player& player, int tile) {
    player.TapWorld(ShowTile(player, tile));
    player.Settle();
}

/// Whether a tap on the tile in view would reach the tile itself: nothing stands on it or beside it, and no
/// figure that takes taps (a raider, a fleet, a port, a spot) covers the point, as the map's input sees it now.
inline bool TapReachesTheTile(int tile) {
    const KingdomMapController& map = *Game().kingdom->MapController;
    const MapCell cell = map.mapInfo.GetCell(tile);
    for (int row = cell.row - 1; row <= cell.row + 1; ++row) {
        for (int column = cell.column - 1; column <= cell.column + 1; ++column) {
            if (map.mapInfo.IsInside(MapCell{row, column}) && map.IsTileOcupied(map.mapInfo.GetIndex({row, column}))) {
                return false;
            }
        }
    }
    const engine::Camera& camera = *KingdomCamera::Instance()->mainCamera;
    const engine::Vec3 place = map.mapInfo.GetWorldPosition(tile);
    const engine::Vec3 tapped =
        MathUtils::GetXOZPanePointAtHeight(camera.WorldToScreen(place), camera, map.mapInfo.cellsHeight);
    constexpr float REACH = 100;  // as far as the map's input looks
    const base::Ref<engine::Node> hit = MathUtils::GetCamDirectionCollisionForWorldPoint(tapped, camera, REACH);
    return map.GetTileIndex(tapped) == tile && !hit;
}

/// The first tile of this kind at or after this one that a tap reaches, brought into view.
inline int ClearTileFrom(test::Player& player, int tile, TileType type) {
    for (int tried = 0; tried < 50; ++tried, ++tile) {
        tile = FreeTileFrom(tile, type);
        ShowTile(player, tile);
        if (TapReachesTheTile(tile)) {
            return tile;
        }
    }
    ADD_FAILURE() << "no clear tile to tap";
    return tile;
}

/// Taps the first tile of this kind at or after this one that a tap reaches, checked at the moment of the tap,
/// and answers it.
inline int TapClearTile(test::Player& player, int tile, TileType type) {
    tile = ClearTileFrom(player, tile, type);
    player.TapWorld(Game().kingdom->MapController->mapInfo.GetWorldPosition(tile));
    player.Settle();
    return tile;
}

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

    /// The map's objects of that kind that are on show.
    template <class Shape>
    static size_t Shown() {
        return engine::Node::FindInScenes("Kingdom")->GetAllInChildren<Shape>().size();
    }

    /// The tile in the middle of the screen.
    static int TileInView() {
        const engine::Vec2 middle = engine::Vec2(engine::Screen::Size()) / 2.0F;
        return Map().GetTileIndex(
            MathUtils::GetXOZPanePointAtHeight(middle, *KingdomCamera::Instance()->mainCamera, 0));
    }

    void TapTile(int tile) { tidecrown::TapTile(player, tile); }

    /// From now on the sandbox achieves the mentor's quests as the player acts.
    void JudgeQuests() { sandbox.Control("world", R"({"patch": {"quests_judged": true}})"); }

    /// Until the quest's reward waits to be claimed.
    void WaitUntilClaimable(const std::string& quest) {
        player.WaitUntil(
            [&] {
                const auto achieved = Game().questsManager->GetQuestInstanceDataById(quest);
                return achieved && achieved->IsUnclaimed;
            },
            quest);
    }

    /// From the city, with the bottom bar's button.
    void OpenMap() {
        player.Tap(CNST_HUD::PATH_MENU_ICON1);
        player.WaitUntil([] { return GameFlow::Instance().CurrentState() == GameFlowState::KINGDOM; }, "the sea map");
        player.WaitUntil([] { return Game().kingdom->IsSectorPreloaded; }, "the home sector");
    }
};

}  // namespace tidecrown
