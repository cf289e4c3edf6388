#include "engine/render/camera.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/prefetch.h"
#include "engine/loop/screen.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_changes.h"

namespace engine {

/// A renderer that a camera sees, by what decides the order of drawing.
struct Seen {
    int order;
    float nearness;
    std::uint64_t sequence;  // which no two share, so that the order is whole
    Renderer* renderer;
    std::uint32_t slot;  // among the live renderers

    auto operator<=>(const Seen&) const = default;
};

namespace {

/// In the order in which they were enabled.
std::vector<Camera*>& LiveCameras() {
    static auto* cameras = new std::vector<Camera*>;
    return *cameras;
}

/// Sorts a list that is nearly in order, as the last frame's order leaves it; one that is far from it is sorted anew.
void SortNearlySorted(std::vector<Seen>& seen) {
    const size_t mostMoves = 8 * seen.size() + 64;
    size_t moves = 0;
    for (size_t index = 1; index < seen.size(); ++index) {
        if (!(seen[index] < seen[index - 1])) {
            continue;
        }
        const Seen moving = seen[index];
        size_t place = index;
        for (; place > 0 && moving < seen[place - 1]; --place) {
            seen[place] = seen[place - 1];
        }
        seen[place] = moving;
        moves += index - place;
        if (moves > mostMoves) {
            std::ranges::sort(seen, std::less());
            return;
        }
    }
}

/// Renderers ahead of the one read, in a walk over many of them.
constexpr size_t AHEAD = 4;

/// How far beyond each edge of the view, in its halves, a renderer builds ahead what its first drawing needs: a
/// pan brings it into sight a few frames later.
constexpr float AHEAD_OF_VIEW = 0.5F;
/// Renderers that build ahead in a frame, so that a burst of them coming into sight is built over the frames before.
constexpr int BUILT_AHEAD = 2;

enum class Sight : std::uint8_t { Out, Near, In };

/// Near when it lies beside the view, within `AHEAD_OF_VIEW`, at a depth that the view holds; by how much.
Sight SightOf(const Renderer& renderer, const Mat4& toClip, float& beyond) {
    if (renderer.GetMaterial() && renderer.GetMaterial()->GetSummary().movesVertices) {
        return Sight::In;
    }
    const Bounds bounds = renderer.WorldBounds().Transformed(toClip);
    const Vec3 gap = glm::abs(bounds.center) - bounds.Extents();
    if (gap.x <= 1 && gap.y <= 1 && gap.z <= 1) {
        return Sight::In;
    }
    beyond = std::max(gap.x, gap.y);
    return gap.x <= 1 + AHEAD_OF_VIEW && gap.y <= 1 + AHEAD_OF_VIEW && gap.z <= 1 ? Sight::Near : Sight::Out;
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

void Camera::Collect(DrawList& list, bool buildAhead) const {
    const Mat4 toClip = WorldToClip();
    if (layers == 0) {
        // A camera that sees no layer, as the interface's, whose canvases draw themselves, has no renderer to look at.
        _lastRanks.clear();
        _lastSeen = 0;
        _collected.reset();
        list.Begin(toClip, PixelSize());
        return;
    }
    // Taken before the renderers are read, so that a change that reading them brings about counts for the next frame.
    Collected now{toClip, PixelSize(), layers, SceneChanges::Count(), list.Filling()};
    if (_collected == now) {
        return;
    }
    const Vec3 forward = GetNode().Forward();
    const std::span<Renderer* const> all = Renderer::All();
    std::vector<Seen> seen;
    seen.reserve(all.size());
    std::vector<std::pair<float, Renderer*>> near;
    bool marked = true;  // every renderer that it may see marks its changes
    for (size_t index = 0; index < all.size(); ++index) {
        // The renderers and their nodes lie all over the heap, so each is asked for a few steps before it is read.
        if (index + 2 * AHEAD < all.size()) {
            base::Prefetch<Renderer>(*all[index + 2 * AHEAD]);
        }
        if (index + AHEAD < all.size()) {
            base::Prefetch(all[index + AHEAD]->LiveNode());
        }
        Renderer* renderer = all[index];
        const Node& node = renderer->LiveNode();
        if (!(layers >> node.Layer() & 1) || renderer->OnScreenCanvas()) {
            continue;
        }
        // Out of view too, as its bounds may change unmarked.
        marked = marked && renderer->MarksItsChanges();
        float beyond = 0;
        const Sight sight = SightOf(*renderer, toClip, beyond);
        if (sight == Sight::In) {
            const float nearness = renderer->DepthBias() - glm::dot(node.Position(), forward);
            seen.push_back({renderer->Order(), std::isnan(nearness) ? 0 : nearness, renderer->Sequence(), renderer,
                            static_cast<std::uint32_t>(index)});
        } else if (sight == Sight::Near && buildAhead && renderer->BuildsAhead()) {
            near.emplace_back(beyond, renderer);
        }
    }
    Sort(seen, all.size());

    list.Begin(toClip, PixelSize());
    for (size_t index = 0; index < seen.size(); ++index) {
        if (index + AHEAD < seen.size()) {
            base::Prefetch<Renderer>(*seen[index + AHEAD].renderer);
        }
        bool drawn = false;
        base::CatchAndLog([&] {
            seen[index].renderer->Draw(list);
            drawn = true;
        });
        marked = marked && drawn;  // one that failed tries again
    }
    // The nearest first, as they come into sight first.
    std::ranges::sort(near, {}, &std::pair<float, Renderer*>::first);
    int ahead = BUILT_AHEAD;
    for (size_t index = 0; index < near.size() && ahead > 0; ++index) {
        base::CatchAndLog([&] { ahead -= near[index].second->BuildAhead(list) ? 1 : 0; });
    }
    now.filling = list.Filling();
    _collected = marked ? std::optional(now) : std::nullopt;
}

void Camera::Sort(std::vector<Seen>& seen, size_t live) const {
    // In the order that the last frame left them in, then those that it did not see, each part sorted.
    std::vector<Seen> known;
    std::vector<Seen> fresh;
    known.reserve(seen.size());
    std::vector<std::uint32_t> byRank(_lastSeen, UINT32_MAX);
    for (size_t index = 0; index < seen.size(); ++index) {
        const Seen& one = seen[index];
        if (one.slot < _lastRanks.size() && _lastRanks[one.slot].renderer == one.renderer) {
            byRank[_lastRanks[one.slot].rank] = static_cast<std::uint32_t>(index);
        } else {
            fresh.push_back(one);
        }
    }
    for (const std::uint32_t index : byRank) {
        if (index != UINT32_MAX) {
            known.push_back(seen[index]);
        }
    }
    SortNearlySorted(known);
    std::ranges::sort(fresh, std::less());
    std::ranges::merge(known, fresh, seen.begin(), std::less());

    _lastRanks.assign(live, {});
    for (size_t rank = 0; rank < seen.size(); ++rank) {
        _lastRanks[seen[rank].slot] = {seen[rank].renderer, static_cast<std::uint32_t>(rank)};
    }
    _lastSeen = seen.size();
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
