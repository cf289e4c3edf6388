/*
 * Connects canvases to the main loop: it lays them out, draws them and finds what lies under a
 * touch. Screen canvases are sorted into layers, drawn from back to front and searched for hits
 * from front to back. `LayerWalk` holds the traversal and culling shared by painting and by
 * collecting visible texts, while hit testing has a recursion of its own. Both leave out nested
 * canvases that override sorting, as these are layers themselves, so the two must agree on what
 * belongs to a layer.
 */
#include "engine/canvas/canvas_system.h"

#include <algorithm>
#include <ranges>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/input/event_handlers.h"
#include "engine/input/input.h"
#include "engine/loop/loop.h"
#include "engine/loop/screen.h"
#include "engine/render/renderer.h"
#include "engine/text/glyph_atlas.h"

namespace engine {
namespace {

/// The screen canvases that are drawn in their own turn, from back to front.
std::vector<const Canvas*> Layers() {
    // Sorts by order first, then puts a root below nested canvases of the same order: (0, false),
    // (0, true), (1, false).
    const auto rank = [](const Canvas* canvas) { return std::pair(canvas->SortingOrder(), &canvas->Root() != canvas); };
    std::vector<const Canvas*> layers;
    for (const Canvas* canvas : Canvas::All()) {
        const Canvas& root = canvas->Root();
        if (root.Space() == CanvasSpace::Screen && root.IsLive() && (&root == canvas || canvas->OverridesSorting())) {
            // The upper bound places a canvas after those of equal rank, so among equals the one
            // enabled last is on top.
            layers.insert(std::ranges::upper_bound(layers, rank(canvas), {}, rank), canvas);
        }
    }
    return layers;
}

/// Whether a node below a layer's canvas is drawn in that layer's turn.
bool BelongsToLayer(const Node& node, const RectTransform* rect) {
    const Canvas* canvas = rect ? rect->parts.Rare().canvas.Get() : nullptr;
    // A disabled nested canvas hides everything below it, while one that overrides sorting is left
    // to its own turn.
    return node.IsActive() && (!canvas || (canvas->IsEnabled() && !canvas->OverridesSorting()));
}

/// Visits, from back to front, what can be seen of one layer. Without an area nothing is culled.
class LayerWalk {
public:
    virtual ~LayerWalk() = default;

    // Visits a node before its children, so that children are drawn over it. The area is in screen
    // coordinates and shrinks with each mask on the way down; `masked` tells the children that
    // such a mask is above them.
    void Walk(const Node& node, const std::optional<Rect>& area, bool masked = false) {
        const RectTransform* rect = RectTransform::Find(node);
        Graphic* graphic = rect ? IfEnabled(rect->parts.graphic) : nullptr;
        const Mask* mask = rect ? IfEnabled(rect->parts.Rare().mask) : nullptr;
        // A mask's own graphic is drawn only if the mask shows it, and before the mask is entered,
        // so it is not clipped by itself.
        if (graphic && graphic->DrawnColor().a > 0 && (!mask || mask->ShowsGraphic()) &&
            (!area || rect->ToScreen(graphic->Reach()).Overlaps(*area))) {
            Visit(*graphic);
        }
        if (!rect) {
            VisitRenderers(node);
        }
        if (!mask) {
            WalkChildren(node, area, masked);
            return;
        }
        const std::optional<Rect> inner = area ? area->Intersection(rect->ScreenRect()) : area;
        // An empty intersection skips the whole subtree, and the mask is then neither entered nor
        // left. Without an area there is nothing to intersect, and the children are always walked.
        if (!inner || !inner->IsEmpty()) {
            EnterMask(*rect);
            WalkChildren(node, inner, true);
            LeaveMask(*rect);
        }
    }

private:
    virtual void Visit(Graphic& graphic) = 0;
    virtual void VisitRenderers(const Node&) {}
    virtual void EnterMask(const RectTransform&) {}
    virtual void LeaveMask(const RectTransform&) {}

    void WalkChildren(const Node& node, const std::optional<Rect>& area, bool masked) {
        for (const base::Ref<Node>& child : node.ChildrenView()) {
            const RectTransform* rect = RectTransform::Find(*child);
            // Only below a mask can a child be dropped together with its subtree. Elsewhere a
            // child outside the area is still walked, since its descendants may lie inside.
            if (BelongsToLayer(*child, rect) &&
                !(masked && area && rect && !rect->ToScreen(rect->Reach()).Overlaps(*area))) {
                Walk(*child, area, masked);
            }
        }
    }
};

// Draws what the walk visits and turns masks into clips and stencil masks on the draw list. Each
// push in `EnterMask` needs its pop in `LeaveMask`, so both depend on the same test.
class Painter final : public LayerWalk {
public:
    Painter(DrawList& list, float pixelsPerUnit, bool onScreen)
        : _list(list), _pixelsPerUnit(pixelsPerUnit), _onScreen(onScreen) {}

private:
    void Visit(Graphic& graphic) override { graphic.Draw(_list, _pixelsPerUnit); }

    void VisitRenderers(const Node& node) override {
        for (const base::Ref<Behaviour>& behaviour : node.BehavioursView()) {
            if (auto* renderer = dynamic_cast<Renderer*>(behaviour.Get());
                renderer && renderer->IsLive() && renderer->OnScreenCanvas()) {
                renderer->Draw(_list);
            }
        }
    }

    // Gives the image whose sprite shapes the mask, or null when the mask is a plain rectangle.
    static Image* ShapeOf(const RectTransform& mask) {
        auto* image = dynamic_cast<Image*>(IfEnabled(mask.parts.graphic));
        return image && image->GetSprite() ? image : nullptr;
    }

    /// An upright rectangle on the screen needs only the cheaper clip.
    [[nodiscard]] bool NeedsStencil(const RectTransform& mask) const {
        // The first column of the matrix is the node's x axis in the world. Its y is 0 while the
        // rectangle is upright and not 0 once it is tilted, when an upright clip would no longer
        // match its edges.
        return !_onScreen || ShapeOf(mask) || mask.GetNode().LocalToWorld()[0].y != 0;
    }

    void EnterMask(const RectTransform& mask) override {
        // Off the screen the current clip is pushed again, which changes nothing but gives
        // `LeaveMask` a clip to pop.
        _list.PushClip(_onScreen ? mask.ScreenRect() : _list.Clip());
        if (Image* image = ShapeOf(mask)) {
            Drawing shape = image->GetDrawing(_pixelsPerUnit);
            // The mask takes the image's shape alone, so its tint and material are replaced.
            shape.tint = Color::WHITE;
            shape.material = nullptr;
            _list.PushMask(shape);
        } else if (NeedsStencil(mask)) {
            CanvasMesh quad;
            quad.AddQuad(mask.LocalRect());
            _list.PushMask({.vertices = quad.vertices, .transform = mask.GetNode().LocalToWorld()});
        }
    }

    void LeaveMask(const RectTransform& mask) override {
        // Also true for a mask shaped by an image, so it covers both branches that push a mask.
        // The answer must not change while the children are drawn, or the pops would not match the
        // pushes.
        if (NeedsStencil(mask)) {
            _list.PopMask();
        }
        _list.PopClip();
    }

    DrawList& _list;
    float _pixelsPerUnit;
    bool _onScreen;
};

class TextCollector final : public LayerWalk {
public:
    std::vector<base::Ref<Text>> texts;

private:
    void Visit(Graphic& graphic) override {
        if (auto* text = dynamic_cast<Text*>(&graphic); text && !text->GetText().empty()) {
            texts.emplace_back(text);
        }
    }
};

// Asks the live filters from the hit node up to the layer's own node, which is included because
// the climb stops at its parent. One refusal is enough.
bool FiltersAccept(const Node& hit, const Node& layer, Vec2 point) {
    for (const Node* node = &hit; node != layer.RawParent(); node = node->RawParent()) {
        for (const base::Ref<Behaviour>& behaviour : node->BehavioursView()) {
            const auto* filter = dynamic_cast<const IHitFilter*>(behaviour.Get());
            if (filter && behaviour->IsLive() && !filter->AcceptsHit(point)) {
                return false;
            }
        }
    }
    return true;
}

// Searches in the reverse of the drawing order: last child first, and the node itself after its
// children. Null lets the caller go on to what lies beneath.
Node* TopmostHit(Node& node, const Node& layer, Vec2 point, bool masked) {
    const RectTransform* rect = RectTransform::Find(node);
    if (rect) {
        const bool masks = IfEnabled(rect->parts.Rare().mask) != nullptr;
        // Each of these rules out the whole subtree: a canvas with hit testing off, a mask that
        // does not contain the point, and, below a mask, a node whose reach misses it.
        if ((rect->parts.Rare().canvas && !rect->parts.Rare().canvas->IsHitTesting()) ||
            (masks && !rect->ContainsScreenPoint(point)) ||
            (masked && !rect->ToScreen(rect->Reach()).Contains(point))) {
            return nullptr;
        }
        masked |= masks;
    }
    for (const base::Ref<Node>& child : node.ChildrenView() | std::views::reverse) {
        if (!BelongsToLayer(*child, RectTransform::Find(*child))) {
            continue;
        }
        if (Node* hit = TopmostHit(*child, layer, point, masked)) {
            return hit;
        }
    }
    const Graphic* graphic = rect ? IfEnabled(rect->parts.graphic) : nullptr;
    const bool caught = graphic && graphic->CatchesTouches() && rect->ContainsScreenPoint(point);
    // A refused hit counts as none, so the touch can still fall to a node further back.
    return caught && FiltersAccept(node, layer, point) ? &node : nullptr;
}

// The search starts at the parent, so a canvas on the node itself does not count. The nearest
// canvas above leads to the root, whose space decides.
bool IsOnScreenCanvas(const Node& node) {
    for (const Node* above = node.RawParent(); above; above = above->RawParent()) {
        const RectTransform* rect = RectTransform::Find(*above);
        if (const Canvas* canvas = rect ? rect->parts.Rare().canvas.Get() : nullptr) {
            return canvas->Root().Space() == CanvasSpace::Screen;
        }
    }
    return false;
}

Rect WholeScreen() {
    return Rect::FromCorners(Vec2(0), Screen::Size());
}

}  // namespace

void CanvasSystem::Install() {
    Renderer::isOnScreenCanvas = &IsOnScreenCanvas;
    LoopEvents& events = Loop::Events();
    events.OnWindowEvent.Add(&Input::Post);
    events.OnScreenResized.Add(&Update);
    events.OnBeforeFrame.Add(&Input::BeginFrame);
    events.OnLayout.Add(&Update);
    events.OnDrawOverlay.Add([](DrawList& list) {
        for (const Canvas* layer : Layers()) {
            Draw(*layer, list);
        }
    });
    events.OnShutdown.Add([] {
        Input::Reset();
        Layout::Reset();
        GlyphAtlas::Reset();
    });
}

void CanvasSystem::Update() {
    // By index: a listener to a size may enable or disable a canvas.
    for (size_t i = 0; i < Canvas::All().size(); ++i) {
        Canvas::All()[i]->FitToScreen();
    }
    // Comes after the fitting, so that layouts are rebuilt with the new canvas sizes.
    Layout::RebuildMarked();
}

base::Ref<Node> CanvasSystem::HitTest(Vec2 screenPoint) {
    const std::vector<const Canvas*> layers = Layers();
    for (const Canvas* layer : layers | std::views::reverse) {
        if (Node* hit = TopmostHit(layer->GetNode(), layer->GetNode(), screenPoint, false)) {
            return hit;
        }
    }
    return nullptr;
}

std::vector<base::Ref<Text>> CanvasSystem::VisibleTexts() {
    // Brings sizes and layouts up to date first, since the walk culls by screen rectangles.
    Update();
    TextCollector collector;
    for (const Canvas* layer : Layers()) {
        collector.Walk(layer->GetNode(), WholeScreen());
    }
    return std::move(collector.texts);
}

void CanvasSystem::Draw(const Canvas& canvas, DrawList& list) {
    const Node& node = canvas.GetNode();
    if (canvas.Root().Space() == CanvasSpace::Screen) {
        Painter(list, canvas.ScaleFactor(), true).Walk(node, WholeScreen());
    } else {
        // A world canvas has no screen area to cull against, so the walk gets none.
        Painter(list, GlyphScaleInWorld(list, node.LocalToWorld()), false).Walk(node, std::nullopt);
    }
}

}  // namespace engine
