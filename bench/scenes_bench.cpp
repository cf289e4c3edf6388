#include <cmath>
#include <numbers>

#include "app/flow/game_flow.h"
#include "engine/input/input.h"
#include "engine/loop/loop.h"
#include "engine/loop/screen.h"
#include "measure.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/tiles/gather_data.h"
#include "support/peopled_world.h"
#include "support/player.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/kingdom/kingdom_scene.h"
#include "view/kingdom/kingdom_visual_objects.h"
#include "windowed.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;

constexpr int CITY_FRAMES = 300;
constexpr int PAN_FRAMES = 240;  // at each zoom
constexpr int SPOTS = 2000;
constexpr int MARCHES = 300;
constexpr int GROWTH = 100;
constexpr int GROWTH_ROUNDS = 2;  // with the far spots and without, in turn
constexpr int MAP_SIZE = 512;
/// Further from the player's port than any pan goes or any view reaches, in tiles along either axis.
constexpr int OUT_OF_VIEW = 90;

/// Frames drawn in a window: the main thread's CPU time of each, that of the drawing thread, which puts the frame
/// before through the graphics driver meanwhile, and the whole process's over all of them, every thread and so the
/// rasteriser's too.
struct Frames {
    std::vector<double> mainThread;     // seconds
    std::vector<double> drawingThread;  // seconds
    double process = 0;                 // seconds
    int mostDrawCalls = 0;              // and clears
    int mostDraws = 0;                  // each that the driver is given
    int mostBatches = 0;                // of a frame drawn whole

    void Add(const Frames& more) {
        mainThread.insert(mainThread.end(), more.mainThread.begin(), more.mainThread.end());
        drawingThread.insert(drawingThread.end(), more.drawingThread.begin(), more.drawingThread.end());
        process += more.process;
        mostDrawCalls = std::max(mostDrawCalls, more.mostDrawCalls);
        mostDraws = std::max(mostDraws, more.mostDraws);
        mostBatches = std::max(mostBatches, more.mostBatches);
    }
    /// Milliseconds.
    [[nodiscard]] double ProcessPerFrame() const { return 1000 * process / static_cast<double>(mainThread.size()); }
};

/// Plays the game's scenes and times their frames.
class Scenes : public test::PeopledSea {
public:
    /// Frames as the game plays them, with `move` called before each.
    void Play(int count, Frames& frames, const std::function<void(int frame)>& move = {}) {
        engine::Loop& loop = engine::Loop::Current();
        double uncounted = 0;  // the bench's own work in between
        loop.WaitForDrawing();
        static_cast<void>(loop.TakeDrawingTimes());
        const double process = bench::ProcessCpuSeconds();
        for (int frame = 0; frame < count; ++frame) {
            sandbox.SyncClock();
            if (move) {
                move(frame);
            }
            const double before = bench::ThreadCpuSeconds();
            loop.Step(test::Player::FRAME);
            const double after = bench::ThreadCpuSeconds();
            frames.mainThread.push_back(after - before);
            // What the device was given: a batch once however many rectangles drawn again repeat it with another
            // scissor, and each repeat beside it.
            frames.mostDrawCalls = std::max(frames.mostDrawCalls, loop.LastDrawn().drawCalls);
            frames.mostDraws = std::max(frames.mostDraws, loop.LastDrawn().draws);
            frames.mostBatches = std::max(frames.mostBatches, loop.MeasureDrawing().drawCalls);
            uncounted += bench::ThreadCpuSeconds() - after;
        }
        // The last frame is drawn too.
        loop.WaitForDrawing();
        frames.process += bench::ProcessCpuSeconds() - process - uncounted;
        const std::vector<double> drawing = loop.TakeDrawingTimes();
        frames.drawingThread.insert(frames.drawingThread.end(), drawing.begin(), drawing.end());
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

    /// Spots on free sea far from the player's port.
    static std::vector<base::Ref<GatherData>> AddFarSpots(int count) {
        const KingdomMapController& map = *Game().kingdom->MapController;
        const int home = Game().user->tileIndex();
        std::vector<base::Ref<GatherData>> added;
        for (int tile = 0; tile < MAP_SIZE * MAP_SIZE && std::ssize(added) < count; ++tile) {
            const bool far = std::abs(tile / MAP_SIZE - home / MAP_SIZE) > OUT_OF_VIEW ||
                             std::abs(tile % MAP_SIZE - home % MAP_SIZE) > OUT_OF_VIEW;
            if (far && map.GetTileType(tile) == TileType::SEA && !map.GetTileData(tile)) {
                added.push_back(AddSpot(tile, "Resource2"));
            }
        }
        return added;
    }

    static void Remove(const std::vector<base::Ref<GatherData>>& spots) {
        for (const base::Ref<GatherData>& spot : spots) {
            Game().kingdom->MapController->RemoveData(spot);
        }
    }

    test::Sandbox sandbox;
    test::Player player{sandbox, {.window = true, .size = engine::IVec2(720, 1280)}};
};

/// The fleets whose timers the game holds and whose ships it shows.
int SailingShips() {
    return static_cast<int>(std::ranges::count_if(TimersManager::Timers(), [](const base::Ref<TimerCalv>& timer) {
        return timer->TimerId().starts_with("voyage") &&
               Game().kingdomScene->VisualObjects->TryGetMarchView(timer->TimerId());
    }));
}

std::string Beside(const Frames& frames) {
    return fmt::format("drawing thread {:.2f} ms, whole process {:.1f} ms of CPU a frame",
                       1000 * bench::Percentile(frames.drawingThread, 0.99), frames.ProcessPerFrame());
}

/// In a window, on the simulated clock: each frame costs what its work costs.
TEST(Bench, Scenes) {
    const test::Display display;
    if (display.Missing()) {
        bench::Unmeasured("frame.city", 2, "ms", *display.Missing());
        bench::Unmeasured("frame.map", 4, "ms", *display.Missing());
        bench::Unmeasured("frame.map.growth", 1.2, "x", *display.Missing());
        bench::Unmeasured("draw.calls", 60, "", *display.Missing());
        return;
    }
    Scenes scenes;
    test::Sandbox& sandbox = scenes.sandbox;
    test::Player& player = scenes.player;
    sandbox.EditPlayer(test::FullCity(15));
    player.Relaunch();
    player.Wait(2s);
    Frames city;
    scenes.Play(CITY_FRAMES, city);
    bench::Report("frame.city", 1000 * bench::Percentile(city.mainThread, 0.99), 2, "ms", bench::Goal::AtMost,
                  Beside(city));

    GameFlow::Instance().ChangeGameState();
    player.WaitUntilPlaying();
    player.WaitUntil([] { return Game().kingdom->IsSectorPreloaded; }, "the home sector");
    scenes.Crowd(SPOTS, MARCHES, true);
    player.Wait(5s);  // a view for each, twenty a frame
    EXPECT_EQ(SailingShips(), MARCHES) << "a ship on the map for each fleet that the timers hold";
    Frames map;
    scenes.Pan(map);
    bench::Report("frame.map", 1000 * bench::Percentile(map.mainThread, 0.99), 4, "ms", bench::Goal::AtMost,
                  Beside(map));

    // Taking turns, so that what else the machine does falls on both alike.
    Frames crowded;
    for (int round = 0; round < GROWTH_ROUNDS; ++round) {
        const std::vector<base::Ref<GatherData>> far = scenes.AddFarSpots(GROWTH * SPOTS);
        ASSERT_EQ(std::ssize(far), GROWTH * SPOTS) << "free tiles of sea out of view";
        player.Wait(2s);
        Frames more;
        scenes.Pan(more);
        crowded.Add(more);
        Scenes::Remove(far);
        player.Wait(2s);
        if (round + 1 < GROWTH_ROUNDS) {
            Frames again;
            scenes.Pan(again);
            map.Add(again);
        }
    }
    bench::Report("frame.map.growth", bench::Median(crowded.mainThread) / bench::Median(map.mainThread), 1.2, "x");
    bench::Report("draw.calls", std::max({city.mostDrawCalls, map.mostDrawCalls, crowded.mostDrawCalls}), 60, "",
                  bench::Goal::AtMost,
                  fmt::format("{} draws with the repeats in each rectangle; {} in a frame drawn whole",
                              std::max({city.mostDraws, map.mostDraws, crowded.mostDraws}),
                              std::max({city.mostBatches, map.mostBatches, crowded.mostBatches})));
}

}  // namespace
}  // namespace tidecrown
