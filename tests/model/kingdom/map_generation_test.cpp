/*
 * Follows island layouts from their text form to a generated map and on to the JSON for the
 * server. ParseLayout turns text into cells, the generator places such layouts on a grid, and the
 * saved map holds both the islands and the type of each tile. The tests compare these two views
 * with each other and check that unusable input is refused.
 */
#include <gtest/gtest.h>

#include "model/kingdom/generation/map_generator.h"

namespace tidecrown {
namespace {

std::vector<std::pair<int, int>> CellsOf(const IslandLayout& layout) {
    std::vector<std::pair<int, int>> cells;
    for (const MapCell cell : layout) {
        cells.emplace_back(cell.row, cell.column);
    }
    return cells;
}

// Numbers start at 1 and run down a column before moving to the next. With two rows, 2 is row 1 of
// column 0 and 5 is row 0 of column 2. The cells that remain are still listed row by row.
TEST(MapGenerator, ReadsLayoutsWhoseNumbersRunDownEachColumn) {
    using Cells = std::vector<std::pair<int, int>>;
    struct Case {
        const char* text;
        Cells cells;
    };
    for (const Case& sample : {
             Case{"removedGrids: #(1, 9)\nhorizontalTile:3\nverticalTile:3\n",
                  {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}}},
             // Three columns of two rows: a layout that is not square.
             Case{"removedGrids: #(2, 5)\n\nhorizontalTile:3\r\nverticalTile:2\n", {{0, 0}, {0, 1}, {1, 1}, {1, 2}}},
             Case{"removedGrids: #()\nhorizontalTile:1\nverticalTile:2", {{0, 0}, {1, 0}}},
         }) {
        const auto layout = MapGenerator::ParseLayout(sample.text);
        ASSERT_TRUE(layout) << sample.text;
        EXPECT_EQ(CellsOf(*layout), sample.cells) << sample.text;
    }
}

TEST(MapGenerator, RefusesABrokenLayout) {
    // In turn: nothing at all, no row count, a removed cell that is no number, and cell 5 in a
    // layout of only four.
    for (const char* text :
         {"", "removedGrids: #()\nhorizontalTile:2\n", "removedGrids: #(x)\nhorizontalTile:1\nverticalTile:1",
          "removedGrids: #(5)\nhorizontalTile:2\nverticalTile:2"}) {
        EXPECT_FALSE(MapGenerator::ParseLayout(text)) << text;
    }
}

TEST(MapGenerator, PlacesIslandsApartAndGivesUpWhereTheyFindNoRoom) {
    const IslandLayout hook = {{0, 0}, {0, 1}, {1, 0}};
    struct Case {
        const char* name;
        MapCell size;
        IslandLayout layout;
        int count;
        bool fits;
    };
    // Thirteen hooks of three cells need 39 of the 36 tiles, so no placement can succeed; four
    // need just 12.
    for (const Case& sample : {
             Case{"room for four", {6, 6}, hook, 4, true},
             Case{"a full sea", {6, 6}, hook, 13, false},
             // Every anchor lies in the first column, and the layout's columns run towards the map's first one.
             Case{"no room to the west", {1, 2}, {{0, 0}, {0, 1}}, 1, false},
         }) {
        const MapInfo grid(sample.size, 25, 0, base::Vec3(0));
        const MapGenerator generator(grid, {sample.layout}, {.islandsCount = sample.count});
        if (!sample.fits) {
            EXPECT_THROW((void)generator.GenerateIslands(), std::runtime_error) << sample.name;
            continue;
        }
        const auto map = generator.GenerateIslands();
        // Stops here on a wrong count, before the tiles are compared.
        ASSERT_EQ(std::ssize(map->Islands), sample.count) << sample.name;
        std::vector<int> covered;
        for (const SerializableIslandData& island : map->Islands) {
            covered.insert(covered.end(), island.tileIndexes.begin(), island.tileIndexes.end());
        }
        std::vector<int> land;
        for (int tile = 0; tile < grid.totalSize; ++tile) {
            if (map->MapData[tile] == TileType::LAND) {
                land.push_back(tile);
            }
        }
        // The land tiles were collected in ascending order already. Sorting keeps duplicates, so a
        // tile claimed by two islands makes the lists differ.
        std::ranges::sort(covered);
        EXPECT_EQ(covered, land) << sample.name;  // each land tile belongs to exactly one island
    }
}

TEST(MapGenerator, TellsTheServerWhereTheSeaIs) {
    MapSavedData map({2, 2});
    map.AddIsland({.tileIndexes = {3}});
    // Tile 3 is row 1, column 1 of the 2 by 2 map. The matrix marks land with 1, while
    // tile_indexes lists the sea.
    EXPECT_EQ(MapGenerator::GenerateServerBitMapJSON(map), R"({"matrix":[[0,0],[0,1]],"tile_indexes":[0,1,2]})");
}

}  // namespace
}  // namespace tidecrown
