#pragma once

#include <cstdint>
#include <memory>

#include "base/event.h"
#include "engine/scene/node.h"

namespace engine {

class Canvas;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Mask;
class SizeFitter;

/// Indexes a `Vec2`.
enum Axis : int { HORIZONTAL = 0, VERTICAL = 1 };

/// The rectangle of a node on a canvas, y up. Two anchors, as fractions of the parent's rectangle,
/// span an area; the size is that area's plus the size delta, and the pivot lies at the anchored
/// position from the same fraction of that area. The node's origin is the pivot. Every change takes
/// effect at once, in the rectangles below too.
/// Fields: anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition.
class RectTransform final : public Placer {
public:
    /// The node's rectangle, added if it has none.
    static RectTransform& Of(Node& node);
    /// Null when it has none.
    [[nodiscard]] static RectTransform* Find(const Node& node);
    /// A new node with a rectangle.
    static base::Ref<RectTransform> Create(std::string name, const base::Ref<Node>& parent = nullptr);

    /// While one lives, a rectangle that changes is worked out once, when it or what hangs on it is next read, or
    /// else when the last of them ends, rather than at each anchor, size and offset that is set. Many rows of a
    /// list are built so.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    [[nodiscard]] RectTransform* Parent() const;

    [[nodiscard]] Vec2 AnchorMin() const { return _anchorMin; }
    [[nodiscard]] Vec2 AnchorMax() const { return _anchorMax; }
    [[nodiscard]] Vec2 Pivot() const { return _pivot; }
    [[nodiscard]] Vec2 SizeDelta() const { return _sizeDelta; }
    [[nodiscard]] Vec2 AnchoredPosition() const { return _anchoredPosition; }
    /// Each of these leaves the other values as they are, so the rectangle may move.
    void SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, _anchorMax); }
    void SetAnchorMax(Vec2 anchor) { SetAnchors(_anchorMin, anchor); }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 sizeDelta);
    void SetAnchoredPosition(Vec2 position);

    /// From the lower anchor to the lower left corner, and from the upper anchor to the upper right.
    [[nodiscard]] Vec2 OffsetMin() const;
    [[nodiscard]] Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vec2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vec2 min, Vec2 max);
    /// Covers the parent, less a margin on every side.
    void Stretch(float margin = 0);

    [[nodiscard]] Vec2 Size() const {
        SettleIfDue();
        return _size;
    }
    [[nodiscard]] float Width() const { return Size().x; }
    [[nodiscard]] float Height() const { return Size().y; }
    /// Whatever the anchors are.
    void SetSize(Axis axis, float size);
    /// Anchors it to the parent's top left, and puts its own left or top edge `inset` from there.
    void SetInsetAndSize(Axis axis, float inset, float size);

    /// Around the pivot.
    [[nodiscard]] Rect LocalRect() const {
        SettleIfDue();
        return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y};
    }
    /// The box around it in the world, which for a screen canvas is screen pixels.
    [[nodiscard]] Rect ScreenRect() const { return ToScreen(LocalRect()); }
    [[nodiscard]] Rect ToScreen(const Rect& local) const;
    [[nodiscard]] Vec2 ScreenToLocal(Vec2 point) const;
    [[nodiscard]] bool ContainsScreenPoint(Vec2 point) const;

    base::Event<> OnSizeChanged;

    /// The roles that few nodes have.
    struct RareParts {
        /// Beside the part that made it, where a row is copied.
        static void* operator new(std::size_t size) { return base::ObjectMemory::Take(size); }
        static void operator delete(void* memory, std::size_t size) noexcept { base::ObjectMemory::Give(memory, size); }

        base::Weak<Mask> mask;
        base::Weak<Canvas> canvas;
        base::Weak<LayoutGroup> group;
        base::Weak<SizeFitter> fitter;
        base::Weak<LayoutElement> element;
    };
    /// The node's canvas parts by role, enabled or not, so that walks of the tree need not search. Most nodes have
    /// a graphic and nothing else, so the other roles take room of their own only once one of them is filled.
    class Parts {
    public:
        base::Weak<Graphic> graphic;

        [[nodiscard]] const RareParts& Rare() const { return _rare ? *_rare : NONE; }
        /// For the part that takes a rare role.
        RareParts& MakeRare() {
            if (!_rare) {
                _rare = std::make_unique<RareParts>();
            }
            return *_rare;
        }

    private:
        static inline const RareParts NONE;
        std::unique_ptr<RareParts> _rare;
    };
    Parts parts;

    /// A local box around this rectangle and all that is drawn below it.
    [[nodiscard]] const Rect& Reach() const;
    void InvalidateReach();

    void DescribeFields(Fields& fields) override;

private:
    friend class Layout;

    void WhenAttached() override;
    void WhenFieldsChanged() override;
    void WhenCopied(const Behaviour& original, const CloneMap& clones) override;
    void WhenParentChanged() override;
    void WhenChildrenChanged() override;
    void WhenEnabled() override { AnnouncePresence(); }
    void WhenDisabled() override { AnnouncePresence(); }
    void WhenPositionSet() override;
    void Settle() override;

    [[nodiscard]] Rect ParentRect() const;
    [[nodiscard]] Vec2 AnchorPoint(const Rect& parent) const;
    void Refresh();
    void RefreshNow();
    void SettleIfDue() const {
        if (_refreshDue) [[unlikely]] {
            const_cast<RectTransform*>(this)->RefreshNow();
        }
    }
    void AnnounceNewRect(bool resized);
    void AnnouncePresence();
    void InvalidateParentReach();

    Vec2 _anchorMin{0.5F};
    Vec2 _anchorMax{0.5F};
    Vec2 _pivot{0.5F};
    Vec2 _sizeDelta{100};
    Vec2 _anchoredPosition{0};
    Vec2 _size{0};
    Vec2 _announcedPivot{0.5F};
    mutable Rect _reach;
    mutable bool _reachStale = true;
    bool _layoutQueued = false;
    std::uint64_t _settledAt = ~std::uint64_t{0};  // the count of layout changes when a pass last changed nothing
    bool _refreshDue = false;                      // within a batch
};

/// A behaviour that needs its node to have a rectangle, and adds one if need be.
class CanvasPart : public Behaviour {
public:
    [[nodiscard]] RectTransform& GetRect() const { return *_rect; }

protected:
    void WhenAttached() override { _rect = &RectTransform::Of(GetNode()); }

private:
    base::Ref<RectTransform> _rect;
};

/// The part in a slot of `RectTransform::Parts`, or null when there is none or it is switched off.
template <class T>
[[nodiscard]] T* IfEnabled(const base::Weak<T>& slot) {
    T* part = slot.Get();
    return part && part->IsEnabled() ? part : nullptr;
}

}  // namespace engine
