/*
 * Fits live root canvases in screen space to the screen, and keeps the list of live canvases that
 * drawing and hit testing start from. Changes of space, camera or scaler settings end in
 * `FitToScreen`, which derives scale, size and position from the screen. A canvas in the world is
 * represented by a renderer on its node, which passes the drawing on to `CanvasSystem`.
 */
#include "engine/canvas/canvas.h"

#include <cmath>

#include "engine/canvas/canvas_system.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

constexpr float CAMERA_DISTANCE = 100;

std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

/// Stands for a canvas in the world among the things that cameras draw.
class WorldCanvasRenderer final : public Renderer {
public:
    /// What lies outside the view is dropped graphic by graphic.
    [[nodiscard]] Bounds LocalBounds() const override { return {Vec3(0), Vec3(1e7F)}; }

    void Draw(DrawList& list) override {
        // The renderer stays on the node when the canvas goes back to screen space, so the space
        // is checked at each draw.
        const Canvas* canvas = GetNode().GetRaw<Canvas>();
        if (canvas && canvas->IsLive() && canvas->Space() == CanvasSpace::World) {
            CanvasSystem::Draw(*canvas, list);
        }
    }
};

// Leaves a node that is already in place untouched, since canvases are fitted again at every
// layout.
void MoveTo(Node& node, Vec3 position) {
    if (node.Position() != position) {
        node.SetPosition(position);
    }
}

}  // namespace

std::span<Canvas* const> Canvas::All() {
    return LiveCanvases();
}

void Canvas::SetSpace(CanvasSpace space) {
    _space = space;
    if (space == CanvasSpace::World) {
        GetNode().GetOrAdd<WorldCanvasRenderer>();
    }
    FitToScreen();
}

// Climbs to the top of the tree and keeps the last canvas found, enabled or not. Nodes without a
// rectangle or canvas do not end the climb.
const Canvas& Canvas::Root() const {
    const Canvas* root = this;
    for (const Node* node = GetNode().RawParent(); node; node = node->RawParent()) {
        const RectTransform* rect = RectTransform::Find(*node);
        root = rect && rect->parts.Rare().canvas ? rect->parts.Rare().canvas.Get() : root;
    }
    return *root;
}

base::Ref<Camera> Canvas::GetCamera() const {
    return Root()._camera;
}

void Canvas::SetCamera(const base::Ref<Camera>& camera) {
    _camera = camera;
    FitToScreen();
}

void Canvas::FitToScreen() {
    if (_space != CanvasSpace::Screen || !IsLive() || &Root() != this) {
        return;
    }
    const Vec2 screen = Screen::Size();
    const CanvasScaler* scaler = GetNode().GetRaw<CanvasScaler>();
    _scaleFactor = scaler && scaler->IsEnabled() ? scaler->ScaleFor(screen) : 1;
    if (Camera* camera = _camera.Get(); camera && &camera->GetNode() != &GetNode()) {
        // On a screen of 1080 by 1920, the size is 960 and the camera stands at (540, 960, -100).
        camera->size = screen.y / 2;
        MoveTo(camera->GetNode(), Vec3(screen / 2.0F, -CAMERA_DISTANCE));
    }
    if (GetNode().LocalScale() != Vec3(_scaleFactor)) {
        GetNode().SetLocalScale(Vec3(_scaleFactor));
    }
    // At a scale of 2, a screen of 1440 by 2560 gives a canvas of 720 by 1280 units.
    GetRect().SetSizeDelta(screen / _scaleFactor);
    // A pivot of (0.5, 0.5) goes to the middle of the screen, which puts the canvas's corner at
    // pixel (0, 0).
    MoveTo(GetNode(), Vec3(screen * GetRect().Pivot(), 0));
}

void Canvas::DescribeFields(Fields& fields) {
    CanvasPart::DescribeFields(fields);
    fields.Add("space", _space);
    fields.Add("sortingOrder", _sortingOrder);
    fields.Add("overrideSorting", _overrideSorting);
    fields.Add("hitTesting", _hitTesting);
    fields.Add("camera", _camera);
}

void Canvas::WhenAttached() {
    CanvasPart::WhenAttached();
    GetRect().parts.MakeRare().canvas = this;
}

void Canvas::WhenEnabled() {
    LiveCanvases().push_back(this);
    // The space may have been set as a field, past the setter, so the setter runs here to add the
    // renderer if needed.
    SetSpace(_space);
}

void Canvas::WhenDisabled() {
    std::erase(LiveCanvases(), this);
}

void CanvasScaler::SetReferenceSize(Vec2 size) {
    _referenceSize = size;
    Apply();
}

void CanvasScaler::SetMatch(float match) {
    _match = match;
    Apply();
}

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
    const Vec2 ratio = screenSize / glm::max(_referenceSize, Vec2(1));
    // Blends the ratios by powers. With ratios of 2 and 1, a match of 0 gives 2, a match of 1
    // gives 1, and 0.5 gives 2 * sqrt(0.5), about 1.41.
    return ratio.x * std::pow(ratio.y / ratio.x, Clamp01(_match));
}

void CanvasScaler::DescribeFields(Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("referenceSize", _referenceSize);
    fields.Add("match", _match);
}

void CanvasScaler::Apply() {
    if (Canvas* canvas = GetNode().GetRaw<Canvas>()) {
        canvas->FitToScreen();
    }
}

}  // namespace engine
