#pragma once

#include <glm/vec2.hpp>

#include "base/enum_names.h"

namespace engine {

/// One of nine places in a rectangle, row by row from the upper left.
NAMED_ENUM(Alignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter,
           LowerRight);

/// The share of the free room that lies to the left of (x) and above (y) what is aligned.
[[nodiscard]] inline glm::vec2 LeadingShare(Alignment alignment) {
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    return glm::vec2(column, row) * 0.5F;
}

NAMED_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic);
NAMED_ENUM(HorizontalWrap, Wrap, Overflow);
/// `Truncate` drops the lines that do not fit, but never the first.
NAMED_ENUM(VerticalWrap, Truncate, Overflow);

}  // namespace engine
