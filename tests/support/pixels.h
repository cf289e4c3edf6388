#pragma once

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/render/bitmap.h"

namespace test {

/// How two pictures of one size differ within `area` (from the top left): the largest difference of any channel,
/// and how many pixels differ by more than `noticed` in one.
struct PixelDifference {
    int largest = 0;
    int pixels = 0;
};

inline PixelDifference Compare(const engine::Bitmap& one, const engine::Bitmap& other, int noticed = 0,
                               std::optional<engine::Rect> area = std::nullopt) {
    const engine::Rect within = area.value_or(engine::Rect{0, 0, float(one.size.x), float(one.size.y)});
    PixelDifference difference;
    for (int y = int(within.y); y < int(within.Max().y); ++y) {
        for (int x = int(within.x); x < int(within.Max().x); ++x) {
            const engine::Color32 a = one.At(x, y);
            const engine::Color32 b = other.At(x, y);
            const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            difference.largest = std::max(difference.largest, most);
            difference.pixels += most > noticed ? 1 : 0;
        }
    }
    return difference;
}

}  // namespace test
