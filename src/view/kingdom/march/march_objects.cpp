#include "view/kingdom/march/march_objects.h"

#include "engine/render/camera.h"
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

/// The second texture coordinate is the place on the strip in world units, for the shader's pattern.
base::Ref<engine::Mesh> Strip(float width, float length) {
    std::vector<engine::Vertex> corners;
    for (const engine::Vec2 corner : {engine::Vec2(-0.5F, 0), {-0.5F, 1}, {0.5F, 1}, {0.5F, 0}}) {
        corners.push_back({{corner.x * width, corner.y - 0.5F, 0}, corner, {}, corner * engine::Vec2(width, length)});
    }
    return base::Make<engine::Mesh>(std::move(corners),
                                    std::vector(engine::QUAD_TRIANGLES.begin(), engine::QUAD_TRIANGLES.end()));
}

}  // namespace

void MarchLineObject::Init(base::Ref<MaterialBuilder> builder) {
    meshRenderer.Use(std::move(builder));
    _shownWidth = width;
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

void MarchLineObject::OnCameraZoom(float zoom) {
    // Beyond the arrows the strip is clear, yet the driver would still bin it and the rasteriser shade it.
    const float shown = std::min(width, RouteArrowsWidth(zoom));
    if (std::exchange(_shownWidth, shown) != shown && _length > 0) {
        MakeStrip();
    }
}

void MarchLineObject::MakeStrip() {
    meshRenderer.renderer.Lock().As<engine::MeshRenderer>()->SetMesh(Strip(_shownWidth, _length));
}

void MarchLineObject::SetType(const MarchData& march, bool fullLine) {
    const bool waiting = march.marchType == MarchType::RALLY_WAIT || march.marchType == MarchType::RALLY_LATE_WAIT;
    const bool rally = waiting || (march.marchType == MarchType::RALLY_ATTACK && !march.Returning);
    meshRenderer.Show(fullLine ? FULL : FAINT);
    meshRenderer.Show(waiting ? STILL : MOVING);
    meshRenderer.Show(rally ? RALLY_TEXTURE : MARCH_TEXTURE);
    meshRenderer.renderer->SetOrder(FIRST_ROUTE_ORDER + (fullLine ? 4 : 0) + (rally ? 2 : 0) + (waiting ? 1 : 0));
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
    const MapProjection map(camera);
    const std::optional<engine::Rect> rect = MapRect(map);
    return rect ? std::optional(map.ToScreen(*rect)) : std::nullopt;
}

std::optional<engine::Rect> KingdomMarchHUD::MapRect(const MapProjection& map) const {
    if (!GetNode().IsActiveInScene() || !villageName || villageName->GetText().empty()) {
        return std::nullopt;
    }
    return map.Of(villageName->GetNode(), villageName->LocalBounds());
}

void KingdomMarchHUD::OnNameState(bool shown) {
    if (villageName->IsEnabled() != shown) {
        villageName->SetEnabled(shown);
    }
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
