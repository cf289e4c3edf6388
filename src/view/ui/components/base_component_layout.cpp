/*
 * Turns a symbol's layout numbers into RectTransform settings, and rescales stretching components
 * when their real size differs from the drawn one. ConfigureSize resets anchors, pivot and size,
 * so it has to come before the pivot, position and stretch steps. ConfigurePosition reads the
 * pivot and sets the position outright, and ConfigureStretch then replaces anchors, size and
 * position on the stretched axes. Later, UpdateStretch passes one scale down the tree of children.
 */
#include "engine/canvas/layout/layout_groups.h"
#include "view/ui/components/base_component.h"

namespace tidecrown {
namespace {

using engine::Vec2;

constexpr Vec2 TOP_LEFT{0, 1};
/// A layout's y grows downwards, the canvas's upwards.
constexpr Vec2 FLIP_Y{1, -1};

bool IsAnchor(AnchorPoint anchor) {
    return anchor >= AnchorPoint::UpperLeft && anchor <= AnchorPoint::LowerRight;
}

// A symbol without a parent counts as its own parent, which makes the size difference in
// ConfigureStretch zero.
Vec2 ParentSize(const PaxSymbol& symbol) {
    return symbol.parent ? symbol.parent->size : symbol.size;
}

bool Stretches(const PaxSymbol& symbol, engine::Axis axis) {
    return axis == engine::HORIZONTAL ? symbol.hasStretchX : symbol.hasStretchY;
}

Vec2 With(Vec2 vector, engine::Axis axis, float value) {
    vector[axis] = value;
    return vector;
}

}  // namespace

void BaseComponent::ConfigureSize(const PaxSymbol& symbol) {
    engine::RectTransform& rect = GetRect();
    rect.SetAnchors(TOP_LEFT, TOP_LEFT);
    rect.SetPivot(TOP_LEFT);
    rect.SetSizeDelta(symbol.size);
}

void BaseComponent::ConfigurePivot(const PaxSymbol& symbol) {
    engine::RectTransform& rect = GetRect();
    // Moves the position along with the pivot so that the rectangle stays in place. Example: size
    // 100 by 40 and a pivot going from (0, 1) to (0.5, 0.5) give a shift of (50, -20). The old
    // pivot must be read before SetPivot.
    const Vec2 shift = (symbol.pivot - rect.Pivot()) * rect.Size();
    rect.SetPivot(symbol.pivot);
    rect.SetAnchoredPosition(rect.AnchoredPosition() + shift);
}

void BaseComponent::ConfigurePosition(const PaxSymbol& symbol) {
    Vec2 position = symbol.position * FLIP_Y;
    // Without an anchor it is the pivot, wherever that is, that lands on the layout's corner.
    if (symbol.hasAnchor) {
        ApplyAnchor(symbol.anchor);
        // Re-expresses the position from the anchor instead of the parent's top left. Example:
        // parent 200 by 100, position (150, 70), anchor point (1, 0): (150, -70) + (-200, 100) =
        // (-50, 30).
        position += (TOP_LEFT - PointOf(symbol.anchor)) * ParentSize(symbol);
        // Allows for the pivot, as the layout gives the top left corner. In the same example, with
        // size 40 by 20 and pivot (1, 0), this adds (40, -20) and gives (-10, 10).
        position += (GetRect().Pivot() - TOP_LEFT) * symbol.size;
    }
    GetRect().SetAnchoredPosition(position);
}

void BaseComponent::ConfigureStretch(const PaxSymbol& symbol) {
    engine::RectTransform& rect = GetRect();
    for (const engine::Axis axis : {engine::HORIZONTAL, engine::VERTICAL}) {
        if (Stretches(symbol, axis)) {
            rect.SetAnchors(With(rect.AnchorMin(), axis, 0), With(rect.AnchorMax(), axis, 1));
            // With anchors at 0 and 1 the size delta is the difference from the parent. Example:
            // 180 in a parent of 200 gives -20, so a parent grown to 300 makes it 280.
            rect.SetSizeDelta(With(rect.SizeDelta(), axis, (symbol.size - ParentSize(symbol))[axis]));
            // Drops what ConfigurePosition added for an anchor, since this axis no longer hangs on
            // that point.
            rect.SetAnchoredPosition(With(rect.AnchoredPosition(), axis, (symbol.position * FLIP_Y)[axis]));
        }
    }
}

void BaseComponent::ConfigurePadding(const PaxSymbol& symbol) {
    ApplyPadding(GetNode(), symbol);
}

void BaseComponent::ApplyPadding(engine::Node& groupNode, const PaxSymbol& symbol) {
    auto* group = symbol.padding ? groupNode.GetRaw<engine::LayoutGroup>() : nullptr;
    if (group) {
        const auto [left, right, top, bottom] = *symbol.padding;
        group->SetPadding({float(left), float(right), float(top), float(bottom)});
    }
}

void BaseComponent::ConfigureSpacing(const PaxSymbol& symbol) {
    // Zero means not specified, so the group keeps the spacing it has.
    if (symbol.spacing == 0) {
        return;
    }
    if (auto* line = GetNode().GetRaw<engine::LinearLayoutGroup>()) {
        line->SetSpacing(symbol.spacing);
    } else if (auto* grid = GetNode().GetRaw<engine::GridLayoutGroup>()) {
        grid->SetSpacing(Vec2(symbol.spacing));
    }
}

BaseComponent* BaseComponent::ApplyAnchor(AnchorPoint anchor) {
    if (IsAnchor(anchor)) {
        GetRect().SetAnchors(PointOf(anchor), PointOf(anchor));
    }
    return this;
}

BaseComponent* BaseComponent::ApplyPivotForAnchor(AnchorPoint anchor) {
    if (IsAnchor(anchor)) {
        GetRect().SetPivot(PointOf(anchor));
    }
    return this;
}

// Gives the real size divided by the drawn one, or nothing if the symbol stretches on neither
// axis. Example: drawn 200 wide and now 300 gives 1.5. A side that is zero or negative, real or
// drawn, counts as 1, which avoids dividing by zero and shrinking children to nothing.
std::optional<Vec2> BaseComponent::StretchScale() const {
    if (!_symbol->hasStretchX && !_symbol->hasStretchY) {
        return std::nullopt;
    }
    const auto ratio = [](float actual, float drawn) { return actual > 0 && drawn > 0 ? actual / drawn : 1; };
    return Vec2(ratio(GetRect().Width(), _symbol->size.x), ratio(GetRect().Height(), _symbol->size.y));
}

void BaseComponent::UpdateStretch() {
    if (!_symbol) {
        return;
    }
    for (const ComponentRef& child : _children) {
        UpdateStretchOf(*child);
    }
    MarkForRebuild();
}

void BaseComponent::UpdateStretchOf(BaseComponent& child) {
    if (const std::optional<Vec2> scale = StretchScale()) {
        child.UpdateStretch(scale->x, scale->y);
    }
}

void BaseComponent::UpdateStretch(float scaleX, float scaleY) {
    // Starts from the drawn size and not the current one, so repeated calls do not compound: 100
    // at 1.5 is 150 each time.
    const Vec2 size = _symbol->size * Vec2(scaleX, scaleY);
    engine::RectTransform& rect = GetRect();
    for (const engine::Axis axis : {engine::HORIZONTAL, engine::VERTICAL}) {
        // Anchors at 0 and 1 already make this axis follow the parent. Its size delta is then a
        // difference and not a size, so writing a scaled size there would be wrong.
        const bool followsParent = rect.AnchorMin()[axis] == 0 && rect.AnchorMax()[axis] == 1;
        if (Stretches(*_symbol, axis) && !followsParent) {
            rect.SetSizeDelta(With(rect.SizeDelta(), axis, size[axis]));
        }
    }
    for (const ComponentRef& child : _children) {
        // Children get the same scale even if this component does not stretch itself, so
        // stretching ones deeper down are still reached.
        child->UpdateStretch(scaleX, scaleY);
    }
}

}  // namespace tidecrown
