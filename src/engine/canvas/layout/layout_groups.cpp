/*
 * Turns what children ask for into their places and sizes, one axis at a time. Measure stores the
 * group's total request for an axis, and Arrange reads the size that the group's own rectangle
 * then has and writes to the children through SetInsetAndSize. A row or column shares out its
 * length along its direction and treats each child separately across it, while a grid gives every
 * child the same cell. Arranging a row relies on the stored request, so Measure has to come first
 * for that axis.
 */
#include "engine/canvas/layout/layout_groups.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "engine/scene/fields.h"

namespace engine {

void Padding::ReadJson(base::json::Node node) {
    Vec4 sides(0);
    base::json::Read(node, sides);
    *this = {sides.x, sides.y, sides.z, sides.w};
}

void LayoutGroup::Measure(Axis axis) {
    // A child that stayed stretched would grow with the size that is worked out from it.
    for (const base::Ref<RectTransform>& child : PlacedChildren()) {
        // Different anchors mean that the size follows the parent. The child keeps its present
        // size with both anchors on one edge; the inset of 0 is provisional, as Arrange sets the
        // real one.
        if (child->AnchorMin()[axis] != child->AnchorMax()[axis]) {
            child->SetInsetAndSize(axis, 0, child->Size()[axis]);
        }
    }
    _requests.at(axis) = MeasureChildren(axis);
}

void LayoutGroup::DescribeFields(Fields& fields) {
    CanvasPart::DescribeFields(fields);
    fields.Add("padding", _padding);
    fields.Add("childAlignment", _childAlignment);
}

// Keeps the order of the node's children and leaves out hidden ones, those without a rectangle and
// those whose enabled element opts out. The result is a list of its own, so a listener that
// changes the children while they are being placed does not disturb the caller's loop.
std::vector<base::Ref<RectTransform>> LayoutGroup::PlacedChildren() const {
    std::vector<base::Ref<RectTransform>> children;
    children.reserve(GetNode().ChildrenView().size());
    for (const base::Ref<Node>& node : GetNode().ChildrenView()) {
        RectTransform* child = node->IsActive() ? RectTransform::Find(*node) : nullptr;
        const LayoutElement* element = child ? IfEnabled(child->parts.Rare().element) : nullptr;
        if (child && !(element && element->IgnoresLayout())) {
            children.emplace_back(child);
        }
    }
    return children;
}

float LayoutGroup::AlignedStart(Axis axis, float contentSize) const {
    // In a size of 300 with padding 10 on both sides, content of 100 leaves 180 spare; a leading
    // share of 0.5 starts it at 100. Content that is too large makes the spare room negative, so
    // with that share it sticks out equally at both ends.
    const float spare = GetRect().Size()[axis] - _padding.Total(axis) - contentSize;
    return _padding.Leading(axis) + spare * LeadingShare(_childAlignment)[axis];
}

void LayoutGroup::WhenAttached() {
    CanvasPart::WhenAttached();
    GetRect().parts.MakeRare().group = this;
}

void LinearLayoutGroup::Arrange(Axis axis) {
    if (axis == _direction) {
        ArrangeAlong(axis);
    } else {
        ArrangeAcross(axis);
    }
}

void LinearLayoutGroup::DescribeFields(Fields& fields) {
    LayoutGroup::DescribeFields(fields);
    fields.Add("spacing", _spacing);
    fields.Add("controlWidth", _controls[HORIZONTAL]);
    fields.Add("controlHeight", _controls[VERTICAL]);
    fields.Add("expandWidth", _expands[HORIZONTAL]);
    fields.Add("expandHeight", _expands[VERTICAL]);
}

SizeRequest LinearLayoutGroup::MeasureChildren(Axis axis) const {
    SizeRequest total;
    // Zero for the first child, so spacing falls only between children: three of 50 with spacing
    // 10 make 170.
    float gap = 0;
    for (const base::Ref<RectTransform>& child : PlacedChildren()) {
        const SizeRequest request = RequestOfChild(*child, axis);
        if (axis == _direction) {
            total = {total.min + gap + request.min, total.preferred + gap + request.preferred,
                     total.flexible + request.flexible};
            gap = _spacing;
        } else {
            // Across the direction children lie side by side, so the largest request decides.
            total = {std::max(total.min, request.min), std::max(total.preferred, request.preferred),
                     std::max(total.flexible, request.flexible)};
        }
    }
    const float padding = GetPadding().Total(axis);
    // The flexible part is a weight, not a length, and takes no padding. Without children the
    // request is the padding alone.
    return {total.min + padding, total.preferred + padding, total.flexible};
}

SizeRequest LinearLayoutGroup::RequestOfChild(const RectTransform& child, Axis axis) const {
    const float size = child.Size()[axis];
    // An uncontrolled child has equal minimum and preferred sizes, so its cell cannot shrink below
    // it.
    SizeRequest request = Controls(axis) ? Layout::RequestOf(child, axis) : SizeRequest{size, size, 0};
    // Expanding raises the weight to at least 1 and keeps a larger one that the child asked for.
    request.flexible = std::max(request.flexible, Expands(axis) ? 1.0F : 0.0F);
    return request;
}

/// Each child gets its minimum, then a like share of what it prefers, then spare room by its weight.
void LinearLayoutGroup::ArrangeAlong(Axis axis) {
    const SizeRequest total = Request(axis);
    const float size = GetRect().Size()[axis];
    const float spare = std::max(0.0F, size - total.preferred);
    // With minimums 20 and 20 and preferred sizes 100 and 60, a size of 100 lies halfway between
    // the totals 40 and 160. The cells become 60 and 40, which fill it exactly.
    const float preferredShare = InverseLerp(total.min, total.preferred, size);
    // Spare room of 60 over weights 1 and 2 adds 20 and 40. Without any weight there is nothing to
    // divide by.
    const float sparePerWeight = total.flexible > 0 ? spare / total.flexible : 0;
    // Alignment of the whole row matters only if room is left that no child takes. The padding is
    // taken off the total because AlignedStart allows for it itself.
    float position = spare > 0 && total.flexible == 0 ? AlignedStart(axis, total.preferred - GetPadding().Total(axis))
                                                      : GetPadding().Leading(axis);
    for (const base::Ref<RectTransform>& child : PlacedChildren()) {
        const SizeRequest request = RequestOfChild(*child, axis);
        const float cell =
            std::lerp(request.min, request.preferred, preferredShare) + request.flexible * sparePerWeight;
        PlaceInCell(*child, axis, position, cell);
        position += cell + _spacing;
    }
}

void LinearLayoutGroup::ArrangeAcross(Axis axis) {
    const float room = GetRect().Size()[axis] - GetPadding().Total(axis);
    for (const base::Ref<RectTransform>& child : PlacedChildren()) {
        const SizeRequest request = RequestOfChild(*child, axis);
        // With room for 100, a child that prefers 150 gets 100 and a flexible one gets 100, but a
        // minimum of 120 wins and overflows.
        const float cell = std::max(request.min, request.flexible > 0 ? room : std::min(room, request.preferred));
        PlaceInCell(*child, axis, AlignedStart(axis, cell), cell);
    }
}

void LinearLayoutGroup::PlaceInCell(RectTransform& child, Axis axis, float start, float size) const {
    // An uncontrolled child keeps its size and is aligned within its cell: 60 in a cell of 100
    // with a share of 0.5 moves in by 20.
    const float own = Controls(axis) ? size : child.Size()[axis];
    child.SetInsetAndSize(axis, start + (size - own) * LeadingShare(ChildAlignment())[axis], own);
}

void GridLayoutGroup::Arrange(Axis axis) {
    const std::vector<base::Ref<RectTransform>> children = PlacedChildren();
    const IVec2 counts = CellCounts(static_cast<int>(children.size()));
    const float start = AlignedStart(axis, Span(axis, counts[axis]));
    for (int i = 0; i < std::ssize(children); ++i) {
        // Fills row by row: with 3 columns, child 5 lands in column 2 of row 1, both counted from
        // 0.
        const int cell = axis == HORIZONTAL ? i % counts.x : i / counts.x;
        children[i]->SetInsetAndSize(axis, start + static_cast<float>(cell) * (_cellSize + _spacing)[axis],
                                     _cellSize[axis]);
    }
}

void GridLayoutGroup::DescribeFields(Fields& fields) {
    LayoutGroup::DescribeFields(fields);
    fields.Add("cellSize", _cellSize);
    fields.Add("spacing", _spacing);
    fields.Add("columns", _columns);
}

SizeRequest GridLayoutGroup::MeasureChildren(Axis axis) const {
    const int children = static_cast<int>(PlacedChildren().size());
    const float padding = GetPadding().Total(axis);
    if (axis == HORIZONTAL && _columns <= 0) {
        // The width asked for must not depend on the width at hand. One column is the least, and a
        // square-like block is preferred: 7 children ask for 3 columns.
        return {padding + _cellSize.x, padding + Span(axis, base::CeilToInt(std::sqrt(children))), 0};
    }
    const float size = padding + Span(axis, CellCounts(children)[axis]);
    return {size, size, 0};
}

IVec2 GridLayoutGroup::CellCounts(int children) const {
    // The last column needs no spacing after it, so one is added to the room: a width of 320 fits
    // 3 cells of 100 with spacing 10. The small addition keeps rounding from losing a column.
    const float room = GetRect().Width() - GetPadding().Total(HORIZONTAL) + _spacing.x + 0.001F;
    const int fitting = _columns > 0 ? _columns : base::FloorToInt(room / (_cellSize.x + _spacing.x));
    // At least 1, even without children or in too narrow a space, because the count is a divisor
    // here and in Arrange.
    const int columns = std::max(1, std::min(fitting, children));
    // Rounds up: 7 children in 3 columns take 3 rows, and no children take 0.
    return {columns, (children + columns - 1) / columns};
}

float GridLayoutGroup::Span(Axis axis, int cells) const {
    // Three cells of 100 with spacing 10 span 320. No cells span 0 rather than minus one spacing.
    return cells > 0 ? static_cast<float>(cells) * (_cellSize + _spacing)[axis] - _spacing[axis] : 0;
}

}  // namespace engine
