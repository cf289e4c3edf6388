/*
 * Checks the overlap answers of a grid of cells, first on pairs laid by hand, then against a plain
 * search through every rectangle placed. Both tests call `Reset` with the area and cell size
 * before `Add` or `Overlaps`.
 */
#include "view/kingdom/map_labels.h"

#include <random>

#include <gtest/gtest.h>

namespace tidecrown {
namespace {

using base::Rect;

constexpr Rect AREA{0, 0, 40, 30};  // four cells by three

TEST(RectGrid, FindsAnOverlapWhereverTheTwoLie) {
    struct Case {
        Rect placed;
        Rect asked;
        bool overlaps;
        const char* where;
    };
    // Touching is no overlap: a rectangle from 1, 3 wide, ends at 4, where its neighbour starts.
    for (const Case& sample : {
             Case{{1, 1, 3, 3}, {2, 2, 3, 3}, true, "in one cell"},
             Case{{5, 5, 10, 3}, {14, 6, 10, 1}, true, "across a cell's edge"},
             Case{{0, 0, 40, 30}, {20, 15, 1, 1}, true, "within one that covers the grid"},
             Case{{45, 35, 10, 10}, {50, 40, 2, 2}, true, "beyond the grid's far corner"},
             Case{{-20, -20, 5, 5}, {-17, -17, 5, 5}, true, "below the grid's near corner"},
             Case{{-20, 5, 100, 2}, {70, 6, 1, 1}, true, "beyond it, under one that spans it"},
             Case{{1, 1, 3, 3}, {4, 1, 3, 3}, false, "edge to edge"},
             Case{{1, 1, 3, 3}, {31, 21, 3, 3}, false, "far apart"},
             Case{{45, 5, 10, 2}, {45, 25, 10, 2}, false, "beyond it in the same column of cells"},
         }) {
        RectGrid grid;
        grid.Reset(AREA, 10);
        grid.Add(sample.placed);
        EXPECT_EQ(grid.Overlaps(sample.asked), sample.overlaps) << sample.where;
        // A second `Reset` with the same area must drop what was added.
        grid.Reset(AREA, 10);
        EXPECT_FALSE(grid.Overlaps(sample.asked)) << sample.where << ", once emptied";
    }
}

TEST(RectGrid, AnswersAsATestOfEveryPairDoes) {
    // The fixed seed lets a failing round be repeated.
    std::mt19937 random(7);
    // Reaches past the area on all sides.
    std::uniform_real_distribution<float> place(-20, 60);
    std::uniform_real_distribution<float> size(0, 25);
    RectGrid grid;
    grid.Reset(AREA, 10);
    std::vector<Rect> placed;
    for (int round = 0; round < 400; ++round) {
        const Rect rect{place(random), place(random), size(random), size(random)};
        const bool any = std::ranges::any_of(placed, [&](const Rect& other) { return other.Overlaps(rect); });
        ASSERT_EQ(grid.Overlaps(rect), any) << round;
        // Only free rectangles go in, into grid and list alike, so both keep holding the same set.
        if (!any) {
            grid.Add(rect);
            placed.push_back(rect);
        }
    }
    // Agreement over a nearly empty grid would prove little.
    EXPECT_GT(placed.size(), 10U);
}

}  // namespace
}  // namespace tidecrown
