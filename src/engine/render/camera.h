#pragma once

#include <optional>
#include <vector>

#include "base/enum_names.h"
#include "engine/math.h"
#include "engine/scene/behaviour.h"

namespace engine {

class DrawList;
class Renderer;
class Texture;
struct Seen;

NAMED_ENUM(ClearMode, Color, Nothing);

/// An orthographic view along its node's forward axis. Cameras draw in the order of their depth,
/// under the overlay. Fields: size, near, far, depth, clear, background, layers, main.
class Camera final : public Behaviour {
public:
    /// The live ones, by depth.
    static std::vector<base::Ref<Camera>> All();
    /// The first live one marked `main`; null when there is none.
    static base::Ref<Camera> Main();

    Camera();
    ~Camera() override;

    /// Half the height of the view, in world units.
    float size = 5;
    float nearPlane = 0.3F;
    float farPlane = 1000;
    float depth = 0;
    ClearMode clear = ClearMode::Color;
    Color background = Color::BLACK;
    /// One bit for each node layer.
    std::uint32_t layers = ~0U;
    bool isMain = false;
    /// When set, the camera draws into this and not on the screen.
    base::Ref<Texture> target;

    [[nodiscard]] IVec2 PixelSize() const;
    [[nodiscard]] float Aspect() const;
    /// World units a second, over the last frame.
    [[nodiscard]] Vec3 Velocity() const { return _velocity; }

    /// Viewport points run from 0 to 1, screen points are pixels; z is the distance ahead of the camera.
    [[nodiscard]] Vec3 WorldToViewport(Vec3 point) const;
    [[nodiscard]] Vec3 ViewportToWorld(Vec3 point) const;
    [[nodiscard]] Vec3 WorldToScreen(Vec3 point) const;
    [[nodiscard]] Vec3 ScreenToWorld(Vec3 point) const;
    /// These start on the near plane.
    [[nodiscard]] Ray ViewportRay(Vec2 point) const;
    [[nodiscard]] Ray ScreenRay(Vec2 point) const;

    /// Fills `list` with what the camera sees. With `buildAhead`, as for a frame that is shown, a few renderers just
    /// outside its view build what they will draw. A list that the camera filled last, while nothing has changed in
    /// the scene (`SceneChanges`) nor in the camera's view, is left as it is.
    void Collect(DrawList& list, bool buildAhead = false) const;
    /// The loop's call, at the end of each frame.
    void TrackVelocity();

    void DescribeFields(Fields& fields) override;

private:
    void WhenEnabled() override;
    void WhenDisabled() override;
    [[nodiscard]] Mat4 WorldToClip() const;
    void Sort(std::vector<Seen>& seen, size_t live) const;

    /// Where each live renderer, by its slot among them, stood in the order of the last frame: a frame sorts what it
    /// sees from there, and a pan hardly changes it.
    struct Rank {
        const Renderer* renderer = nullptr;
        std::uint32_t rank = 0;
    };
    mutable std::vector<Rank> _lastRanks;
    mutable size_t _lastSeen = 0;

    /// What a list that the camera filled holds the drawings of.
    struct Collected {
        Mat4 toClip{1};
        IVec2 pixels{0};
        std::uint32_t layers = 0;
        std::uint64_t changes = 0;  // of the scene, as they stood when the camera began
        std::uint64_t filling = 0;  // of the list

        bool operator==(const Collected&) const = default;
    };
    /// None while a renderer that it may see does not mark its changes.
    mutable std::optional<Collected> _collected;

    Vec3 _lastPosition{0};
    Vec3 _velocity{0};
};

}  // namespace engine
