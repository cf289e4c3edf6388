#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

/// The last draw call that touches each cell of a target, as a draw list finds where a drawing may join. Cells lie
/// under tiles of 8 x 8, each of which keeps its calls as the cells that hold each, one bit a cell, so that a drawing
/// reads and raises a few words for each tile under it rather than each cell.
class BatchCells {
public:
    explicit BatchCells(IVec2 cells);

    [[nodiscard]] IVec2 Size() const { return _cells; }
    /// Every cell back to 0.
    void Clear();
    /// The highest call of the cells from `first` to `last`, both included.
    [[nodiscard]] std::uint32_t Highest(IVec2 first, IVec2 last) const;
    /// Sets the cells from `first` to `last` to `call`, which is at least as high as any of them holds.
    void Raise(IVec2 first, IVec2 last, std::uint32_t call);

private:
    static constexpr int TILE = 8;                      // cells along each side, a bit each in a word
    static constexpr size_t MOST_LAYERS = TILE * TILE;  // a call a cell at most

    /// The bits of a tile's cells from `first` to `last`, clamped to the tile and the target.
    [[nodiscard]] std::uint64_t CellsOf(IVec2 tile, IVec2 first, IVec2 last) const;

    IVec2 _cells;
    IVec2 _tiles;
    /// Each tile's calls other than 0, lowest first, with the cells that hold each, a bit each row by row from the
    /// tile's lowest; `MOST_LAYERS` of room for each tile, row by row.
    std::vector<std::uint32_t> _calls;
    std::vector<std::uint64_t> _callCells;
    std::vector<std::uint8_t> _layerCount;
};

}  // namespace engine
