#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

/// Pixels in memory, top row first, alpha not multiplied in.
struct Bitmap {
    IVec2 size{0};
    std::vector<Color32> pixels;

    /// Throws `AssetError`, which names `file`.
    static Bitmap FromPng(std::string_view bytes, std::string_view file);
    [[nodiscard]] std::string ToPng() const;

    /// From the bottom left, as on the screen.
    [[nodiscard]] Color32 At(int x, int y) const;
};

}  // namespace engine
