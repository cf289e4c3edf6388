#include "view/kingdom/map_objects.h"

#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/live_list.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/kingdom/camera/kingdom_design.h"

namespace tidecrown {

void KingdomVisualRenderer::DescribeFields(engine::Fields& fields) {
    VisualObject::DescribeFields(fields);
    fields.Add("meshRenderer", meshRenderer.renderer);
}

void ScreenSized::WhenEnabled() {
    _camera = KingdomDesign::Instance()->kingdomCamera->mainCamera;
    Fit();
}

void ScreenSized::Fit() {
    if (_zoom != _camera->size) {
        _zoom = _camera->size;
        GetNode().SetLocalScale(engine::Vec3(_zoom * _share));
    }
}

float ScreenSized::PixelsPerUnit() const {
    return _share * static_cast<float>(engine::Screen::Size().y) / 2;
}

void ScreenSized::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("share", _share);
}

std::span<MapBadge* const> MapBadge::Live() {
    return engine::LiveList<MapBadge>::Members();
}

void MapBadge::WhenEnabled() {
    if (_parts.empty()) {
        for (const base::Ref<engine::Renderer>& part :
             GetNode().GetAllInChildren<engine::Renderer>(engine::Search::All)) {
            _parts.emplace_back(part);
        }
    }
    engine::LiveList<MapBadge>::Add(this, _slot);
}

void MapBadge::WhenDisabled() {
    engine::LiveList<MapBadge>::Remove(_slot);
    SetShown(true);  // for the next tile that the pool gives it to
}

void MapBadge::SetShown(bool shown) {
    if (shown == _shown) {
        return;
    }
    _shown = shown;
    for (const base::Weak<engine::Renderer>& part : _parts) {
        if (part) {
            part->SetEnabled(shown);
        }
    }
}

std::optional<engine::Rect> MapBadge::ScreenRect(const engine::Camera& camera) const {
    const engine::Node& node = GetNode();
    const base::Ref<ScreenSized> sized = node.Get<ScreenSized>();
    if (!sized) {
        return std::nullopt;
    }
    // Measured in the badge's own units, which face the camera, so that the box is right from the first frame of a
    // new zoom, before the node has been scaled for it.
    const engine::Mat4 toBadge = node.WorldToLocal();
    engine::Vec2 low(std::numeric_limits<float>::max());
    engine::Vec2 high(std::numeric_limits<float>::lowest());
    for (const base::Weak<engine::Renderer>& part : _parts) {
        if (!part || !part->GetNode().IsActiveInScene()) {
            continue;
        }
        const engine::Mat4 toBadgeFromPart = toBadge * part->GetNode().LocalToWorld();
        const engine::Bounds bounds = part->LocalBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 local =
                bounds.Min() + bounds.size * engine::Vec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1);
            const engine::Vec2 seen(engine::TransformPoint(toBadgeFromPart, local));
            low = glm::min(low, seen);
            high = glm::max(high, seen);
        }
    }
    if (low.x > high.x) {
        return std::nullopt;
    }
    const float pixelsPerUnit = sized->PixelsPerUnit();
    const engine::Vec2 middle(camera.WorldToScreen(node.Position()));
    return engine::Rect::FromCorners(middle + low * pixelsPerUnit, middle + high * pixelsPerUnit);
}

}  // namespace tidecrown
