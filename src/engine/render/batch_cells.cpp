/*
 * Keeps, for a grid of cells split into tiles, the last call number set on each cell, and answers
 * the highest within a rectangle. Raise takes the rectangle's cells out of every layer of a tile
 * before adding them to one, so a tile's layers never share a cell and stay sorted by call.
 * Highest relies on that order to stop early. Both walk the tiles under the rectangle and get its
 * bits in each from CellsOf.
 */
#include "engine/render/batch_cells.h"

#include <algorithm>

namespace engine {

// Tiles round up, so 20 cells across need (20 + 7) / 8 = 3.
BatchCells::BatchCells(IVec2 cells)
    : _cells(cells),
      _tiles((cells + TILE - 1) / TILE),
      _calls(static_cast<size_t>(_tiles.x) * static_cast<size_t>(_tiles.y) * MOST_LAYERS),
      _callCells(_calls.size()),
      _layerCount(static_cast<size_t>(_tiles.x) * static_cast<size_t>(_tiles.y)) {}

void BatchCells::Clear() {
    // Layers past a tile's count are never read, so the old calls and bits can stay.
    std::ranges::fill(_layerCount, 0);
}

// The range must meet the tile, or the shifts go out of range. Columns 2 to 4 give 0x07 << 2 =
// 0x1C; over rows 1 and 2, times 0x010100, that is 0x1C1C00.
std::uint64_t BatchCells::CellsOf(IVec2 tile, IVec2 first, IVec2 last) const {
    const IVec2 low = tile * TILE;
    const IVec2 from = glm::max(first, low) - low;
    const IVec2 to = glm::min(glm::min(last, low + TILE - 1), _cells - 1) - low;
    // A row's bits, repeated in the bytes of the rows between.
    const std::uint64_t row = (std::uint64_t(0xFF) >> (TILE - 1 - (to.x - from.x))) << from.x;
    const std::uint64_t rows = (0x0101'0101'0101'0101ULL >> (TILE * (TILE - 1 - (to.y - from.y)))) << (TILE * from.y);
    return row * rows;
}

std::uint32_t BatchCells::Highest(IVec2 first, IVec2 last) const {
    std::uint32_t highest = 0;
    for (int row = first.y / TILE; row <= last.y / TILE; ++row) {
        for (int column = first.x / TILE; column <= last.x / TILE; ++column) {
            const size_t tile = static_cast<size_t>(row * _tiles.x + column);
            const std::uint32_t* const calls = &_calls[tile * MOST_LAYERS];
            const std::uint64_t* const held = &_callCells[tile * MOST_LAYERS];
            size_t layer = _layerCount[tile];
            if (layer == 0 || calls[layer - 1] <= highest) {
                continue;  // none of its cells can raise it
            }
            const std::uint64_t cells = CellsOf({column, row}, first, last);
            // From the highest layer down, the first that meets the range is the tile's answer.
            for (; layer > 0 && calls[layer - 1] > highest; --layer) {
                if ((held[layer - 1] & cells) != 0) {
                    highest = calls[layer - 1];
                    break;
                }
            }
        }
    }
    return highest;
}

void BatchCells::Raise(IVec2 first, IVec2 last, std::uint32_t call) {
    for (int row = first.y / TILE; row <= last.y / TILE; ++row) {
        for (int column = first.x / TILE; column <= last.x / TILE; ++column) {
            const size_t tile = static_cast<size_t>(row * _tiles.x + column);
            std::uint32_t* const calls = &_calls[tile * MOST_LAYERS];
            std::uint64_t* const held = &_callCells[tile * MOST_LAYERS];
            std::uint8_t& count = _layerCount[tile];
            const std::uint64_t cells = CellsOf({column, row}, first, last);
            // The cells leave the calls that they held, which are no higher; a call that none holds any longer goes.
            bool emptied = false;
            for (size_t index = 0; index < count; ++index) {
                held[index] &= ~cells;
                emptied |= held[index] == 0;
            }
            if (emptied) {
                size_t kept = 0;
                for (size_t index = 0; index < count; ++index) {
                    calls[kept] = calls[index];
                    held[kept] = held[index];
                    kept += held[index] != 0 ? 1 : 0;
                }
                count = static_cast<std::uint8_t>(kept);
            }
            // A cell in no layer already reads as 0.
            if (call == 0) {
                continue;
            }
            // Other cells of the tile may hold higher calls.
            size_t at = count;
            // With calls 3, 5 and 9, a 5 joins the second layer, while a 6 goes in before the 9.
            while (at > 0 && calls[at - 1] > call) {
                --at;
            }
            if (at > 0 && calls[at - 1] == call) {
                held[at - 1] |= cells;
                continue;
            }
            // There is room for one more: the layers left hold at least one cell each, and none of
            // the new ones, so they number at most 63.
            std::copy_backward(calls + at, calls + count, calls + count + 1);
            std::copy_backward(held + at, held + count, held + count + 1);
            calls[at] = call;
            held[at] = cells;
            ++count;
        }
    }
}

}  // namespace engine
