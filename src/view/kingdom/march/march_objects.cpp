#include "view/kingdom/march/march_objects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "base/clock.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/program.h"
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

/// A fleet's arrow is the march's picture, drawn 64 pixels a side and held at half that, its second level: one
/// chevron through (10, 20), (32, 42) and (54, 20) from its top left, 14 pixels thick. A read of it is clear above
/// row 11 of the picture as drawn and below the two lines at 45 degrees that meet 56 pixels down its middle, so an
/// arrow is laid as the triangle of those three lines, half a pixel wider all round, in pixels of the picture as
/// drawn, from its middle and from its top. It reaches beyond the strip's sides, where the shader gives nothing: the
/// rasteriser shades each triangle in blocks of 4 by 4 pixels, every block that it touches, so at the sea's own zoom,
/// where an arrow is about 22 pixels across, the one triangle shades about 14 blocks, where two bands cut to the
/// strip shaded 22 in four triangles and the triangle cut to the strip's sides 20 in three.
constexpr float PICTURE = 64;
constexpr std::array<engine::Vec2, 3> ARROW = {{{-46, 10.5F}, {46, 10.5F}, {0, 56.5F}}};
constexpr float ARROW_TOP = 10.5F;  // the least and most of its corners along the route
constexpr float ARROW_BOTTOM = 56.5F;

/// The part of a convex outline where `axis` is at least `limit` (`side` 1) or at most (`side` -1), into `kept`.
void Cut(std::span<const engine::Vec2> outline, int axis, float limit, float side, std::vector<engine::Vec2>& kept) {
    kept.clear();
    for (size_t corner = 0; corner < outline.size(); ++corner) {
        const engine::Vec2 from = outline[corner];
        const engine::Vec2 to = outline[(corner + 1) % outline.size()];
        const float fromIn = (from[axis] - limit) * side;
        const float toIn = (to[axis] - limit) * side;
        if (fromIn >= 0) {
            kept.push_back(from);
        }
        if ((fromIn < 0) != (toIn < 0)) {
            kept.push_back(from + (to - from) * (fromIn / (fromIn - toIn)));
        }
    }
}

/// An outline cut to a band of each axis in turn, in room that is kept from one outline to the next: the pieces of
/// every route in sight are made again at each step of the arrows.
struct Cutter {
    std::vector<engine::Vec2> outline;
    std::vector<engine::Vec2> cut;

    /// Cuts `outline` to where `axis` lies between `low` and `high`.
    void Keep(int axis, float low, float high) {
        Cut(outline, axis, low, 1, cut);
        Cut(cut, axis, high, -1, outline);
    }
};

/// What the camera saw when the routes were last followed, to tell whether it rests.
struct Seen {
    engine::Vec3 position{0};
    engine::Quat rotation{};
    float size = 0;
    engine::IVec2 pixels{0};

    bool operator==(const Seen&) const = default;
};

std::vector<MarchLineObject*>& LiveRoutes() {
    static std::vector<MarchLineObject*> routes;
    return routes;
}

/// How the last walk of the routes left them, while none has changed since: whether the camera rested, and the
/// arrows' time in each step of time that their shaders take. Until the camera starts or stops, or the arrows step,
/// another walk would leave every route as it is.
struct Settled {
    bool resting = false;
    std::vector<std::pair<double, float>> times;  // the step in seconds, the arrows' time in it

    [[nodiscard]] bool Holds(bool restingNow) const {
        return resting == restingNow && (!resting || std::ranges::all_of(times, [](const auto& stepped) {
                   return engine::Program::TimeInSteps(stepped.first) == stepped.second;
               }));
    }
};

std::optional<Settled>& SettledRoutes() {
    static std::optional<Settled> settled;
    return settled;
}

}  // namespace

void MarchLineObject::WhenEnabled() {
    LiveRoutes().push_back(this);
    SettledRoutes().reset();
}

void MarchLineObject::WhenDisabled() {
    std::erase(LiveRoutes(), this);
}

void MarchLineObject::FollowTheCamera(const engine::Camera& camera) {
    // Against what it saw in the frame before, however often it is asked within a frame. A drag that holds still for a
    // few frames, as one does before it takes, keeps the strips: the pieces of every route in sight cost the main
    // thread and the driver more than a frame of a pan may take.
    constexpr double REST = 0.5;  // seconds
    static Seen before;
    static Seen latest;
    static std::int64_t latestFrame = -1;
    static double movedAt = 0;
    if (std::exchange(latestFrame, base::Clock::FrameCount()) != base::Clock::FrameCount()) {
        before = latest;
    }
    latest = {camera.GetNode().Position(), camera.GetNode().Rotation(), camera.size, camera.PixelSize()};
    if (latest != before) {
        movedAt = base::Clock::Time();
    }
    const bool resting = base::Clock::Time() - movedAt >= REST;
    // Most frames of a busy sea fall between two steps of the arrows, and a walk of every route would find each as
    // it was.
    std::optional<Settled>& settled = SettledRoutes();
    if (settled && settled->Holds(resting)) {
        return;
    }
    settled.reset();
    Settled walked{.resting = resting};
    std::array<engine::Ray, 4> sight{};
    for (size_t corner = 0; corner < sight.size(); ++corner) {
        sight[corner] = camera.ViewportRay({corner == 1 || corner == 2 ? 1 : 0, corner >= 2 ? 1 : 0});
    }
    for (MarchLineObject* route : LiveRoutes()) {
        if (!resting || !route->_sails || route->_length <= 0) {
            if (route->Pieced()) {
                route->MakeStrip();
            }
            continue;
        }
        const double step = route->ArrowsStep();
        const float time = engine::Program::TimeInSteps(step);
        if (route->_piecedAt != time) {
            route->MakePieces(sight);
        }
        if (std::ranges::find(walked.times, step, &std::pair<double, float>::first) == walked.times.end()) {
            walked.times.emplace_back(step, time);
        }
    }
    settled = std::move(walked);
}

double MarchLineObject::ArrowsStep() const {
    const engine::Material& material = *meshRenderer.renderer->GetMaterial();
    return material.GetShader() ? material.GetShader()->TimeStep() : 0;
}

float MarchLineObject::ArrowsTime() const {
    return engine::Program::TimeInSteps(ArrowsStep());
}

void MarchLineObject::MakePieces(std::span<const engine::Ray> sight) {
    // The arrows sail on in the shader's steps of time, and each step is a place of theirs.
    const double time = ArrowsTime();
    _piecedAt = static_cast<float>(time);
    const engine::Node& strip = meshRenderer.renderer->GetNode();
    const float size = RouteArrowsWidth(KingdomCamera::Instance() ? KingdomCamera::Instance()->CameraZoom() : 0);
    // The stretch of the route that the view's outline holds, in world units from the source.
    static Cutter cutter;
    cutter.outline.clear();
    const engine::Mat4 toStrip = strip.WorldToLocal();  // worked out up the tree at each call
    for (const engine::Ray& corner : sight) {
        const engine::Vec3 local =
            engine::TransformPoint(toStrip, corner.PointAt(corner.HitPlane(strip.Position(), engine::UP).value_or(0)));
        cutter.outline.emplace_back(local.x, (local.y + 0.5F) * _length);
    }
    cutter.Keep(0, -_shownWidth / 2, _shownWidth / 2);
    float seenFrom = _length;
    float seenTo = 0;
    for (const engine::Vec2 corner : cutter.outline) {
        seenFrom = std::min(seenFrom, corner.y - size);
        seenTo = std::max(seenTo, corner.y + size);
    }
    seenFrom = std::max(seenFrom, 0.0F);
    seenTo = std::min(seenTo, _length);
    // Gathered in room kept from one route to the next; the mesh takes copies of just their size.
    static std::vector<engine::Vertex> corners;
    static std::vector<std::uint32_t> triangles;
    corners.clear();
    triangles.clear();
    const float toWorld = size / PICTURE;
    const bool narrower = _shownWidth < size;
    for (auto arrow = static_cast<std::int64_t>(std::floor(seenFrom / size - time)) - 1;
         seenFrom < seenTo && float(double(arrow) + time) * size <= seenTo; ++arrow) {
        const float top = float(double(arrow) + time) * size;  // where the arrow's picture begins along the route
        const auto add = [&](engine::Vec2 corner) {
            corners.push_back({{corner.x, corner.y / _length - 0.5F, 0},
                               {corner.x / _shownWidth + 0.5F, corner.y / _length},
                               {},
                               corner});
        };
        const auto first = static_cast<std::uint32_t>(corners.size());
        if (top + ARROW_TOP * toWorld >= 0 && top + ARROW_BOTTOM * toWorld <= _length && !narrower) {
            for (const engine::Vec2 corner : ARROW) {
                add({corner.x * toWorld, top + corner.y * toWorld});
            }
            triangles.insert(triangles.end(), {first, first + 1, first + 2});
            continue;
        }
        // Beyond its ends the strip's pattern would go on, and beyond its sides, where it is narrower than the
        // arrows, the strip shows none of them.
        std::vector<engine::Vec2>& piece = cutter.outline;
        piece.clear();
        for (const engine::Vec2 corner : ARROW) {
            piece.emplace_back(corner.x * toWorld, top + corner.y * toWorld);
        }
        cutter.Keep(1, 0, _length);
        if (narrower) {
            cutter.Keep(0, -_shownWidth / 2, _shownWidth / 2);
        }
        for (const engine::Vec2 corner : piece) {
            add(corner);
        }
        for (std::uint32_t next = 1; next + 1 < piece.size(); ++next) {
            triangles.insert(triangles.end(), {first, first + next, first + next + 1});
        }
    }
    meshRenderer.renderer.Lock().As<engine::MeshRenderer>()->SetMesh(base::Make<engine::Mesh>(
        std::vector(corners.begin(), corners.end()), std::vector(triangles.begin(), triangles.end())));
}

void MarchLineObject::Init(base::Ref<MaterialBuilder> builder) {
    meshRenderer.Use(std::move(builder));
    SettledRoutes().reset();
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

void MarchLineObject::SetColor(UserStatus status) {
    meshRenderer.Show(TINTED.Of(status));
    SettledRoutes().reset();  // another look may step its arrows otherwise
}

void MarchLineObject::MakeStrip() {
    _piecedAt.reset();
    SettledRoutes().reset();
    meshRenderer.renderer.Lock().As<engine::MeshRenderer>()->SetMesh(Strip(_shownWidth, _length));
}

void MarchLineObject::SetType(const MarchData& march, bool fullLine) {
    const bool waiting = march.marchType == MarchType::RALLY_WAIT || march.marchType == MarchType::RALLY_LATE_WAIT;
    const bool rally = waiting || (march.marchType == MarchType::RALLY_ATTACK && !march.Returning);
    meshRenderer.Show(fullLine ? FULL : FAINT);
    meshRenderer.Show(waiting ? STILL : MOVING);
    meshRenderer.Show(rally ? RALLY_TEXTURE : MARCH_TEXTURE);
    _sails = !rally;
    SettledRoutes().reset();
    if (rally && Pieced()) {
        MakeStrip();  // the rally's two chevrons fill their picture
    }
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
