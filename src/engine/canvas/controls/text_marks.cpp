/*
 * Collects the caret, selection and underline as boxes in the text's space, then turns them into
 * quads when the mesh is next built. `Show` replaces the boxes and the scroll together and marks
 * the mesh stale.
 */
#include "engine/canvas/controls/text_marks.h"

#include <algorithm>

#include "engine/text/text_layout.h"

namespace engine {
namespace {

constexpr float STROKE = 2;
constexpr float SELECTION_OPACITY = 0.25F;

}  // namespace

void TextMarks::Show(const TextLayout& layout, Vec2 scroll, const Marks& marks) {
    _boxes.clear();
    _scroll = scroll;
    AddRange(layout, marks.selection, layout.LineHeight(), SELECTION_OPACITY);
    AddRange(layout, marks.composition, STROKE, 1);
    if (marks.caret) {
        const Vec2 top = layout.CaretPosition(*marks.caret);
        _boxes.push_back({{top.x - STROKE / 2, top.y, STROKE, layout.LineHeight()}});
    }
    InvalidateMesh();
}

void TextMarks::BuildMesh(CanvasMesh& mesh) {
    const Rect area = GetRect().LocalRect();
    // Wider by a stroke, so that a caret centred on the very edge is not cut in half.
    const Rect bounds = Rect::FromCorners(area.Min() - STROKE, area.Max() + STROKE);
    for (const auto& [rect, opacity] : _boxes) {
        // Flips y: in an area 40 high starting at 0, an unscrolled box at 5 with height 20 lands
        // at 15..35.
        const Rect local{area.x + rect.x - _scroll.x, area.Max().y - rect.Max().y + _scroll.y, rect.width, rect.height};
        if (local.Overlaps(bounds)) {
            mesh.AddQuad(local.Intersection(bounds), {}, Color::WHITE.WithAlpha(opacity).ToBytes());
        }
    }
}

/// Character by character, since a range of mixed directions is not in one piece.
void TextMarks::AddRange(const TextLayout& layout, IVec2 range, float height, float opacity) {
    // A range may run past the text, but the layout must have at least one line.
    for (int i = range.x; i < std::min(range.y, layout.Lines().back().end); ++i) {
        const TextLayout::Span span = layout.SpanOf(i);
        const float bottom = layout.Lines()[layout.LineOf(i)].top + layout.LineHeight();
        _boxes.push_back(
            {{std::min(span.from, span.to), bottom - height, std::abs(span.to - span.from), height}, opacity});
    }
}

}  // namespace engine
