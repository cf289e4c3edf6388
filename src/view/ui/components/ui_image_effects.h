/*
 * Names image effects as bit flags that combine with |: Darken | GrayScale gives 5, and All covers
 * bits 1 to 16.
 */
#pragma once

namespace tidecrown {

/// Flags.
enum class UIImageEffects {
    None = 0,
    Darken = 1,
    Highlight = 2,
    GrayScale = 4,
    Contrast = 8,
    Disabled = 16,
    All = 31,
    Custom = 1 << 30,
};

constexpr UIImageEffects operator|(UIImageEffects a, UIImageEffects b) {
    return static_cast<UIImageEffects>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace tidecrown
