#pragma once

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

}  // namespace tidecrown
