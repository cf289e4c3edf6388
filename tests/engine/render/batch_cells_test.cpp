#include "engine/render/batch_cells.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "base/random.h"

namespace engine {
namespace {

/// Every cell on its own, as a draw list followed them before they had tiles.
class PlainCells {
public:
    explicit PlainCells(IVec2 cells) : _cells(cells), _calls(static_cast<size_t>(cells.x * cells.y)) {}

    [[nodiscard]] std::uint32_t Highest(IVec2 first, IVec2 last) const {
        std::uint32_t highest = 0;
        for (int y = first.y; y <= last.y; ++y) {
            for (int x = first.x; x <= last.x; ++x) {
                highest = std::max(highest, _calls[static_cast<size_t>(y * _cells.x + x)]);
            }
        }
        return highest;
    }
    void Raise(IVec2 first, IVec2 last, std::uint32_t call) {
        for (int y = first.y; y <= last.y; ++y) {
            std::fill_n(&_calls[static_cast<size_t>(y * _cells.x + first.x)], last.x - first.x + 1, call);
        }
    }
    void Clear() { std::ranges::fill(_calls, 0); }

private:
    IVec2 _cells;
    std::vector<std::uint32_t> _calls;
};

TEST(BatchCells, FindTheHighestCallUnderABoxAsCellByCellDoesWhateverTheBoxesBefore) {
    base::Random::Seed(7);
    // The draw list's grid, and one whose edge tiles are cut short.
    for (const IVec2 size : {IVec2(48, 80), IVec2(13, 21)}) {
        BatchCells tiled(size);
        PlainCells plain(size);
        const auto box = [&](int largest) {
            const IVec2 first(base::Random::Range(0, size.x), base::Random::Range(0, size.y));
            const IVec2 reach(base::Random::Range(0, largest), base::Random::Range(0, largest));
            return std::pair(first, glm::min(first + reach, size - 1));
        };
        for (int frame = 0; frame < 40; ++frame) {
            for (int drawing = 0; drawing < 500; ++drawing) {
                // Mostly small pictures, some long boxes, now and then the whole target.
                const int pick = base::Random::Range(0, 20);
                const auto [first, last] = pick == 0 ? std::pair(IVec2(0), size - 1) : box(pick < 4 ? 60 : 4);
                const std::uint32_t highest = plain.Highest(first, last);
                ASSERT_EQ(tiled.Highest(first, last), highest)
                    << "frame " << frame << ", drawing " << drawing << " from " << first.x << ", " << first.y << " to "
                    << last.x << ", " << last.y;
                // The call under it, or one above that it fits.
                const auto call = highest + static_cast<std::uint32_t>(base::Random::Range(0, 3));
                tiled.Raise(first, last, call);
                plain.Raise(first, last, call);
            }
            tiled.Clear();
            plain.Clear();
            ASSERT_EQ(tiled.Highest(IVec2(0), size - 1), 0U);
        }
    }
}

}  // namespace
}  // namespace engine
