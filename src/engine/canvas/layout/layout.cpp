/*
 * Keeps layouts up to date by queueing rectangles whose layout may be wrong and working them out
 * in passes. Mark climbs from a changed rectangle to the topmost one that its chain of groups
 * reaches and queues it; RebuildMarked empties the queue and hands each rectangle to RebuildNow. A
 * pass takes one axis at a time, first gathering requests from the leaves up, then giving out
 * sizes from the top down. The change counter, which rectangles also bump, lets a pass skip what
 * it has already found in place. Elements and fitters supply or apply the requests that RequestOf
 * combines.
 */
#include "engine/canvas/layout/layout.h"

#include <algorithm>
#include <map>

#include "base/log.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

/// A pass may mark other rectangles. Listeners that never settle get the rest of their turns next frame.
constexpr int MAX_ROUNDS = 16;

// The marked list holds weak references, so a rectangle destroyed before its turn simply reads as
// null. The running list works as a stack, since a listener may start a pass for another rectangle
// within a pass.
struct LayoutState {
    std::vector<base::Weak<RectTransform>> marked;
    std::vector<const RectTransform*> running;
};

LayoutState& State() {
    static LayoutState state;
    return state;
}

/// Lists a rectangle as being laid out for as long as it lives.
class RunningPass {
public:
    explicit RunningPass(const RectTransform& rect) { State().running.push_back(&rect); }
    RunningPass(const RunningPass&) = delete;
    RunningPass& operator=(const RunningPass&) = delete;
    // Runs also when a listener throws. An entry left behind would stop RebuildMarked for good, as
    // it waits for an empty list.
    ~RunningPass() { State().running.pop_back(); }
};

bool IsRunning(const RectTransform& rect) {
    return std::ranges::count(State().running, &rect) > 0;
}

// Null at the top of the scene, below a node without a rectangle, and where the parent's group is
// missing or disabled. Each of these ends the climb in Mark.
LayoutGroup* ParentGroup(const RectTransform& rect) {
    const RectTransform* parent = rect.Parent();
    return parent ? IfEnabled(parent->parts.Rare().group) : nullptr;
}

int DepthOf(const Node& node) {
    return node.RawParent() ? 1 + DepthOf(*node.RawParent()) : 0;
}

void ForEachActiveChild(const RectTransform& rect, Axis axis, void (*step)(RectTransform&, Axis)) {
    // By index: a listener to a size may change the children.
    for (size_t i = 0; i < rect.GetNode().ChildrenView().size(); ++i) {
        const Node& node = *rect.GetNode().ChildrenView()[i];
        if (RectTransform* child = RectTransform::Find(node); child && node.IsActive()) {
            step(*child, axis);
        }
    }
}

void Fit(RectTransform& rect, Axis axis) {
    if (SizeFitter* fitter = IfEnabled(rect.parts.Rare().fitter)) {
        fitter->Apply(axis);
    }
}

}  // namespace

/// Fitting on the way up lets a group see the final size of a child that it does not control.
void Layout::MeasureUpwards(RectTransform& rect, Axis axis) {
    // The walk goes below a rectangle only through an enabled group. Children come first because
    // the group adds up their requests, and the fitter comes last because it reads the group's
    // fresh total.
    if (IsSettled(rect)) {
        return;
    }
    if (LayoutGroup* group = IfEnabled(rect.parts.Rare().group)) {
        ForEachActiveChild(rect, axis, MeasureUpwards);
        group->Measure(axis);
    }
    Fit(rect, axis);
}

void Layout::ArrangeDownwards(RectTransform& rect, Axis axis) {
    if (IsSettled(rect)) {
        return;
    }
    // The parent may just have resized this rectangle, so the fitter has its say again before the
    // group reads that size to place its children.
    Fit(rect, axis);
    if (LayoutGroup* group = IfEnabled(rect.parts.Rare().group)) {
        group->Arrange(axis);
        ForEachActiveChild(rect, axis, ArrangeDownwards);
    }
}

void Layout::RebuildNow(RectTransform& rect) {
    if (IsRunning(rect)) {
        return;
    }
    const RunningPass pass(rect);
    // Also cleared when a caller rebuilds directly. RebuildMarked then passes over the entry that
    // is still in its list.
    rect._layoutQueued = false;
    const std::uint64_t before = changes;
    // Widths must be final before heights: a grid, for one, derives its number of rows from its
    // width.
    for (const Axis axis : {HORIZONTAL, VERTICAL}) {
        MeasureUpwards(rect, axis);
        ArrangeDownwards(rect, axis);
    }
    // A pass that found everything where it belongs would find it so again: a list, say, that is laid out by its
    // own rebuild and then within its scroll view's content.
    if (changes == before) {
        // If the counter goes from 40 to 43, the pass moved something and nothing is recorded. A
        // repeat that starts and ends at 43 records 43, which holds until the next change makes it
        // 44.
        rect._settledAt = changes;
    }
}

SizeRequest Layout::RequestOf(const RectTransform& rect, Axis axis) {
    const LayoutElement* element = IfEnabled(rect.parts.Rare().element);
    const SizeRequest overrides = element ? element->Overrides(axis) : SizeRequest{-1, -1, -1};
    SizeRequest request;
    if (const LayoutGroup* group = IfEnabled(rect.parts.Rare().group)) {
        request = group->Request(axis);
    } else if (Graphic* graphic = IfEnabled(rect.parts.graphic); graphic && overrides.preferred < 0) {
        // Asked only when its answer would be used. A graphic adds no minimum and no weight, and a
        // group on the same node takes its place entirely.
        request.preferred = graphic->PreferredSize(axis);
    }
    // Zero is a real override; only negative values let the other source through.
    for (const auto part : {&SizeRequest::min, &SizeRequest::preferred, &SizeRequest::flexible}) {
        request.*part = overrides.*part >= 0 ? overrides.*part : request.*part;
    }
    // With an element's minimum of 80 and a graphic that prefers 50, the preferred size becomes
    // 80. Arranging relies on preferred never being below the minimum.
    request.preferred = std::max(request.preferred, request.min);
    return request;
}

void Layout::Mark(RectTransform& rect) {
    NoteChange();
    RectTransform* root = &rect;
    while (const LayoutGroup* group = ParentGroup(*root)) {
        root = &group->GetRect();
    }
    const bool hasLayout = root->parts.Rare().group || root->parts.Rare().fitter;
    // The running check matters because a pass resizes rectangles, and each resize calls Mark.
    // Without it a pass would queue its own root again.
    if (hasLayout && !root->_layoutQueued && root->GetNode().IsActiveInScene() && !IsRunning(*root)) {
        root->_layoutQueued = true;
        State().marked.emplace_back(root);
    }
}

void Layout::MarkContentChanged(RectTransform& rect) {
    NoteChange();
    const LayoutGroup* group = ParentGroup(rect);
    // If neither a fitter nor the parent's group reads the preferred size, no pass is queued, but
    // the counter has still moved.
    if (rect.parts.Rare().fitter || (group && group->AsksChildren())) {
        Mark(rect);
    }
}

void Layout::RebuildMarked() {
    LayoutState& state = State();
    for (int round = 0; round < MAX_ROUNDS && !state.marked.empty() && state.running.empty(); ++round) {
        // By depth: outer ones first, since they size the inner ones.
        std::multimap<int, base::Weak<RectTransform>> due;
        // The list is emptied before the work, so whatever is marked during this round waits for
        // the next one.
        for (const base::Weak<RectTransform>& rect : std::exchange(state.marked, {})) {
            due.emplace(rect ? DepthOf(rect->GetNode()) : 0, rect);
        }
        for (const auto& [depth, rect] : due) {
            if (rect && rect->_layoutQueued) {
                // One layout that throws is logged, and the others still get their turn.
                base::CatchAndLog([&] { RebuildNow(*rect); });
            }
        }
    }
}

void Layout::Reset() {
    NoteChange();
    State().marked.clear();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    _ignoreLayout = ignore;
    Layout::Mark(GetRect());
}

void LayoutElement::DescribeFields(Fields& fields) {
    CanvasPart::DescribeFields(fields);
    fields.Add("minWidth", _width.min);
    fields.Add("minHeight", _height.min);
    fields.Add("preferredWidth", _width.preferred);
    fields.Add("preferredHeight", _height.preferred);
    fields.Add("flexibleWidth", _width.flexible);
    fields.Add("flexibleHeight", _height.flexible);
    fields.Add("ignoreLayout", _ignoreLayout);
}

void LayoutElement::WhenAttached() {
    CanvasPart::WhenAttached();
    // RequestOf and PlacedChildren find the element through this pointer.
    GetRect().parts.MakeRare().element = this;
}

void LayoutElement::Change(float& field, float value) {
    // The new value is stored first and compared with the old one, so setting the same value again
    // queues nothing.
    if (std::exchange(field, value) != value) {
        Layout::Mark(GetRect());
    }
}

void SizeFitter::SetHorizontalFit(FitMode mode) {
    _horizontal = mode;
    Layout::Mark(GetRect());
}

void SizeFitter::SetVerticalFit(FitMode mode) {
    _vertical = mode;
    Layout::Mark(GetRect());
}

// An unconstrained axis keeps its size. If the node has a group, the request is the one stored by
// its last Measure, so that must run first.
void SizeFitter::Apply(Axis axis) {
    if (Fit(axis) != FitMode::Unconstrained) {
        const SizeRequest request = Layout::RequestOf(GetRect(), axis);
        GetRect().SetSize(axis, Fit(axis) == FitMode::MinSize ? request.min : request.preferred);
    }
}

void SizeFitter::DescribeFields(Fields& fields) {
    CanvasPart::DescribeFields(fields);
    fields.Add("horizontal", _horizontal);
    fields.Add("vertical", _vertical);
}

void SizeFitter::WhenAttached() {
    CanvasPart::WhenAttached();
    GetRect().parts.MakeRare().fitter = this;
}

}  // namespace engine
