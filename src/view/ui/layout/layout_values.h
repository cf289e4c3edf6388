#pragma once

#include "engine/canvas/image.h"
#include "engine/math.h"
#include "engine/text/text_style.h"

namespace tidecrown {

using AnchorPoint = engine::Alignment;
using ImageFillType = engine::ImageType;
using ImageFillMethod = engine::FillMethod;

struct PaddingOffsets {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool operator==(const PaddingOffsets&) const = default;
};

/// Screens are `Prebuilt`: their nodes are made first and then bound by name. Rows are `Runtime`:
/// each element is made and built in turn. The other two put a screen on a canvas of its own, and
/// `Preview` also shows the pattern rows of lists.
enum class BuildMode { Runtime, Prebuilt, Preview, Prefab };

/// Where an anchor lies in a rectangle, from (0, 0) at the lower left to (1, 1).
[[nodiscard]] inline engine::Vec2 PointOf(AnchorPoint anchor) {
    const engine::Vec2 share = engine::LeadingShare(anchor);
    return {share.x, 1 - share.y};
}

}  // namespace tidecrown
