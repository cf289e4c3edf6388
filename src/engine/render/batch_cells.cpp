#include "engine/render/batch_cells.h"

#include <algorithm>
#include <span>

namespace engine {

BatchCells::BatchCells(IVec2 cells)
    : _cells(cells),
      _tiles((cells + TILE - 1) / TILE),
      _calls(static_cast<size_t>(cells.x) * static_cast<size_t>(cells.y)),
      _tileOf(static_cast<size_t>(_tiles.x) * static_cast<size_t>(_tiles.y)) {}

void BatchCells::Clear() {
    std::ranges::fill(_tileOf, Tile{});
}

BatchCells::Part BatchCells::PartOf(IVec2 tile, IVec2 first, IVec2 last) const {
    const IVec2 low = tile * TILE;
    const IVec2 high = glm::min(low + TILE - 1, _cells - 1);
    const IVec2 from = glm::max(first, low);
    const IVec2 to = glm::min(last, high);
    return {from, to, from == low && to == high};
}

std::uint32_t BatchCells::Highest(IVec2 first, IVec2 last) const {
    std::uint32_t highest = 0;
    for (int row = first.y / TILE; row <= last.y / TILE; ++row) {
        for (int column = first.x / TILE; column <= last.x / TILE; ++column) {
            const Tile& tile = _tileOf[static_cast<size_t>(row * _tiles.x + column)];
            if (tile.highest <= highest) {
                continue;  // none of its cells can raise it
            }
            const Part part = PartOf({column, row}, first, last);
            if (tile.even || part.whole) {
                highest = tile.highest;
                continue;
            }
            for (int y = part.first.y; y <= part.last.y; ++y) {
                const auto cells = std::span(&_calls[static_cast<size_t>(y * _cells.x + part.first.x)],
                                             static_cast<size_t>(part.last.x - part.first.x + 1));
                highest = std::max(highest, std::ranges::max(cells));
            }
        }
    }
    return highest;
}

void BatchCells::Raise(IVec2 first, IVec2 last, std::uint32_t call) {
    for (int row = first.y / TILE; row <= last.y / TILE; ++row) {
        for (int column = first.x / TILE; column <= last.x / TILE; ++column) {
            Tile& tile = _tileOf[static_cast<size_t>(row * _tiles.x + column)];
            const Part part = PartOf({column, row}, first, last);
            if (part.whole) {
                tile = {.highest = call, .even = true};
                continue;
            }
            if (tile.even && tile.highest == call) {
                continue;
            }
            if (tile.even) {
                // Its cells take what the tile stood for before a part of it changes.
                const Part all = PartOf({column, row}, IVec2(0), _cells - 1);
                Fill(all.first, all.last, tile.highest);
                tile.even = false;
            }
            Fill(part.first, part.last, call);
            tile.highest = std::max(tile.highest, call);
        }
    }
}

void BatchCells::Fill(IVec2 first, IVec2 last, std::uint32_t call) {
    for (int y = first.y; y <= last.y; ++y) {
        std::fill_n(&_calls[static_cast<size_t>(y * _cells.x + first.x)], last.x - first.x + 1, call);
    }
}

}  // namespace engine
