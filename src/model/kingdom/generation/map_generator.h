#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/kingdom/generation/map_design_data.h"
#include "model/kingdom/generation/map_saved_data.h"

namespace tidecrown {

/// The tiles that a kind of island covers. Its rows run up the map's rows, its columns down the map's columns.
using IslandLayout = std::vector<MapCell>;

/// Scatters islands over an empty sea, for trying out a design. They may touch, but never overlap.
class MapGenerator {
public:
    MapGenerator(const MapInfo& grid, std::vector<IslandLayout> layouts, MapGenerateData data);

    /// Throws `std::runtime_error` when the islands find no room.
    [[nodiscard]] base::Ref<MapSavedData> GenerateIslands() const;

    /// None, with a warning, for a layout that cannot be read.
    [[nodiscard]] static std::optional<IslandLayout> ParseLayout(const std::string& text);
    /// The text of "map.json", from which a server learns where the sea is.
    [[nodiscard]] static std::string GenerateServerBitMapJSON(const MapSavedData& map);

    /// The ways that a layout can lie on the grid, as steps of its rows and columns. Only the second is used.
    static constexpr std::array<MapCell, 4> islandsOrientations{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};

private:
    [[nodiscard]] bool TryToPlaceIsland(MapSavedData& saveData) const;

    MapInfo mapInfo;
    std::vector<IslandLayout> _layouts;  // by kind
    MapGenerateData mapGenerateData;
};

}  // namespace tidecrown
