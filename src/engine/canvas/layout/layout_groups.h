#pragma once

#include <array>
#include <vector>

#include "engine/canvas/layout/layout.h"
#include "engine/text/text_style.h"

namespace engine {

/// In JSON: [left, right, top, bottom].
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;

    [[nodiscard]] float Leading(Axis axis) const { return axis == HORIZONTAL ? left : top; }
    [[nodiscard]] float Total(Axis axis) const { return axis == HORIZONTAL ? left + right : top + bottom; }
    bool operator==(const Padding&) const = default;

    void ReadJson(base::json::Node node);
};

/// Places the active children of its node, which it anchors to the top left; a node has one at most.
/// Fields: padding, childAlignment.
class LayoutGroup : public CanvasPart {
public:
    [[nodiscard]] const Padding& GetPadding() const { return _padding; }
    void SetPadding(const Padding& padding) { Change(_padding, padding); }
    [[nodiscard]] Alignment ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(Alignment alignment) { Change(_childAlignment, alignment); }

    /// The two steps of a pass: up the tree, then down.
    void Measure(Axis axis);
    virtual void Arrange(Axis axis) = 0;
    [[nodiscard]] const SizeRequest& Request(Axis axis) const { return _requests.at(axis); }
    /// Whether the sizes that the children prefer matter to it.
    [[nodiscard]] virtual bool AsksChildren() const { return false; }

    void DescribeFields(Fields& fields) override;

protected:
    [[nodiscard]] virtual SizeRequest MeasureChildren(Axis axis) const = 0;
    [[nodiscard]] std::vector<base::Ref<RectTransform>> PlacedChildren() const;
    /// Where content of that size starts, from the left or the top.
    [[nodiscard]] float AlignedStart(Axis axis, float contentSize) const;

    template <class T>
    void Change(T& field, const T& value) {
        if (field != value) {
            field = value;
            Layout::Mark(GetRect());
        }
    }

private:
    void WhenAttached() override;
    void WhenEnabled() override { Layout::Mark(GetRect()); }
    void WhenDisabled() override { Layout::Mark(GetRect()); }
    void WhenFieldsChanged() override { Layout::Mark(GetRect()); }

    Padding _padding;
    Alignment _childAlignment = Alignment::UpperLeft;
    std::array<SizeRequest, 2> _requests;
};

/// A row or a column. Along an axis that it controls a child gets the size that it asks for, and
/// otherwise keeps its own; expanding shares the spare room among all children. All four switches
/// start off. Fields: spacing, controlWidth, controlHeight, expandWidth, expandHeight.
class LinearLayoutGroup : public LayoutGroup {
public:
    [[nodiscard]] float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { Change(_spacing, spacing); }
    [[nodiscard]] bool Controls(Axis axis) const { return _controls.at(axis); }
    void SetControlWidth(bool on) { Change(_controls[HORIZONTAL], on); }
    void SetControlHeight(bool on) { Change(_controls[VERTICAL], on); }
    [[nodiscard]] bool Expands(Axis axis) const { return _expands.at(axis); }
    void SetExpandWidth(bool on) { Change(_expands[HORIZONTAL], on); }
    void SetExpandHeight(bool on) { Change(_expands[VERTICAL], on); }

    void Arrange(Axis axis) override;
    [[nodiscard]] bool AsksChildren() const override { return Controls(HORIZONTAL) || Controls(VERTICAL); }
    void DescribeFields(Fields& fields) override;

protected:
    explicit LinearLayoutGroup(Axis direction) : _direction(direction) {}

private:
    [[nodiscard]] SizeRequest MeasureChildren(Axis axis) const override;
    [[nodiscard]] SizeRequest RequestOfChild(const RectTransform& child, Axis axis) const;
    void ArrangeAlong(Axis axis);
    void ArrangeAcross(Axis axis);
    void PlaceInCell(RectTransform& child, Axis axis, float start, float size) const;

    Axis _direction;
    float _spacing = 0;
    std::array<bool, 2> _controls{};
    std::array<bool, 2> _expands{};
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(HORIZONTAL) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(VERTICAL) {}
};

/// Cells of one size, in rows from the top left. Fields: cellSize, spacing, columns.
class GridLayoutGroup final : public LayoutGroup {
public:
    [[nodiscard]] Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(Vec2 size) { Change(_cellSize, size); }
    [[nodiscard]] Vec2 Spacing() const { return _spacing; }
    void SetSpacing(Vec2 spacing) { Change(_spacing, spacing); }
    /// 0, as at first, takes as many as fit.
    void SetColumns(int columns) { Change(_columns, columns); }

    void Arrange(Axis axis) override;
    void DescribeFields(Fields& fields) override;

private:
    [[nodiscard]] SizeRequest MeasureChildren(Axis axis) const override;
    /// Columns and rows.
    [[nodiscard]] IVec2 CellCounts(int children) const;
    [[nodiscard]] float Span(Axis axis, int cells) const;

    Vec2 _cellSize{100};
    Vec2 _spacing{0};
    int _columns = 0;
};

}  // namespace engine
