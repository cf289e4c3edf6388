#pragma once

#include "view/kingdom/livery.h"
#include "view/visuals/visual_object.h"

namespace engine {
class Camera;
class Renderer;
class WorldText;
}  // namespace engine

namespace tidecrown {

/// The ticks a second on which the sea's slow motion takes its steps, as the open sea's and the clouds' shaders see
/// their time. What moves on at them leaves the frames between ticks with nothing of it to draw again.
inline constexpr int SEA_TICKS = 5;
/// Counts those ticks on the game's clock.
[[nodiscard]] std::int64_t SeaTick();

/// The camera's view of the map, in pixels: the screen's axes and scale, but fixed to the map, so that a pan moves
/// the screen over it and nothing else. What stands still on the map keeps its place here until the zoom, the
/// camera's turn or the screen's size changes.
class MapProjection {
public:
    explicit MapProjection(const engine::Camera& camera);

    [[nodiscard]] engine::Vec2 Of(engine::Vec3 world) const { return {glm::dot(_x, world), glm::dot(_y, world)}; }
    /// The smallest rectangle around a box in a node's own units.
    [[nodiscard]] engine::Rect Of(const engine::Node& node, const engine::Bounds& box) const;
    /// Where the screen stands now.
    [[nodiscard]] const engine::Rect& Screen() const { return _screen; }
    [[nodiscard]] engine::Rect ToScreen(engine::Rect rect) const {
        rect.x -= _screen.x;
        rect.y -= _screen.y;
        return rect;
    }
    bool operator==(const MapProjection&) const = default;
    /// Whether the two place the map alike, wherever their screens stand.
    [[nodiscard]] bool SameAxes(const MapProjection& other) const { return _x == other._x && _y == other._y; }

private:
    engine::Vec3 _x{0};  // a world point's dot product with these gives its place
    engine::Vec3 _y{0};
    engine::Rect _screen;
};

/// A pooled object with one renderer. Fields: meshRenderer.
class KingdomVisualRenderer : public VisualObject {
public:
    void DescribeFields(engine::Fields& fields) override;

protected:
    Livery meshRenderer;
};

/// The marker that stands for a port, a fleet or a spot when the map is zoomed out.
class KingdomBookmark : public KingdomVisualRenderer {
public:
    /// The builder knows the `SHADED` flags.
    void Init(base::Ref<MaterialBuilder> builder) { meshRenderer.Use(std::move(builder)); }
    virtual void SetColor(UserStatus status) { meshRenderer.Show(SHADED.Of(status)); }
};

/// A label on the map.
class KingdomHUD : public KingdomVisualRenderer {
public:
    void SetPositionRef(engine::Vec3 position) const { GetNode().SetPosition(position); }
};

/// Keeps its node at one size on the screen, whatever the zoom of the map.
/// Fields: share (of half the screen's height, that one unit of the node takes).
class ScreenSized final : public engine::Behaviour {
public:
    /// Pixels of the screen that one unit of the node takes, while it is shown or not.
    [[nodiscard]] float PixelsPerUnit() const;

    void DescribeFields(engine::Fields& fields) override;

private:
    void WhenEnabled() override;
    void WhenDisabled() override { _zoom = 0; }
    void AfterFrame() override { Fit(); }
    void Fit();

    base::Weak<engine::Camera> _camera;
    float _share = 1;
    float _zoom = 0;  // that the node is scaled for
};

/// Lifts a marker's quad, which holds its picture and nothing more, above its tile by the "_OffsetY" of whatever
/// material its renderer shows now, in heights of the picture.
class MarkerLift final : public engine::Behaviour {
private:
    void WhenEnabled() override { Lift(); }
    void AfterFrame() override;
    void Lift();

    std::uint64_t _liftedAt = 0;  // the scene's changes, as they stood once it was lifted
    std::uint64_t _numbers = 0;   // the version of the material's numbers that `_lift` was read from; 0 for none
    float _lift = 0;
};

/// A raider's level and lock, a spot's level or an encampment's flag, on a node that `ScreenSized` keeps at one size.
/// It gives way to the ports' names, and the ships' names give way to it.
class MapBadge final : public engine::Behaviour {
public:
    /// Those on the map now, shown or not, in no order.
    [[nodiscard]] static std::span<MapBadge* const> Live();

    /// What its pictures and texts take on the screen, or would while it gives way, in pixels; none while it has
    /// nothing to show.
    [[nodiscard]] std::optional<engine::Rect> ScreenRect(const engine::Camera& camera) const;
    /// The same on the map.
    [[nodiscard]] std::optional<engine::Rect> MapRect(const MapProjection& map) const;
    /// `MapRect` as it was last measured in the same `round` while its node stayed where it was. The labels give way
    /// in rounds of one tick of the sea and one placing of the map, so that a pan between two ticks, which moves the
    /// screen alone, measures none of the parts again.
    [[nodiscard]] std::optional<engine::Rect> MapRectIn(const MapProjection& map, std::uint64_t round) const;
    /// False while it gives way.
    [[nodiscard]] bool IsShown() const { return _shown; }
    void SetShown(bool shown);

private:
    struct Part {
        base::Weak<engine::Renderer> renderer;
        engine::Mat4 toBadge{1};  // from its units to the badge's; the parts keep their places within the badge
        bool drawn = false;
        engine::Bounds bounds;
    };

    void WhenEnabled() override;
    void WhenDisabled() override;
    /// Measures the badge anew in its own units when a part has come, gone or changed its size.
    void Measure() const;

    mutable base::Weak<ScreenSized> _sized;  // on its node
    mutable std::vector<Part> _parts;
    mutable bool _placed = false;  // the parts' `toBadge`
    mutable engine::Vec2 _low{0};
    mutable engine::Vec2 _high{-1};
    mutable std::optional<engine::Rect> _mapRect;  // of `MapRectIn`
    mutable std::uint64_t _measuredIn = 0;         // the round, none while 0
    mutable std::uint32_t _measuredAt = 0;         // the node's placing
    size_t _slot = 0;
    bool _shown = true;
};

}  // namespace tidecrown
