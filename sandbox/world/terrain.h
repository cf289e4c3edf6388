#pragma once

#include <filesystem>
#include <map>

#include "base/json/stream.h"

namespace sandbox {

inline constexpr int MAP_SIZE = 512;
inline constexpr int SECTOR_SIZE = 128;

int SectorOf(int tile);
/// In tiles, as the crow flies.
double Distance(int from, int to);

/// Where the sea is, from the file that the client's map generator writes.
class Terrain {
public:
    explicit Terrain(const std::filesystem::path& file);

    /// False outside the map.
    [[nodiscard]] bool IsSea(int tile) const;

private:
    base::json::Document _document;
    std::vector<base::json::Node> _rows;
    mutable std::map<int, std::vector<int>> _decodedRows;
};

}  // namespace sandbox
