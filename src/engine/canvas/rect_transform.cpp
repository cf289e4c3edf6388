/*
 * Works out each rectangle's place and size from its anchors, pivot, size delta and anchored
 * position, and passes changes on. Setters store their fields and call Refresh, which acts at once
 * or, while a batch is open, lists the rectangle until the outermost batch closes. RefreshNow
 * compares the result with the last one, and only a real difference reaches the graphic, the
 * children, the layout and the listeners. Apart from this, each rectangle caches its reach, a box
 * around itself, its graphic and its children, which is marked stale up the tree and worked out
 * when asked for.
 */
#include "engine/canvas/rect_transform.h"

#include <cmath>

#include "base/log.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

// Finite on purpose of the arithmetic: an infinite side multiplied by a scale of 0 would give NaN
// in BoxAround.
constexpr Rect EVERYWHERE{-1e7F, -1e7F, 2e7F, 2e7F};

/// The rectangles left to work out when the batches end.
struct Batches {
    // Batches may nest, so they are counted.
    int open = 0;
    std::vector<base::Weak<RectTransform>> due;
};

Batches& OpenBatches() {
    // Never deleted, so a batch or rectangle used while the program's statics are being destroyed
    // still finds it.
    static auto* batches = new Batches;
    return *batches;
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

/// The box around a rectangle whose axes and origin are given in another space.
Rect BoxAround(const Rect& rect, Vec2 xAxis, Vec2 yAxis, Vec2 origin) {
    const Vec2 center = origin + xAxis * (rect.x + rect.width / 2) + yAxis * (rect.y + rect.height / 2);
    // Each half side adds its absolute share to both directions. A 4 by 2 rectangle under a
    // quarter turn has extents 1 and 2, so its box is 2 wide and 4 high. Taking absolute values
    // also covers negative scales.
    const Vec2 extents = (glm::abs(xAxis * rect.width) + glm::abs(yAxis * rect.height)) / 2.0F;
    return Rect::FromCorners(center - extents, center + extents);
}

/// Sets a field, and tells the layout when that changes it.
template <class T>
void Assign(T& field, const T& value) {
    if (field != value) {
        field = value;
        Layout::NoteChange();
    }
}

Rect ReachInParent(const Node& node) {
    const RectTransform* rect = RectTransform::Find(node);
    if (!rect) {
        // How far a node without a rectangle draws is not known here, so it counts as reaching
        // everywhere.
        return EVERYWHERE;
    }
    const Vec3 scale = node.LocalScale();
    const Quat rotation = node.LocalRotation();
    // Nearly every rectangle is unturned, and turning by no rotation leaves the axes exactly as they are.
    if (rotation == NO_ROTATION) {
        return BoxAround(rect->Reach(), Vec2(scale.x, 0), Vec2(0, scale.y), node.LocalPosition());
    }
    return BoxAround(rect->Reach(), rotation * RIGHT * scale.x, rotation * UP * scale.y, node.LocalPosition());
}

}  // namespace

RectTransform& RectTransform::Of(Node& node) {
    RectTransform* found = Find(node);
    return found ? *found : *node.Add<RectTransform>();
}

RectTransform* RectTransform::Find(const Node& node) {
    // Null both for a node without a placer and for one whose placer is of another kind.
    return dynamic_cast<RectTransform*>(node.GetPlacer());
}

base::Ref<RectTransform> RectTransform::Create(std::string name, const base::Ref<Node>& parent) {
    return Node::Create(std::move(name), parent)->Add<RectTransform>();
}

RectTransform::Batch::Batch() {
    ++OpenBatches().open;
}

RectTransform::Batch::~Batch() {
    Batches& batches = OpenBatches();
    // Only the outermost batch does the work.
    if (--batches.open > 0) {
        return;
    }
    // By index: working one out may leave another due, from a listener to its size.
    for (size_t i = 0; i < batches.due.size(); ++i) {
        if (RectTransform* rect = batches.due[i].Get()) {
            // A listener may throw, and an exception that left this destructor would end the
            // program. The open count is 0 by now, so setters that listeners call take effect at
            // once.
            base::CatchAndLog([rect] { rect->SettleIfDue(); });
        }
    }
    batches.due.clear();
}

RectTransform* RectTransform::Parent() const {
    const Node* parent = GetNode().RawParent();
    return parent ? Find(*parent) : nullptr;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Both anchors are stored before the one refresh, so nobody is told of a rectangle with one
    // old and one new anchor.
    Assign(_anchorMin, min);
    Assign(_anchorMax, max);
    Refresh();
}

void RectTransform::SetPivot(Vec2 pivot) {
    Assign(_pivot, pivot);
    Refresh();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    Assign(_sizeDelta, sizeDelta);
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Assign(_anchoredPosition, position);
    Refresh();
}

// Distance of the lower corner from the lower anchor. With position 10, size delta 100 and pivot
// 0.25 it is -15, and OffsetMax gives 85.
Vec2 RectTransform::OffsetMin() const {
    return _anchoredPosition - _sizeDelta * _pivot;
}

Vec2 RectTransform::OffsetMax() const {
    return _anchoredPosition + _sizeDelta * (1.0F - _pivot);
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    // The size delta has to be stored first, since the next line reads it.
    Assign(_sizeDelta, max - min);
    Assign(_anchoredPosition, min + _sizeDelta * _pivot);
    Refresh();
}

void RectTransform::Stretch(float margin) {
    Assign(_anchorMin, Vec2(0));
    Assign(_anchorMax, Vec2(1));
    // Refreshes for the anchors too. A margin of 10 makes the size delta -20, so in a parent 200
    // wide the rectangle is 180 wide.
    SetOffsets(Vec2(margin), Vec2(-margin));
}

void RectTransform::SetSize(Axis axis, float size) {
    // Takes off what the anchors already contribute: in a parent of 200 with anchors 0.25 and 0.75
    // that is 100, so a size of 130 stores 30. The anchored position stays, so the rectangle grows
    // around its pivot.
    Assign(_sizeDelta[axis], size - ParentRect().Size()[axis] * (_anchorMax[axis] - _anchorMin[axis]));
    Refresh();
}

void RectTransform::SetInsetAndSize(Axis axis, float inset, float size) {
    // The vertical axis points up, so the top edge is anchor 1 and an inset from it counts
    // downwards.
    const float anchor = axis == HORIZONTAL ? 0 : 1;
    Assign(_anchorMin[axis], anchor);
    Assign(_anchorMax[axis], anchor);
    Assign(_sizeDelta[axis], size);
    // The position is that of the pivot. For inset 10, size 40 and a centred pivot it is 30
    // horizontally and -30 vertically.
    Assign(_anchoredPosition[axis], axis == HORIZONTAL ? inset + size * _pivot.x : -inset - size * (1 - _pivot.y));
    Refresh();
}

Rect RectTransform::ToScreen(const Rect& local) const {
    const Mat4& world = GetNode().LocalToWorld();
    // Columns 0 and 1 of the matrix are the local axes in screen space, and column 3 is the
    // origin.
    return BoxAround(local, world[0], world[1], world[3]);
}

Vec2 RectTransform::ScreenToLocal(Vec2 point) const {
    const Mat4& world = GetNode().LocalToWorld();
    const float determinant = world[0].x * world[1].y - world[1].x * world[0].y;
    // A scale of 0 or a rectangle seen edge-on has no inverse, and the answer is then the local
    // origin.
    if (determinant == 0) {
        return Vec2(0);
    }
    const Vec2 offset = point - Vec2(world[3]);
    // Inverts the two axes by Cramer's rule. With axes (2, 0) and (0, 2), origin (10, 0) and point
    // (14, 6), the offset (4, 6) becomes (8, 12) / 4 = (2, 3).
    return Vec2(offset.x * world[1].y - offset.y * world[1].x, offset.y * world[0].x - offset.x * world[0].y) /
           determinant;
}

bool RectTransform::ContainsScreenPoint(Vec2 point) const {
    // The local test is exact for a turned rectangle, whose screen box is larger than itself. The
    // screen test is needed where ScreenToLocal can only answer (0, 0), which may lie inside the
    // local rectangle.
    return ScreenRect().Contains(point) && LocalRect().Contains(ScreenToLocal(point));
}

const Rect& RectTransform::Reach() const {
    if (!_reachStale) {
        return _reach;
    }
    // Cleared before the work, so that an invalidation arriving meanwhile is not lost.
    _reachStale = false;
    _reach = parts.graphic ? Union(LocalRect(), parts.graphic->Reach()) : LocalRect();
    // An enabled mask keeps the children from adding to the reach.
    if (!IfEnabled(parts.Rare().mask)) {
        for (const base::Ref<Node>& child : GetNode().ChildrenView()) {
            _reach = child->IsActive() ? Union(_reach, ReachInParent(*child)) : _reach;
        }
    }
    return _reach;
}

void RectTransform::InvalidateReach() {
    // Can stop at the first stale one: working out a reach also works out those of the children it
    // counts, so whoever counts a stale rectangle is stale too. A parent without a rectangle ends
    // the climb as well, as it counts as reaching everywhere in any case.
    for (RectTransform* rect = this; rect && !rect->_reachStale; rect = rect->Parent()) {
        rect->_reachStale = true;
    }
}

void RectTransform::DescribeFields(Fields& fields) {
    Placer::DescribeFields(fields);
    fields.Add("anchorMin", _anchorMin);
    fields.Add("anchorMax", _anchorMax);
    fields.Add("pivot", _pivot);
    fields.Add("sizeDelta", _sizeDelta);
    fields.Add("anchoredPosition", _anchoredPosition);
}

void RectTransform::WhenAttached() {
    Layout::NoteChange();
    if (!Parent()) {
        // Without a parent rectangle the anchor point is the origin. Taking over the node's
        // position keeps the refresh below from moving it there.
        _anchoredPosition = GetNode().LocalPosition();
    }
    Refresh();
}

void RectTransform::WhenCopied(const Behaviour& original, const CloneMap& /*clones*/) {
    // A copy that lands where its original lies, as a row of a list does, is then worked out without news for its
    // children; one that lands elsewhere is told as any rectangle that changes.
    const auto& copied = static_cast<const RectTransform&>(original);
    Layout::NoteChange();
    // The original may still be waiting for a batch to end, and its size would then be out of
    // date.
    copied.SettleIfDue();
    _size = copied._size;
    _announcedPivot = copied._announcedPivot;
}

void RectTransform::WhenFieldsChanged() {
    Layout::NoteChange();
    Refresh();
}

void RectTransform::WhenParentChanged() {
    Layout::NoteChange();
    Refresh();
}

void RectTransform::WhenChildrenChanged() {
    Layout::NoteChange();
    InvalidateReach();
    if (parts.Rare().group) {
        Layout::Mark(*this);
    }
}

void RectTransform::WhenPositionSet() {
    Layout::NoteChange();
    // The reverse of the placing in RefreshNow, so the next refresh leaves the node where it was
    // put. An anchor point of (50, 50) and a position of (70, 40) give (20, -10).
    _anchoredPosition = Vec2(GetNode().LocalPosition()) - AnchorPoint(ParentRect());
    InvalidateParentReach();
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = Parent();
    return parent ? parent->LocalRect() : Rect{};
}

Vec2 RectTransform::AnchorPoint(const Rect& parent) const {
    // The pivot picks a point between the anchors: in a parent from -100 to 100, anchors 0.25 and
    // 0.75 with pivot 0.5 give 0. With equal anchors the pivot has no effect.
    return parent.Min() + parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::Settle() {
    SettleIfDue();
}

void RectTransform::Refresh() {
    Batches& batches = OpenBatches();
    if (batches.open == 0) {
        RefreshNow();
    } else if (!_refreshDue) {
        // The flag keeps a rectangle from being listed twice, however many setters run within the
        // batch.
        _refreshDue = true;
        PlaceLater(true);
        batches.due.emplace_back(this);
    }
}

void RectTransform::RefreshNow() {
    // Cleared first, so its entry in the batch list finds nothing left to do if the rectangle is
    // worked out early.
    if (std::exchange(_refreshDue, false)) {
        PlaceLater(false);
    }
    const Rect parent = ParentRect();
    // Depth is not part of the layout and is carried over.
    const Vec3 position(AnchorPoint(parent) + _anchoredPosition, GetNode().LocalPosition().z);
    if (position != GetNode().LocalPosition()) {
        Layout::NoteChange();
        Place(position);
        InvalidateParentReach();
    }
    const Vec2 size = parent.Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    // NaN differs from everything, itself included, so it would count as a new size at every
    // refresh. The last proper size is kept instead.
    const bool resized = size != _size && !std::isnan(size.x + size.y);
    // A new pivot shifts the local rectangle about its origin, so children must hear of it even
    // when the size is the same.
    if (resized || _pivot != _announcedPivot) {
        Layout::NoteChange();
        // Stored before the announcement, because the children read the new size through
        // ParentRect.
        _size = resized ? size : _size;
        _announcedPivot = _pivot;
        AnnounceNewRect(resized);
    }
}

void RectTransform::AnnounceNewRect(bool resized) {
    InvalidateReach();
    if (Graphic* graphic = parts.graphic.Get()) {
        graphic->InvalidateMesh();
    }
    // By index: a listener further down may change the children.
    for (size_t i = 0; i < GetNode().ChildrenView().size(); ++i) {
        if (RectTransform* child = Find(*GetNode().ChildrenView()[i])) {
            // Within a batch this only lists the child, and the batch's loop reaches it later.
            child->Refresh();
        }
    }
    if (resized) {
        Layout::Mark(*this);
        // Raised last, after the children have been refreshed or listed and the layout marked.
        OnSizeChanged.Raise();
    }
}

void RectTransform::AnnouncePresence() {
    // Being shown or hidden changes what the parent counts, not the rectangle's own reach.
    InvalidateParentReach();
    Layout::Mark(*this);
}

void RectTransform::InvalidateParentReach() {
    if (RectTransform* parent = Parent()) {
        parent->InvalidateReach();
    }
}

}  // namespace engine
