#include <cmath>
#include <numbers>

#include "core/flow/game_flow.h"
#include "core/game_manager.h"
#include "core/user_manager.h"
#include "engine/input/input.h"
#include "engine/loop/loop.h"
#include "engine/loop/screen.h"
#include "kingdom/camera/kingdom_camera.h"
#include "kingdom/kingdom_manager.h"
#include "kingdom/map/kingdom_map_controller.h"
#include "measure.h"
#include "support/peopled_world.h"
#include "support/player.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;

constexpr int CITY_FRAMES = 300;
constexpr int PAN_FRAMES = 240;  // at each zoom
constexpr int SPOTS = 2000;
constexpr int MARCHES = 300;
constexpr int GROWTH = 100;
constexpr int MAP_SIZE = 512;
/// Further from the player's port than any pan goes or any view reaches, in tiles along either axis.
constexpr int OUT_OF_VIEW = 90;

/// The main thread's work of each frame, short of the graphics device.
struct Frames {
    std::vector<double> seconds;
    int mostDrawCalls = 0;
};

/// Plays the game's scenes and times their frames.
class Scenes : public test::PeopledSea {
public:
    /// Frames as the game plays them, with `move` called before each.
    void Play(int count, Frames& frames, const std::function<void(int frame)>& move = {}) {
        engine::Loop& loop = engine::Loop::Current();
        for (int frame = 0; frame < count; ++frame) {
            sandbox.SyncClock();
            if (move) {
                move(frame);
            }
            const bench::Stopwatch stopwatch;
            loop.Step(test::Player::FRAME);
            const engine::DrawStats stats = loop.MeasureDrawing();
            frames.seconds.push_back(stopwatch.Seconds());
            frames.mostDrawCalls = std::max(frames.mostDrawCalls, stats.drawCalls);
        }
        player.Settle();
    }

    /// A finger held down and moved in a figure of eight, which ends where it began.
    void Pan(Frames& frames) {
        const engine::Vec2 middle = engine::Vec2(engine::Screen::Size()) / 2.0F;
        const auto at = [&](int frame) {
            const float turn = 2 * std::numbers::pi_v<float> * static_cast<float>(frame) / PAN_FRAMES;
            return middle + engine::Vec2(middle.x * 0.8F * std::sin(turn), middle.y * 0.6F * std::sin(2 * turn));
        };
        for (const float zoom : {170.0F, 350.0F}) {
            KingdomCamera::Instance()->SetZoom(zoom);
            player.Wait(1s);
            engine::Input::PressPointer(middle);
            Play(PAN_FRAMES + 1, frames, [&](int frame) { engine::Input::MovePointer(at(frame)); });
            engine::Input::ReleasePointer(middle);
            player.Wait(1s);
        }
    }

    /// Spots on free sea far from the player's port; returns how many found a tile.
    static int AddFarSpots(int count) {
        const KingdomMapController& map = *Game().kingdom->MapController;
        const int home = Game().user->tileIndex();
        int added = 0;
        for (int tile = 0; tile < MAP_SIZE * MAP_SIZE && added < count; ++tile) {
            const bool far = std::abs(tile / MAP_SIZE - home / MAP_SIZE) > OUT_OF_VIEW ||
                             std::abs(tile % MAP_SIZE - home % MAP_SIZE) > OUT_OF_VIEW;
            if (far && map.GetTileType(tile) == TileType::SEA && !map.GetTileData(tile)) {
                AddSpot(tile, "Resource2");
                ++added;
            }
        }
        return added;
    }

    test::Sandbox sandbox;
    test::Player player{sandbox};
};

TEST(Bench, Scenes) {
    Scenes scenes;
    test::Sandbox& sandbox = scenes.sandbox;
    test::Player& player = scenes.player;
    sandbox.EditPlayer(test::FullCity(15));
    player.Relaunch();
    player.Wait(2s);
    Frames city;
    scenes.Play(CITY_FRAMES, city);
    bench::Report("frame.city", 1000 * bench::Percentile(city.seconds, 0.99), 2, "ms");

    GameFlow::Instance().ChangeGameState();
    player.WaitUntilPlaying();
    player.WaitUntil([] { return Game().kingdom->IsSectorPreloaded; }, "the home sector");
    scenes.Crowd(SPOTS, MARCHES);
    player.Wait(5s);  // a view for each, twenty a frame
    Frames map;
    scenes.Pan(map);
    bench::Report("frame.map", 1000 * bench::Percentile(map.seconds, 0.99), 4, "ms");

    const int added = scenes.AddFarSpots(GROWTH * SPOTS);
    player.Wait(2s);
    Frames crowded;
    scenes.Pan(crowded);
    const double growth =
        added < GROWTH * SPOTS ? INFINITY : bench::Median(crowded.seconds) / bench::Median(map.seconds);
    bench::Report("frame.map.growth", growth, 1.2, "x");
    EXPECT_EQ(added, GROWTH * SPOTS) << "free tiles of sea out of view";

    bench::Report("draw.calls", std::max({city.mostDrawCalls, map.mostDrawCalls, crowded.mostDrawCalls}), 60, "");
}

}  // namespace
}  // namespace tidecrown
