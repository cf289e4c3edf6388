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

/// Each run on a stage of its own, whose resources are loaded afresh. The work times itself.
double MedianOnNewStages(const std::function<double(test::UiStage&)>& work) {
    std::vector<double> times;
    for (int run = 0; run <= RUNS; ++run) {
        test::UiStage stage;
        const double time = work(stage);
        if (run > 0) {
            times.push_back(time);
        }
    }
    return bench::Median(times);
}

/// Filled, laid out and drawn, short of the graphics device.
double CostOfList(int rows) {
    return MedianOnNewStages([rows](test::UiStage& stage) {
        const ComponentRef page = stage.Build("GalleryLists");
        const base::Ref<ListComponent> list = page->Find<ScrollListComponent>(CNST_GalleryLists::PATH_SCROLL)->List();
        return bench::TimeOf([&] {
            list->ForEach(rows, [](const ComponentRef& row, int index) {
                row->Find(CNST_GalleryLists::PATH_NAME)->SetText(fmt::format("Row {}", index));
            });
            stage.Step();
            stage.loop.MeasureDrawing();
        });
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
    const double few = CostOfList(ROWS);
    const double many = CostOfList(10 * ROWS);
    bench::Report("list.growth", many / few, 12, "x");
}

}  // namespace
}  // namespace tidecrown
