#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

/// The last draw call that touches each cell of a target, as a draw list finds where a drawing may join. Cells lie
/// under tiles of 8 x 8, and a drawing that covers a tile whole reads and raises that tile alone, so that a long
/// route's or the sea's box costs its tiles rather than every cell under it.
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
    static constexpr int TILE = 8;  // cells along each side

    struct Tile {
        std::uint32_t highest = 0;  // of its cells
        bool even = true;           // every cell holds `highest`, whatever `_calls` says of it
    };
    /// The cells of a tile that lie between `first` and `last`.
    struct Part {
        IVec2 first;
        IVec2 last;
        bool whole;
    };

    [[nodiscard]] Part PartOf(IVec2 tile, IVec2 first, IVec2 last) const;
    void Fill(IVec2 first, IVec2 last, std::uint32_t call);

    IVec2 _cells;
    IVec2 _tiles;
    std::vector<std::uint32_t> _calls;  // row by row
    std::vector<Tile> _tileOf;          // row by row
};

}  // namespace engine
