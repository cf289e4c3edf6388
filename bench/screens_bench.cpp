#include <filesystem>

#include <fmt/format.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout/layout.h"
#include "engine/loop/loop.h"
#include "layouts/GalleryLists.h"
#include "measure.h"
#include "platform/folders.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "view/ui/layout/pax_ui_builder.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/ui/screens/ui_root.h"
#include "view/ui/widgets.h"
#include "windowed.h"

namespace tidecrown {
namespace {

constexpr int RUNS = 9;
constexpr int ROWS = 100;

/// The built layout with the most in it.
std::string LargestLayout() {
    std::filesystem::path largest;
    for (const auto& file :
         std::filesystem::directory_iterator(platform::Folders::Installation() / "assets/resources/PaxResearch/SVG")) {
        if (largest.empty() || file.file_size() > std::filesystem::file_size(largest)) {
            largest = file.path();
        }
    }
    return largest.stem();
}

/// The seconds of filling so many rows into the gallery's list, empty on a new stage, with the frame that lays them
/// out. Undrawn, the drawing short of the graphics device, and the main thread's CPU time; in a window, the frame
/// drawn and shown, the wait for the rasteriser included, and the whole process's CPU time, every thread. Real time
/// beside it.
struct Fill {
    double cpu = 0;
    double real = 0;
};

/// On a page of its own; drawn, the page goes again after it, for the next on the same stage.
Fill FillPage(test::UiStage& stage, int rows, bool drawn) {
    const ComponentRef page = stage.Build("GalleryLists");
    const base::Ref<ListComponent> list = page->Find<ScrollListComponent>(CNST_GalleryLists::PATH_SCROLL)->List();
    if (drawn) {
        stage.Step();  // the empty list shown first, as a player sees it before it fills
        stage.loop.WaitForDrawing();
    }
    const auto cpuSeconds = drawn ? bench::ProcessCpuSeconds : bench::ThreadCpuSeconds;
    const double cpu = cpuSeconds();
    const double real = bench::TimeOf([&] {
        list->ForEach(rows, [](const ComponentRef& row, int index) {
            row->Find(CNST_GalleryLists::PATH_NAME)->SetText(fmt::format("Row {}", index));
        });
        stage.Step();
        if (drawn) {
            stage.loop.WaitForDrawing();
        } else {
            stage.loop.MeasureDrawing();
        }
    });
    const Fill fill = {cpuSeconds() - cpu, real};
    if (drawn) {
        page->GetNode().Destroy();
        stage.Step();
    }
    return fill;
}

Fill FillList(int rows) {
    test::UiStage stage;
    return FillPage(stage, rows, false);
}

/// In the city, in a window, beside the screens that are open and without a controller: from reading the layout
/// until the end of the first frame that draws it, the wait for the rasteriser included. The first open of the
/// process is the cold one; the warm one is the median of those after it.
TEST(Bench, Screens) {
    const test::Display display;
    if (display.Missing()) {
        bench::Unmeasured("screen.open", 16, "ms", *display.Missing());
        return;
    }
    test::Sandbox sandbox;
    test::Player player(sandbox, {.window = true, .size = engine::IVec2(720, 1280)});
    player.Wait(std::chrono::seconds(1));
    const std::string layout = LargestLayout();
    std::vector<double> times;
    std::vector<double> building;  // of those times, before the frame
    for (int run = 0; run <= RUNS; ++run) {
        ComponentRef root;
        engine::Loop::Current().WaitForDrawing();  // of the frames before
        const bench::Stopwatch stopwatch;
        root = PaxUIBuilder::BuildFromSymbol(layout, BuildMode::Prebuilt, &UI().Canvas()->GetNode());
        root->OnBuildingComplete(nullptr, nullptr);
        engine::Layout::RebuildMarked();
        building.push_back(stopwatch.Seconds());
        engine::Loop::Current().Step(test::Player::FRAME);
        engine::Loop::Current().WaitForDrawing();  // until it is shown
        times.push_back(stopwatch.Seconds());
        root->GetNode().Destroy();
        player.Step();
    }
    const double cold = times.front();
    const double warm = bench::Median({times.begin() + 1, times.end()});
    bench::Report("screen.open", 1000 * std::max(cold, warm), 16, "ms", bench::Goal::AtMost,
                  fmt::format("{}: cold {:.1f} ms, warm {:.1f} ms, of which built and laid out {:.1f} and {:.1f} ms",
                              layout, 1000 * cold, 1000 * warm, 1000 * building.front(),
                              1000 * bench::Median({building.begin() + 1, building.end()})));
}

TEST(Bench, Lists) {
    std::vector<double> cpu;
    std::vector<double> real;
    const double growth = bench::InterleavedRatio(
        RUNS, [] { return FillList(ROWS).cpu; },
        [&] {
            const Fill fill = FillList(10 * ROWS);
            cpu.push_back(fill.cpu);
            real.push_back(fill.real);
            return fill.cpu;
        });
    // The first of each went to warming the caches.
    const double fill = bench::Median({cpu.begin() + 1, cpu.end()});
    bench::Report(
        "list.fill", 1000 * fill, 10, "ms", bench::Goal::AtMost,
        fmt::format("main thread CPU time; real time {:.1f} ms", 1000 * bench::Median({real.begin() + 1, real.end()})));
    bench::Report("list.growth", growth, 11, "x");
}

/// What the player waits for: the filled list drawn and shown.
TEST(Bench, DrawnList) {
    const test::Display display;
    if (display.Missing()) {
        bench::Unmeasured("list.fill.drawn", 10, "ms", *display.Missing());
        return;
    }
    // One window for all, each fill on a new page.
    test::UiStage stage(engine::IVec2(720, 1280), engine::LoopMode::Window);
    static_cast<void>(FillPage(stage, 10 * ROWS, true));  // for the caches
    std::vector<double> cpu;
    std::vector<double> real;
    for (int run = 0; run < RUNS; ++run) {
        const Fill fill = FillPage(stage, 10 * ROWS, true);
        cpu.push_back(fill.cpu);
        real.push_back(fill.real);
    }
    bench::Report("list.fill.drawn", 1000 * bench::Median(real), 10, "ms", bench::Goal::AtMost,
                  fmt::format("real time until shown; whole process CPU time {:.1f} ms", 1000 * bench::Median(cpu)));
}

}  // namespace
}  // namespace tidecrown
