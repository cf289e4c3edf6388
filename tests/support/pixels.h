#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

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

/// From 0 for black to 1 for white, as the eye weighs the channels of a screen's colour.
inline double Luminance(engine::Color32 color) {
    const auto linear = [](std::uint8_t channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
}

/// How well a text stands out from what lies under its letters: the ratio of the luminance of `textColor` to that of
/// what `without` shows where `with` draws that colour within `area` (the middle of those pixels), the lighter over the
/// darker. 1 where nothing of that colour is drawn or it cannot be told from what is under it; 21 for black on white.
/// Text of a player's size reads well from 4.5 on.
inline double ContrastUnder(const engine::Bitmap& with, const engine::Bitmap& without, engine::Color32 textColor,
                            engine::Rect area) {
    constexpr int CLOSE = 24;  // a channel's distance from the text's colour, for the middle of its strokes
    std::vector<double> under;
    for (int y = std::max(int(area.y), 0); y < std::min(int(area.Max().y), with.size.y); ++y) {
        for (int x = std::max(int(area.x), 0); x < std::min(int(area.Max().x), with.size.x); ++x) {
            const engine::Color32 drawn = with.At(x, y);
            if (std::max({std::abs(drawn.r - textColor.r), std::abs(drawn.g - textColor.g),
                          std::abs(drawn.b - textColor.b)}) <= CLOSE &&
                !(without.At(x, y) == drawn)) {
                under.push_back(Luminance(without.At(x, y)));
            }
        }
    }
    if (under.empty()) {
        return 1;
    }
    std::ranges::nth_element(under, under.begin() + static_cast<std::ptrdiff_t>(under.size() / 2));
    const double text = Luminance(textColor) + 0.05;
    const double behind = under[under.size() / 2] + 0.05;
    return std::max(text, behind) / std::min(text, behind);
}

}  // namespace test
