#include "engine/render/camera.h"

#include "base/clock.h"
#include "base/log.h"
#include "engine/loop/screen.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

/// In the order in which they were enabled.
std::vector<Camera*>& LiveCameras() {
    static auto* cameras = new std::vector<Camera*>;
    return *cameras;
}

struct Seen {
    int order;
    float nearness;
    std::uint64_t sequence;
    Renderer* renderer;

    auto operator<=>(const Seen&) const = default;
};

/// Renderers ahead of the one read, in a walk over many of them.
constexpr size_t AHEAD = 4;

template <class T>
void Prefetch(const T& object) {
    const auto* bytes = reinterpret_cast<const char*>(&object);
    for (size_t line = 0; line < sizeof(T); line += 64) {
        __builtin_prefetch(bytes + line);
    }
}

bool IsInView(const Renderer& renderer, const Mat4& toClip) {
    if (renderer.GetMaterial() && renderer.GetMaterial()->GetSummary().movesVertices) {
        return true;
    }
    const Bounds bounds = renderer.WorldBounds().Transformed(toClip);
    const Vec3 gap = glm::abs(bounds.center) - bounds.Extents();
    return gap.x <= 1 && gap.y <= 1 && gap.z <= 1;
}

}  // namespace

Camera::Camera() = default;
Camera::~Camera() = default;

std::vector<base::Ref<Camera>> Camera::All() {
    std::vector<base::Ref<Camera>> cameras;
    for (Camera* camera : LiveCameras()) {
        cameras.emplace(std::ranges::upper_bound(cameras, camera->depth, {}, &Camera::depth), camera);
    }
    return cameras;
}

base::Ref<Camera> Camera::Main() {
    const auto found = std::ranges::find_if(LiveCameras(), &Camera::isMain);
    return found == LiveCameras().end() ? nullptr : *found;
}

IVec2 Camera::PixelSize() const {
    return target ? target->Size() : Screen::Size();
}

float Camera::Aspect() const {
    const Vec2 pixels = PixelSize();
    return pixels.x / pixels.y;
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
    const Vec3 ahead = glm::conjugate(GetNode().Rotation()) * (point - GetNode().Position());
    return {Vec2(ahead) / (2 * size * Vec2(Aspect(), 1)) + 0.5F, ahead.z};
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
    const Vec3 ahead((Vec2(point) - 0.5F) * 2.0F * size * Vec2(Aspect(), 1), point.z);
    return GetNode().Position() + GetNode().Rotation() * ahead;
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    return WorldToViewport(point) * Vec3(PixelSize(), 1);
}

Vec3 Camera::ScreenToWorld(Vec3 point) const {
    return ViewportToWorld(point / Vec3(PixelSize(), 1));
}

Ray Camera::ViewportRay(Vec2 point) const {
    return {ViewportToWorld({point, nearPlane}), GetNode().Forward()};
}

Ray Camera::ScreenRay(Vec2 point) const {
    return ViewportRay(point / Vec2(PixelSize()));
}

Mat4 Camera::WorldToClip() const {
    const Vec3 extents(size * Aspect(), size, (farPlane - nearPlane) / 2);
    const Vec3 middle = GetNode().Position() + GetNode().Forward() * (nearPlane + extents.z);
    Mat4 toClip = glm::mat4_cast(glm::conjugate(GetNode().Rotation()));
    toClip[3] = Vec4(-TransformPoint(toClip, middle), 1);
    for (int column = 0; column < 4; ++column) {
        toClip[column] /= Vec4(extents, 1);
    }
    return toClip;
}

void Camera::Collect(DrawList& list) const {
    const Mat4 toClip = WorldToClip();
    const Vec3 forward = GetNode().Forward();
    const std::span<Renderer* const> all = Renderer::All();
    std::vector<Seen> seen;
    seen.reserve(all.size());
    for (size_t index = 0; index < all.size(); ++index) {
        // The renderers and their nodes lie all over the heap, so each is asked for a few steps before it is read.
        if (index + 2 * AHEAD < all.size()) {
            Prefetch<Renderer>(*all[index + 2 * AHEAD]);
        }
        if (index + AHEAD < all.size()) {
            Prefetch(all[index + AHEAD]->LiveNode());
        }
        Renderer* renderer = all[index];
        const Node& node = renderer->LiveNode();
        if (layers >> node.Layer() & 1 && !renderer->OnScreenCanvas() && IsInView(*renderer, toClip)) {
            const float nearness = renderer->DepthBias() - glm::dot(node.Position(), forward);
            seen.push_back({renderer->Order(), std::isnan(nearness) ? 0 : nearness, renderer->Sequence(), renderer});
        }
    }
    std::ranges::sort(seen, std::less());

    list.Begin(toClip, PixelSize());
    for (size_t index = 0; index < seen.size(); ++index) {
        if (index + AHEAD < seen.size()) {
            Prefetch<Renderer>(*seen[index + AHEAD].renderer);
        }
        base::CatchAndLog([&] { seen[index].renderer->Draw(list); });
    }
}

void Camera::TrackVelocity() {
    const Vec3 position = GetNode().Position();
    const Vec3 moved = position - std::exchange(_lastPosition, position);
    _velocity = base::Clock::DeltaTime() > 0 ? moved / base::Clock::DeltaTime() : Vec3(0);
}

void Camera::DescribeFields(Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("size", size);
    fields.Add("near", nearPlane);
    fields.Add("far", farPlane);
    fields.Add("depth", depth);
    fields.Add("clear", clear);
    fields.Add("background", background);
    fields.Add("layers", layers);
    fields.Add("main", isMain);
}

void Camera::WhenEnabled() {
    LiveCameras().push_back(this);
    _lastPosition = GetNode().Position();
    _velocity = Vec3(0);
}

void Camera::WhenDisabled() {
    std::erase(LiveCameras(), this);
}

}  // namespace engine
