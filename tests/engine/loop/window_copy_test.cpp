/*
 * Checks how a list of screen areas is grouped into rectangles to copy: the number of copies must
 * be as expected, each area must lie whole within one copy, and no two copies may overlap.
 */
#include "engine/loop/window_copy.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowCopy, RectanglesNearOneAnotherShareACopyAndThoseFarApartKeepTheirOwn) {
    const Rect walker{100, 100, 32, 48};
    // In the last case the box around the first two areas would span x 100 to 182 and y 100 to
    // 212, cutting into the third's y 60 to 104, so all three stay apart.
    const struct {
        const char* what;
        std::vector<Rect> areas;
        size_t copies;
    } cases[] = {
        {"one", {walker}, 1},
        {"side by side, a cell apart", {walker, {148, 100, 32, 48}}, 1},
        {"across the screen", {walker, {600, 1100, 32, 48}}, 2},
        {"a long way down one column", {walker, {100, 900, 32, 48}}, 2},
        {"two pairs far apart", {walker, {140, 100, 16, 16}, {600, 1100, 32, 48}, {600, 1060, 32, 32}}, 2},
        {"a box of two that would cut into a third", {walker, {150, 164, 32, 48}, {140, 60, 400, 44}}, 3},
    };
    for (const auto& [what, areas, copies] : cases) {
        const std::vector<Rect> made = WindowCopy::Copies(areas);
        EXPECT_EQ(made.size(), copies) << what;
        for (const Rect& area : areas) {
            // An intersection equals the area only if the copy contains all of it.
            EXPECT_TRUE(std::ranges::any_of(made, [&](const Rect& copy) { return copy.Intersection(area) == area; }))
                << what << ": an area left out of every copy";
        }
        for (size_t one = 0; one < made.size(); ++one) {
            for (size_t other = one + 1; other < made.size(); ++other) {
                const Rect meet = made[one].Intersection(made[other]);
                // Copies may share an edge, since their intersection then has no width or no
                // height.
                EXPECT_FALSE(meet.width > 0 && meet.height > 0) << what << ": copies that overlap";
            }
        }
    }
}

}  // namespace
}  // namespace engine
