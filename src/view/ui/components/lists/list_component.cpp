/*
 * Builds lists, grids and columns from a layer's children. A list makes rows from a pattern and
 * hides surplus ones for reuse; _rowIDCounter is both the number of rows in use and the index of
 * the next, so rows in use must come before cached ones. A grid makes a new cell on each call. A
 * column builds its children directly and fits its height to them when one of them can change
 * size.
 */
#include "view/ui/components/lists/list_component.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node_pattern.h"

namespace tidecrown {

ComponentRef ListComponent::GetRow(int index) const {
    return index >= 0 && index < std::ssize(Children()) ? Children()[index] : nullptr;
}

ComponentRef ListComponent::AddRow() {
    const base::Ref<PaxSymbol> pattern = RowPattern();
    if (!pattern) {
        return nullptr;
    }
    const engine::RectTransform::Batch batch;
    // A cached row at this index is used again before a new one is made: with two rows in use and
    // a third cached, index 2 brings back the third.
    ComponentRef row = GetRow(_rowIDCounter);
    if (!row) {
        row = MakeRow(pattern);
    }
    CompleteRow(*row, fmt::format("ListRow_{}", _rowIDCounter++));
    UpdateStretchOf(*row);
    return row;
}

ComponentRef ListComponent::MakeRow(const base::Ref<PaxSymbol>& pattern) {
    return MakeRepeated(pattern, _rowsMade, _rowPattern);
}

void ListComponent::KeepReach(const ComponentRef& row) {
    // The drawing asks each row how far it reaches, to leave out those out of sight, and working that out reads every
    // part of the row; it costs least while the row is still in the caches from being made.
    if (row.IsAlive()) {
        static_cast<void>(row->GetRect().Reach());
    }
}

ComponentRef ListComponent::AddRowOnTop() {
    // The row keeps the name it got from the counter, so after the move names no longer tell
    // positions. Without a pattern the null passes through.
    return ChangeSiblingIndex(AddRow(), 0);
}

void ListComponent::ForEach(int childCount, const base::Action<const ComponentRef&, int>& callback) {
    for (int index = 0; index < childCount; ++index) {
        // Set anew in each round, so rows are refilled from the front whatever the callback did to
        // the counter. Without a pattern the callback receives null.
        _rowIDCounter = index;
        const ComponentRef row = AddRow();
        callback(row, index);
        KeepReach(row);
    }
    // Limited to the rows that exist, in case none could be made; a negative count becomes 0.
    const int count = std::clamp(childCount, 0, static_cast<int>(Children().size()));
    for (int index = count; index < std::ssize(Children()); ++index) {
        CacheRow(GetRow(index));
    }
    // Comes last, because each CacheRow above has lowered the counter.
    _rowIDCounter = count;
}

void ListComponent::SetRowsCount(int count) {
    // AddRow returns null without a pattern, which ends the loop.
    while (_rowIDCounter < count && AddRow()) {
    }
    // Goes from the back, and each CacheRow lowers the counter by one: from 5 rows to 3 it hides
    // index 4, then 3.
    while (count >= 1 && _rowIDCounter > count && GetRow(_rowIDCounter - 1)) {
        CacheRow(GetRow(_rowIDCounter - 1));
    }
}

void ListComponent::ClearRows() {
    // With 0 rows the callback is never called, so it may be null.
    ForEach(0, nullptr);
}

// The row is hidden and cleared but remains a child, where AddRow finds it by position. The
// callers here cache rows from the tail, which keeps the ones in use in front.
void ListComponent::CacheRow(const ComponentRef& child) {
    if (child.IsAlive()) {
        child->SetVisible(false)->Clear();
        child->GetNode().SetName("CachedRow");
        _rowIDCounter = std::max(_rowIDCounter - 1, 0);
    }
}

void ListComponent::RemoveRow(const ComponentRef& row) {
    if (row.IsAlive()) {
        // Unlike caching, this destroys the row, so the rows behind it move up.
        DestroyChild(row);
        _rowIDCounter = std::max(_rowIDCounter - 1, 0);
    }
}

ComponentRef ListComponent::ChangeSiblingIndex(ComponentRef row, int newIndex) {
    if (row) {
        MoveChild(row, newIndex);
    }
    return row;
}

engine::VerticalLayoutGroup* ListComponent::GetVerticalLayoutGroup() const {
    return GetNode().GetRaw<engine::VerticalLayoutGroup>();
}

void ListComponent::BuildChildren(BuildMode mode) {
    // Outside the preview the children are patterns for AddRow and not rows themselves.
    if (mode == BuildMode::Preview) {
        BaseComponent::BuildChildren(mode);
    }
}

void ListComponent::OnBuildingComplete(BaseController* controller, BaseComponent* parent) {
    BaseComponent::OnBuildingComplete(controller, parent);
    UpdateStretch();
    // The layout group may be absent, so it is checked before the anchor is applied.
    if (auto* group = GetVerticalLayoutGroup(); group && Symbol().hasAnchor) {
        group->SetChildAlignment(Symbol().anchor);
    }
}

void ListComponent::RebuildElement() {
    engine::Layout::RebuildNow(GetRect());
}

ComponentRef GridComponent::AddChild() {
    const base::Ref<PaxSymbol> pattern = RowPattern();
    if (!pattern) {
        return nullptr;
    }
    const engine::RectTransform::Batch batch;
    ComponentRef cell = MakeRepeated(pattern, _cellsMade, _cellPattern);
    CompleteRow(*cell, fmt::format("GridChild_{}", childrenIDCounter++));
    return cell;
}

void GridComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    BaseComponent::Build(symbol, mode);
    if (!symbol->children.empty()) {
        const auto grid = GetNode().Get<engine::GridLayoutGroup>();
        // All cells take the size of the first child's symbol; a layer without children keeps the
        // grid's settings.
        grid->SetCellSize(symbol->children.front()->size);
        grid->SetChildAlignment(symbol->align);
    }
}

void GridComponent::BuildChildren(BuildMode mode) {
    if (mode == BuildMode::Preview) {
        BaseComponent::BuildChildren(mode);
    }
}

engine::VerticalLayoutGroup* VGComponent::GetVerticalLayoutGroup() const {
    return GetNode().GetRaw<engine::VerticalLayoutGroup>();
}

VGComponent* VGComponent::SetChildHeight(bool setChildHeight) {
    // Both settings go together: the group controls the children's heights and also spreads spare
    // height among them. The group must exist.
    GetVerticalLayoutGroup()->SetExpandHeight(setChildHeight);
    GetVerticalLayoutGroup()->SetControlHeight(setChildHeight);
    return this;
}

void VGComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    BaseComponent::Build(symbol, mode);
    // The anchor serves as the children's alignment only when the column stretches both ways.
    if (symbol->hasAnchor && symbol->hasStretchX && symbol->hasStretchY) {
        GetVerticalLayoutGroup()->SetChildAlignment(symbol->anchor);
    }
    UpdateStretch();
}

void VGComponent::BuildChildren(BuildMode mode) {
    BaseComponent::BuildChildren(mode);
    // Laid out at once, so that sizes are up to date before building goes on.
    engine::Layout::RebuildNow(GetRect());
}

void VGComponent::OnBuildingComplete(BaseController* controller, BaseComponent* parent) {
    BaseComponent::OnBuildingComplete(controller, parent);
    // One child that sizes itself is enough to make the column's own height follow its content.
    // The flag then lets RebuildElement lay it out again; columns without such a child skip that
    // work.
    if (std::ranges::any_of(Children(), [](const ComponentRef& child) {
            return child->IsDynamicComponent() || child->GetNode().GetRaw<engine::SizeFitter>();
        })) {
        GetNode().GetOrAdd<engine::SizeFitter>()->SetVerticalFit(engine::FitMode::PreferredSize);
        _isDynamicComponent = true;
    }
    UpdateStretch();
}

void VGComponent::RebuildElement() {
    if (_isDynamicComponent) {
        engine::Layout::RebuildNow(GetRect());
    }
}

}  // namespace tidecrown
