/*
 * Turns places on the map into pixels, and keeps markers and badges at their size and height as
 * the camera changes. `MapProjection` ties its axes to the map and lets only its screen rectangle
 * follow a pan, so a rectangle worked out in one frame can serve the next. `ScreenSized` scales a
 * node with the zoom, which lets `MapBadge` turn a box in its own units into pixels with a single
 * factor. That box is measured on demand, from `MapRectIn` through `MapRect` to `Measure`, and
 * kept until a part changes.
 */
#include "view/kingdom/map_objects.h"

#include "base/clock.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/live_list.h"
#include "engine/scene/scene_changes.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/kingdom/camera/kingdom_design.h"

namespace tidecrown {

// Rounded down, so that at 5 ticks a second a time of 1.5 seconds gives tick 7 and 1.7 seconds
// gives tick 8.
std::int64_t SeaTick() {
    return static_cast<std::int64_t>(std::floor(base::Clock::Time() * SEA_TICKS));
}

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

// The zoom cancels out: the node is scaled by zoom times share, while a world unit takes half the
// screen's height divided by the zoom. A share of 0.05 on a screen 1080 pixels high gives 27
// pixels.
float ScreenSized::PixelsPerUnit() const {
    return _share * static_cast<float>(engine::Screen::Size().y) / 2;
}

void ScreenSized::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("share", _share);
}

void MarkerLift::AfterFrame() {
    // Its renderer, the material and its values, and the node's place each mark a change when they change.
    if (engine::SceneChanges::Count() != _liftedAt) {
        Lift();
    }
}

void MarkerLift::Lift() {
    const engine::Renderer* renderer = GetNode().GetRaw<engine::Renderer>();
    const engine::Material* material = renderer ? renderer->GetMaterial().Get() : nullptr;
    // A pan changes the scene in every frame while the marker's material stays as it was: its lift is read again
    // only once the material's numbers are others.
    const std::uint64_t numbers = material ? material->NumbersVersion() : 0;
    if (std::exchange(_numbers, numbers) != numbers) {
        _lift = material ? material->GetFloat("_OffsetY") : 0;
    }
    const float lift = _lift;
    if (const engine::Vec3 at = GetNode().LocalPosition(); at.y != lift) {
        GetNode().SetLocalPosition({at.x, lift, at.z});
    }
    // Counted after the node has moved, so that its own move does not call for another lift in the
    // next frame.
    _liftedAt = engine::SceneChanges::Count();
}

MapProjection::MapProjection(const engine::Camera& camera) {
    const engine::Vec2 pixels(camera.PixelSize());
    // Both axes take the same pixels per unit: the view's width follows the screen's aspect.
    const float pixelsPerUnit = pixels.y / (2 * camera.size);
    const engine::Node& eye = camera.GetNode();
    _x = eye.Right() * pixelsPerUnit;
    _y = eye.Up() * pixelsPerUnit;
    const engine::Vec2 low = Of(eye.Position()) - pixels / 2.0F;
    _screen = {low.x, low.y, pixels.x, pixels.y};
}

engine::Rect MapProjection::Of(const engine::Node& node, const engine::Bounds& box) const {
    const engine::Mat4& toWorld = node.LocalToWorld();
    const engine::Vec2 middle = Of(engine::TransformPoint(toWorld, box.center));
    const engine::Vec3 half = box.Extents();
    engine::Vec2 reach(0);
    // Each axis of the box adds its reach whatever its sign, which gives the same rectangle as
    // projecting all eight corners. Axes that map to (30, 10) and (0, -20), with half sizes of 2
    // and 1 and a flat third axis, reach 60 across and 40 up.
    for (int axis = 0; axis < 3; ++axis) {
        const engine::Vec3 along(toWorld[axis]);
        reach += glm::abs(Of(along)) * half[axis];
    }
    return engine::Rect::FromCorners(middle - reach, middle + reach);
}

std::span<MapBadge* const> MapBadge::Live() {
    return engine::LiveList<MapBadge>::Members();
}

void MapBadge::WhenEnabled() {
    if (_parts.empty()) {
        for (const base::Ref<engine::Renderer>& part :
             GetNode().GetAllInChildren<engine::Renderer>(engine::Search::All)) {
            _parts.push_back({.renderer = part});
        }
    }
    engine::LiveList<MapBadge>::Add(this, _slot);
    _measuredIn = 0;  // a pooled badge may come back for another tile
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
    // Only the renderers are switched and the nodes stay active, so `Measure`, which asks whether
    // a node is active, still gives the box of a hidden badge.
    for (const Part& part : _parts) {
        if (part.renderer) {
            part.renderer->SetEnabled(shown);
        }
    }
}

std::optional<engine::Rect> MapBadge::ScreenRect(const engine::Camera& camera) const {
    const MapProjection map(camera);
    const std::optional<engine::Rect> rect = MapRect(map);
    return rect ? std::optional(map.ToScreen(*rect)) : std::nullopt;
}

std::optional<engine::Rect> MapBadge::MapRect(const MapProjection& map) const {
    if (!_sized) {
        _sized = GetNode().Get<ScreenSized>();
    }
    const base::Ref<ScreenSized> sized = _sized.Lock();
    if (!sized) {
        return std::nullopt;
    }
    Measure();
    // A low side beyond the high one marks an empty box: the fields start that way, and `Measure`
    // leaves them so when no part is drawn.
    if (_low.x > _high.x) {
        return std::nullopt;
    }
    // In the badge's own units, which face the camera, the box is right from the first frame of a new zoom, before
    // the node has been scaled for it.
    const float pixelsPerUnit = sized->PixelsPerUnit();
    const engine::Vec2 middle = map.Of(GetNode().Position());
    return engine::Rect::FromCorners(middle + _low * pixelsPerUnit, middle + _high * pixelsPerUnit);
}

std::optional<engine::Rect> MapBadge::MapRectIn(const MapProjection& map, std::uint64_t round) const {
    const std::uint32_t placing = GetNode().PlacementVersion();
    // A part that changes while the node keeps its place is seen only in the next round. Round 0
    // measures anew at each call.
    if (round == 0 || round != _measuredIn || placing != _measuredAt) {
        _mapRect = MapRect(map);
        _measuredIn = round;
        _measuredAt = placing;
    }
    return _mapRect;
}

void MapBadge::Measure() const {
    // Taken at the first measuring only, so a part moved within the badge afterwards would still
    // be measured at its old place.
    if (!_placed) {
        const engine::Mat4 toBadge = GetNode().WorldToLocal();
        for (Part& part : _parts) {
            if (part.renderer) {
                part.toBadge = toBadge * part.renderer->GetNode().LocalToWorld();
            }
        }
        _placed = true;
    }
    bool changed = false;
    for (Part& part : _parts) {
        const bool drawn = part.renderer && part.renderer->GetNode().IsActiveInScene();
        const engine::Bounds bounds = drawn ? part.renderer->LocalBounds() : engine::Bounds{};
        if (drawn != part.drawn || bounds.center != part.bounds.center || bounds.size != part.bounds.size) {
            part.drawn = drawn;
            part.bounds = bounds;
            changed = true;
        }
    }
    if (!changed) {
        return;
    }
    _low = engine::Vec2(std::numeric_limits<float>::max());
    _high = engine::Vec2(std::numeric_limits<float>::lowest());
    for (const Part& part : _parts) {
        // The three bits of the number choose the low or the high side of each axis: corner 5,
        // binary 101, is high in x and z and low in y.
        for (int corner = 0; part.drawn && corner < 8; ++corner) {
            const engine::Vec3 local =
                part.bounds.Min() + part.bounds.size * engine::Vec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1);
            const engine::Vec2 seen(engine::TransformPoint(part.toBadge, local));
            _low = glm::min(_low, seen);
            _high = glm::max(_high, seen);
        }
    }
}

}  // namespace tidecrown
