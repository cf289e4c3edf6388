/*
 * Works on tiles numbered row by row, and answers sea queries from map rows that are decoded when
 * first asked for.
 */
#include "world/terrain.h"

#include "base/files.h"
#include "base/json.h"

namespace sandbox {

int SectorOf(int tile) {
    // Tile 66000 is row 128, column 464, so sector row 1 and column 3; with 4 sectors to a row
    // that makes 7.
    return tile / MAP_SIZE / SECTOR_SIZE * (MAP_SIZE / SECTOR_SIZE) + tile % MAP_SIZE / SECTOR_SIZE;
}

double Distance(int from, int to) {
    return std::hypot(from / MAP_SIZE - to / MAP_SIZE, from % MAP_SIZE - to % MAP_SIZE);
}

Terrain::Terrain(const std::filesystem::path& file) : _document(base::ReadFile(file)) {
    _document.Root().Find("matrix").value().ForEachElement([this](base::json::Node row) { _rows.push_back(row); });
}

bool Terrain::IsSea(int tile) const {
    if (tile < 0 || tile >= MAP_SIZE * MAP_SIZE) {
        return false;
    }
    // An empty row stands for one not decoded yet.
    std::vector<int>& row = _decodedRows[tile / MAP_SIZE];
    if (row.empty()) {
        base::json::Read(_rows.at(tile / MAP_SIZE), row);
    }
    return row.at(tile % MAP_SIZE) == 0;
}

}  // namespace sandbox
