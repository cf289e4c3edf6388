/*
 * Fills an open sea with islands by trial and error. `GenerateIslands` repeats `TryToPlaceIsland`
 * until the wanted count stands, and each try either adds a whole island or leaves the map as it
 * was. `ParseLayout` reads the shapes that such islands take, and `GenerateServerBitMapJSON`
 * writes a finished map out for a server.
 */
#include "model/kingdom/generation/map_generator.h"

#include <algorithm>
#include <sstream>

#include "base/log.h"
#include "base/random.h"

namespace tidecrown {

namespace {

// Counts failures in a row, not in total: each placed island starts the count again.
constexpr int ATTEMPTS_PER_ISLAND = 10000;

struct ServerMapInfo {
    std::vector<std::vector<int>> matrix;
    std::vector<int> tile_indexes;
};
JSON_FIELDS(ServerMapInfo, matrix, tile_indexes);

/// The numbers after the marker, in the next line that is not empty.
std::vector<int> ReadNumbers(std::istream& lines, const std::string& marker) {
    std::string line;
    // `std::ws` skips blank lines and leading spaces first, so `getline` starts at the next text.
    std::getline(lines >> std::ws, line);
    const size_t start = line.find(marker);
    if (start == std::string::npos) {
        throw std::invalid_argument("a line lacks " + marker);
    }
    // Turns "3, 7)" into words that split at blanks. The line keeps its length, so `start` stays
    // valid.
    std::ranges::replace_if(line, [](char sign) { return sign == ',' || sign == ')'; }, ' ');
    std::istringstream words(line.substr(start + marker.size()));
    std::vector<int> numbers;
    for (std::string word; words >> word;) {
        numbers.push_back(std::stoi(word));
    }
    return numbers;
}

// The three lines must come in this order. A line without a number makes `at(0)` throw, which
// `ParseLayout` catches.
IslandLayout ReadLayout(std::istream& lines) {
    const std::vector<int> removed = ReadNumbers(lines, "removedGrids: #(");
    const int columns = ReadNumbers(lines, "horizontalTile:").at(0);
    const int rows = ReadNumbers(lines, "verticalTile:").at(0);
    if (std::ranges::any_of(removed, [&](int number) { return number < 1 || number > rows * columns; })) {
        throw std::out_of_range("a removed cell is outside the layout");
    }
    IslandLayout layout;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // With 3 rows, the cell at row 1, column 2 has the number 2 * 3 + 1 + 1 = 8.
            if (std::ranges::count(removed, column * rows + row + 1) == 0) {  // numbered down each column
                layout.push_back({row, column});
            }
        }
    }
    return layout;
}

}  // namespace

MapGenerator::MapGenerator(const MapInfo& grid, std::vector<IslandLayout> layouts, MapGenerateData data)
    : mapInfo(grid), _layouts(std::move(layouts)), mapGenerateData(data) {}

base::Ref<MapSavedData> MapGenerator::GenerateIslands() const {
    const auto saveData = base::Make<MapSavedData>(mapInfo.mapSize);
    // A count of zero or less returns the open sea at once.
    for (int failures = 0; std::ssize(saveData->Islands) < mapGenerateData.islandsCount;) {
        failures = TryToPlaceIsland(*saveData) ? 0 : failures + 1;
        if (failures == ATTEMPTS_PER_ISLAND) {
            throw std::runtime_error(fmt::format("The sea is full after {} islands", saveData->Islands.size()));
        }
    }
    return saveData;
}

bool MapGenerator::TryToPlaceIsland(MapSavedData& saveData) const {
    SerializableIslandData island;
    island.prefabId = base::Random::Range(0, static_cast<int>(_layouts.size()));
    const int anchorTile = base::Random::Range(0, mapInfo.totalSize - 1);
    const MapCell anchor = mapInfo.GetCell(anchorTile);
    // Rows count up and columns down from the anchor: from {10, 20}, the step {2, 3} reaches {12,
    // 17}.
    const MapCell orientation = islandsOrientations[1];
    for (const MapCell step : _layouts.at(static_cast<size_t>(island.prefabId))) {
        const MapCell cell{anchor.row + step.row * orientation.row, anchor.column + step.column * orientation.column};
        if (!mapInfo.IsInside(cell) || saveData.MapData[cell] != TileType::SEA) {
            // Only the local `island` has been filled so far, so giving up midway leaves no trace
            // on the map.
            return false;
        }
        island.tileIndexes.push_back(mapInfo.GetIndex(cell));
    }
    // The anchor sets the position even when the layout leaves out the anchor's own cell.
    island.position = SerializableVector3::FromVector3(mapInfo.GetVisualPivot(anchorTile));
    saveData.AddIsland(std::move(island));
    return true;
}

std::optional<IslandLayout> MapGenerator::ParseLayout(const std::string& text) {
    try {
        std::istringstream lines(text);
        return ReadLayout(lines);
    } catch (const std::logic_error& error) {
        // Bad numbers, missing markers and cells out of range all throw kinds of
        // `std::logic_error`, so one handler covers them.
        base::Log::Warning("@@@-> Error when trying to open file!  {}", error.what());
        return std::nullopt;
    }
}

std::string MapGenerator::GenerateServerBitMapJSON(const MapSavedData& map) {
    const MapCell size = map.MapData.mapSize;
    ServerMapInfo info;
    info.matrix.resize(static_cast<size_t>(size.row));
    for (int tile = 0; tile < size.row * size.column; ++tile) {
        // Tiles are numbered along each row: with 4 columns, tile 6 becomes the third value of row
        // 1.
        info.matrix[static_cast<size_t>(tile / size.column)].push_back(static_cast<int>(map.MapData[tile]));
        if (map.MapData[tile] == TileType::SEA) {
            info.tile_indexes.push_back(tile);
        }
    }
    return base::json::Encode(info);
}

}  // namespace tidecrown
