/*
 * Checks the reading of island layouts, their placement on a grid and the telling of zoom layer
 * changes, with small inputs whose results can be counted by hand.
 */
#include <gtest/gtest.h>

#include "kingdom/camera/kingdom_zoom_controller.h"
#include "kingdom/generation/map_generator.h"

namespace tidecrown {
namespace {

std::vector<std::pair<int, int>> CellsOf(const IslandLayout& layout) {
    std::vector<std::pair<int, int>> cells;
    for (const MapCell cell : layout) {
        cells.emplace_back(cell.row, cell.column);
    }
    return cells;
}

TEST(MapGenerator, ReadsALayoutThatIsNotSquare) {
    // Removed cells are numbered from 1 down the columns: with two rows, 2 is row 1, column 0, and
    // 5 is row 0, column 2. Blank lines and both kinds of line ending are accepted.
    const auto layout = MapGenerator::ParseLayout("removedGrids: #(2, 5)\n\nhorizontalTile:3\r\nverticalTile:2\n");
    ASSERT_TRUE(layout);
    EXPECT_EQ(CellsOf(*layout), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 1}, {1, 2}}));
}

TEST(MapGenerator, RefusesABrokenLayout) {
    // The texts are empty, without a vertical size, with a removed cell that is no number, and
    // with cell 5 on a grid of four.
    for (const char* text :
         {"", "removedGrids: #()\nhorizontalTile:2\n", "removedGrids: #(x)\nhorizontalTile:1\nverticalTile:1",
          "removedGrids: #(5)\nhorizontalTile:2\nverticalTile:2"}) {
        EXPECT_FALSE(MapGenerator::ParseLayout(text)) << text;
    }
}

TEST(MapGenerator, PlacesIslandsApartAndGivesUpOnAFullSea) {
    const MapInfo grid({6, 6}, 25, 0, engine::Vec3(0));
    const std::vector<IslandLayout> kinds = {{{0, 0}, {0, 1}, {1, 0}}};
    const auto map = MapGenerator(grid, kinds, {.islandsCount = 4}).GenerateIslands();
    // Four islands of three cells leave 12 land cells only if none overlap. Thirteen would need 39
    // of the 36 cells, so the generator throws.
    EXPECT_EQ(std::ranges::count(map->MapData.map, TileType::LAND), 12);
    EXPECT_THROW((void)MapGenerator(grid, kinds, {.islandsCount = 13}).GenerateIslands(), std::runtime_error);
}

TEST(KingdomLayerController, TellsOnlyOfChangesOfTheMask) {
    using enum ZoomLevelMask;
    struct Listener : base::Object {
        void OnChange(ZoomLevelMask mask, ZoomLevelMask old) { heard.emplace_back(mask, old); }
        std::vector<std::pair<ZoomLevelMask, ZoomLevelMask>> heard;
    };
    KingdomLayerController<ZoomLevelMask> layers;
    layers.zoomLayers = {{VISUAL, 0, 100}, {NAME, 80, 300}};
    // At 90 both ranges hold. The registration and two zooms bring just two calls: one with that
    // mask as old and new, then one without VISUAL, whose range ends at 100.
    layers.OnCameraZoom(90);
    const auto listener = base::Make<Listener>();
    layers.RegisterToLayerChange(listener.Get(), &Listener::OnChange);
    for (const float zoom : {100.0F, 150.0F}) {
        layers.OnCameraZoom(zoom);
    }
    EXPECT_EQ(listener->heard, (decltype(listener->heard){{VISUAL | NAME, VISUAL | NAME}, {NAME, VISUAL | NAME}}));
}

}  // namespace
}  // namespace tidecrown
