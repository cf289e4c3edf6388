#include <filesystem>

#include <fmt/format.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout/layout.h"
#include "layouts/GalleryLists.h"
#include "measure.h"
#include "platform/folders.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/layout/pax_ui_builder.h"
#include "ui/screens/pax_ui_manager.h"
#include "ui/screens/ui_root.h"
#include "ui/widgets.h"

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

/// A new stage with the gallery's list, empty, and the rows filled into it, laid out and drawn short of the
/// graphics device. Gives the seconds of the filling and the frame after it.
double FillList(int rows) {
    test::UiStage stage;
    const ComponentRef page = stage.Build("GalleryLists");
    const base::Ref<ListComponent> list = page->Find<ScrollListComponent>(CNST_GalleryLists::PATH_SCROLL)->List();
    return bench::TimeOf([&] {
        list->ForEach(rows, [](const ComponentRef& row, int index) {
            row->Find(CNST_GalleryLists::PATH_NAME)->SetText(fmt::format("Row {}", index));
        });
        stage.Step();
        stage.loop.MeasureDrawing();
    });
}

/// In the city, beside the screens that are open, without a controller.
TEST(Bench, Screens) {
    test::Sandbox sandbox;
    test::Player player(sandbox);
    const std::string layout = LargestLayout();
    std::vector<double> times;
    for (int run = 0; run <= RUNS; ++run) {
        ComponentRef root;
        const double time = bench::TimeOf([&] {
            root = PaxUIBuilder::BuildFromSymbol(layout, BuildMode::Prebuilt, &UI().Canvas()->GetNode());
            root->OnBuildingComplete(nullptr, nullptr);
            engine::Layout::RebuildMarked();
        });
        root->GetNode().Destroy();
        player.Step();
        if (run > 0) {
            times.push_back(time);
        }
    }
    bench::Report("screen.open", 1000 * bench::Median(times), 16, "ms");
}

TEST(Bench, Lists) {
    std::vector<double> fills;
    const double growth = bench::InterleavedRatio(
        RUNS, [] { return FillList(ROWS); },
        [&] {
            fills.push_back(FillList(10 * ROWS));
            return fills.back();
        });
    fills.erase(fills.begin());  // the run that warmed the caches
    bench::Report("list.fill", 1000 * bench::Median(fills), 10, "ms");
    bench::Report("list.growth", growth, 11, "x");
}

}  // namespace
}  // namespace tidecrown
