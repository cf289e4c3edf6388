#pragma once

#include <cstdint>

#include "base/enum_names.h"
#include "engine/canvas/rect_transform.h"

namespace engine {

/// What a rectangle asks of a layout along one axis.
struct SizeRequest {
    float min = 0;
    float preferred = 0;
    float flexible = 0;  // its weight in the sharing of spare room
};

/// Runs layout groups and size fitters. A change marks the topmost rectangle of the unbroken chain of
/// groups above it, and each marked one is laid out once, before the frame is drawn: widths, then heights.
class Layout {
public:
    /// Lays out a rectangle and the groups and fitters chained below it at once, also when it is hidden.
    static void RebuildNow(RectTransform& rect);

    /// A layout element's values count before those of the node's group and graphic. A group answers
    /// as of its last pass.
    [[nodiscard]] static SizeRequest RequestOf(const RectTransform& rect, Axis axis);

    /// Its size, its children or the settings of its layout have changed.
    static void Mark(RectTransform& rect);
    /// Only the size that it prefers may have changed.
    static void MarkContentChanged(RectTransform& rect);
    static void RebuildMarked();
    static void Reset();

    /// Something that a pass reads may have changed: a rectangle, a part of a layout, a graphic's content, or the
    /// children or presence of a node. A pass that changes nothing has nothing to do when it is asked again before
    /// the next change, for its rectangle or for any rectangle that it lays out.
    static void NoteChange() { ++changes; }

private:
    static void MeasureUpwards(RectTransform& rect, Axis axis);
    static void ArrangeDownwards(RectTransform& rect, Axis axis);
    /// Parts of a hidden node change without being told, so only what is shown stays settled.
    [[nodiscard]] static bool IsSettled(const RectTransform& rect) {
        return rect._settledAt == changes && rect.GetNode().IsActiveInScene();
    }

    static inline std::uint64_t changes = 0;
};

/// Overrides what its node asks of a layout. A negative value overrides nothing. Fields: minWidth,
/// minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight, ignoreLayout.
class LayoutElement final : public CanvasPart {
public:
    [[nodiscard]] const SizeRequest& Overrides(Axis axis) const { return axis == HORIZONTAL ? _width : _height; }
    [[nodiscard]] float MinWidth() const { return _width.min; }
    [[nodiscard]] float MinHeight() const { return _height.min; }
    void SetMinWidth(float width) { Change(_width.min, width); }
    void SetMinHeight(float height) { Change(_height.min, height); }
    void SetPreferredWidth(float width) { Change(_width.preferred, width); }
    void SetPreferredHeight(float height) { Change(_height.preferred, height); }
    void SetFlexibleWidth(float weight) { Change(_width.flexible, weight); }
    void SetFlexibleHeight(float weight) { Change(_height.flexible, weight); }

    /// The parent's group then leaves the node alone.
    [[nodiscard]] bool IgnoresLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

    void DescribeFields(Fields& fields) override;

private:
    void WhenAttached() override;
    void WhenEnabled() override { Layout::Mark(GetRect()); }
    void WhenDisabled() override { Layout::Mark(GetRect()); }
    void WhenFieldsChanged() override { Layout::Mark(GetRect()); }
    void Change(float& field, float value);

    SizeRequest _width{-1, -1, -1};
    SizeRequest _height{-1, -1, -1};
    bool _ignoreLayout = false;
};

NAMED_ENUM(FitMode, Unconstrained, MinSize, PreferredSize);

/// Gives its rectangle the size that its content asks for. Fields: horizontal, vertical.
class SizeFitter final : public CanvasPart {
public:
    [[nodiscard]] FitMode Fit(Axis axis) const { return axis == HORIZONTAL ? _horizontal : _vertical; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    void Apply(Axis axis);
    void DescribeFields(Fields& fields) override;

private:
    void WhenAttached() override;
    void WhenEnabled() override { Layout::Mark(GetRect()); }
    void WhenDisabled() override { Layout::NoteChange(); }
    void WhenFieldsChanged() override { Layout::Mark(GetRect()); }

    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

}  // namespace engine
