#include "view/kingdom/march/march_objects.h"

#include "base/clock.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/fields.h"
#include "engine/text/world_text.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/users/user_data.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/kingdom/camera/kingdom_design.h"
#include "view/kingdom/camera/kingdom_zoom_controller.h"
#include "view/kingdom/map_objects.h"

namespace tidecrown {

namespace {

/// Routes cross one another all over the screen. Each look has its own drawing order, from this one up,
/// so that it takes one draw call.
constexpr int FIRST_ROUTE_ORDER = -39;

/// The second texture coordinate is the place on the strip in world units for the shader's pattern: across it from its
/// middle, and along it from where the arrow whose picture it shows begins.
engine::Vertex Corner(engine::Vec2 place, float width, float length, float arrowStart) {
    return {.position = {place.x, place.y / length - 0.5F, 0},
            .uv = {place.x / width + 0.5F, place.y / length},
            .uv2 = {place.x, place.y - arrowStart}};
}

/// The whole strip, its pattern moved on by `shift` world units.
base::Ref<engine::Mesh> Strip(float width, float length, float shift) {
    std::vector<engine::Vertex> corners;
    for (const engine::Vec2 corner : {engine::Vec2(-0.5F, 0), {-0.5F, 1}, {0.5F, 1}, {0.5F, 0}}) {
        corners.push_back({.position = {corner.x * width, corner.y - 0.5F, 0},
                           .uv = corner,
                           .uv2 = corner * engine::Vec2(width, length) - engine::Vec2(0, shift)});
    }
    return base::Make<engine::Mesh>(std::move(corners),
                                    std::vector(engine::QUAD_TRIANGLES.begin(), engine::QUAD_TRIANGLES.end()));
}

/// What of a convex polygon lies on the side of `bound` that `inside` keeps, along one axis. A crossing is worked out
/// from the edge's ends taken in one order, so that two pieces that share an edge are cut at the same place.
void Cut(std::vector<engine::Vec2>& polygon, int axis, float bound, bool below) {
    const auto inside = [&](engine::Vec2 place) { return below ? place[axis] <= bound : place[axis] >= bound; };
    if (std::ranges::all_of(polygon, inside)) {
        return;  // as nearly every arrow lies, short of the two at the ends
    }
    std::vector<engine::Vec2> kept;
    for (size_t index = 0; index < polygon.size(); ++index) {
        const engine::Vec2 place = polygon[index];
        const engine::Vec2 next = polygon[(index + 1) % polygon.size()];
        if (inside(place)) {
            kept.push_back(place);
        }
        if (inside(place) != inside(next)) {
            const bool forward = std::pair(place.x, place.y) < std::pair(next.x, next.y);
            const engine::Vec2 from = forward ? place : next;
            const engine::Vec2 to = forward ? next : place;
            engine::Vec2 crossing = from + (to - from) * ((bound - from[axis]) / (to[axis] - from[axis]));
            crossing[axis] = bound;
            kept.push_back(crossing);
        }
    }
    polygon = std::move(kept);
}

/// Each arrow's pieces along the strip, the first arrow beginning `shift` world units along it, as far as they lie on
/// the strip: the shader draws nothing elsewhere, and the rasteriser then shades nothing there.
base::Ref<engine::Mesh> Arrows(const ArrowPieces& pieces, float width, float length, float size, float shift) {
    std::vector<engine::Vertex> corners;
    std::vector<std::uint32_t> triangles;
    const size_t arrows = static_cast<size_t>(length / size) + 2;
    corners.reserve(arrows * pieces.size() * pieces.front().size());
    triangles.reserve(corners.capacity() * 3);
    std::vector<engine::Vec2> places;
    for (int arrow = -1; shift + float(arrow) * size < length; ++arrow) {
        const float start = shift + float(arrow) * size;
        for (const std::vector<engine::Vec2>& piece : pieces) {
            places.clear();
            for (const engine::Vec2 corner : piece) {
                places.emplace_back((corner.x - 0.5F) * size, start + corner.y * size);
            }
            Cut(places, 0, -width / 2, false);
            Cut(places, 0, width / 2, true);
            Cut(places, 1, 0, false);
            Cut(places, 1, length, true);
            const auto first = static_cast<std::uint32_t>(corners.size());
            for (size_t corner = 0; corner < places.size(); ++corner) {
                corners.push_back(Corner(places[corner], width, length, start));
                if (corner >= 2) {
                    triangles.insert(triangles.end(),
                                     {first, first + std::uint32_t(corner) - 1, first + std::uint32_t(corner)});
                }
            }
        }
    }
    return base::Make<engine::Mesh>(std::move(corners), std::move(triangles));
}

}  // namespace

void MarchLineObject::Init(base::Ref<MaterialBuilder> builder, ArrowPieces marchArrow, ArrowPieces rallyArrow) {
    meshRenderer.Use(std::move(builder));
    _shownWidth = width;
    _marchArrow = std::move(marchArrow);
    _rallyArrow = std::move(rallyArrow);
    if (const base::Ref<KingdomCamera> camera = KingdomCamera::Instance()) {
        camera->UnregisterForZoomEvent(this, &MarchLineObject::OnCameraZoom);  // a view that the pool hands out again
        camera->RegisterForZoomEvent(this, &MarchLineObject::OnCameraZoom);
    }
}

void MarchLineObject::UpdateTrajectory(engine::Vec3 source, engine::Vec3 destination) {
    _length = glm::distance(source, destination);
    GetNode().SetPosition((source + destination) / 2.0F);
    GetNode().SetRotation(engine::LookRotation(engine::UP, _length > 0 ? destination - source : engine::FORWARD));
    meshRenderer.renderer->GetNode().SetLocalScale({1, _length, 1});
    MakeStrip();
}

void MarchLineObject::EachFrame() {
    if (_moving && _length > 0) {
        MakeStrip();
    }
}

void MarchLineObject::OnCameraZoom(float zoom) {
    // Beyond the arrows the strip is clear, yet the driver would still bin it and the rasteriser shade it.
    const float shown = std::min(width, RouteArrowsWidth(zoom));
    if (std::exchange(_shownWidth, shown) != shown && _length > 0) {
        MakeStrip();
    }
}

void MarchLineObject::MakeStrip() {
    // The arrows are as long as they are wide, as the shader sees them.
    const float size = engine::ShaderValues::Global().GetFloat("_RouteArrows");
    const double time = base::Clock::Time();
    const float shift = _moving ? static_cast<float>(time - std::floor(time)) * size : 0;
    const ArrowPieces& pieces = _rally ? _rallyArrow : _marchArrow;
    meshRenderer.renderer.Lock().As<engine::MeshRenderer>()->SetMesh(
        pieces.empty() || size <= 0 || _length <= 0 ? Strip(_shownWidth, _length, shift)
                                                    : Arrows(pieces, _shownWidth, _length, size, shift));
}

void MarchLineObject::SetType(const MarchData& march, bool fullLine) {
    const bool waiting = march.marchType == MarchType::RALLY_WAIT || march.marchType == MarchType::RALLY_LATE_WAIT;
    const bool rally = waiting || (march.marchType == MarchType::RALLY_ATTACK && !march.Returning);
    meshRenderer.Show(fullLine ? FULL : FAINT);
    meshRenderer.Show(rally ? RALLY_TEXTURE : MARCH_TEXTURE);
    meshRenderer.renderer->SetOrder(FIRST_ROUTE_ORDER + (fullLine ? 4 : 0) + (rally ? 2 : 0) + (waiting ? 1 : 0));
    _moving = !waiting;
    _rally = rally;
    MakeStrip();
}

void MarchLineObject::DescribeFields(engine::Fields& fields) {
    KingdomVisualRenderer::DescribeFields(fields);
    fields.Add("width", width);
}

namespace {

std::vector<KingdomMarchHUD*>& LiveMarchLabels() {
    static std::vector<KingdomMarchHUD*> labels;
    return labels;
}

}  // namespace

const std::vector<KingdomMarchHUD*>& KingdomMarchHUD::Live() {
    return LiveMarchLabels();
}

void KingdomMarchHUD::WhenEnabled() {
    LiveMarchLabels().push_back(this);
}

void KingdomMarchHUD::WhenDisabled() {
    std::erase(LiveMarchLabels(), this);
}

std::optional<engine::Rect> KingdomMarchHUD::ScreenRect(const engine::Camera& camera) const {
    if (!GetNode().IsActiveInScene() || !villageName || villageName->GetText().empty()) {
        return std::nullopt;
    }
    return ProjectedRect(villageName->GetNode(), villageName->LocalBounds(), camera);
}

void KingdomMarchHUD::OnNameState(bool shown) {
    villageName->SetEnabled(shown);
}

void KingdomMarchHUD::Init(const MarchData& march) {
    // A new ship's name waits until the map has seen whether it would cover another label.
    OnNameState(false);
    SetColor(StatusOf(march));
    SetMarchLineName(march.OwnerUser ? march.OwnerUser->FullName() : "");
}

void KingdomMarchHUD::SetColor(UserStatus status) {
    villageName->SetColor(KingdomDesign::Instance()->GetUserColor(status).MainColor);
}

void KingdomMarchHUD::SetMarchLineName(std::string name) {
    villageName->SetText(std::move(name));
}

void KingdomMarchHUD::DescribeFields(engine::Fields& fields) {
    VisualObject::DescribeFields(fields);
    fields.Add("villageName", villageName);
}

}  // namespace tidecrown
