#pragma once

#include <algorithm>
#include <optional>

#include "base/enum_names.h"
#include "base/event.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/event_handlers.h"

namespace engine {

/// What happens at the ends of the content.
NAMED_ENUM(MovementType, Unrestricted, Elastic, Clamped);

/// Moves a content rectangle inside a viewport, by drag, inertia and wheel. It does not cut the
/// content (see `Mask`), and needs a graphic that catches touches on or below its node.
///
/// Turning the wheel past an end pulls elastic content like a drag, and when that has sprung back the
/// node's handlers hear the end of a drag.
/// Fields: content, viewport, horizontal, vertical, movementType, inertia, elasticity,
/// decelerationRate, wheelStep.
class ScrollRect : public CanvasPart,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IWheelHandler {
public:
    [[nodiscard]] base::Ref<RectTransform> Content() const { return _content; }
    void SetContent(const base::Ref<RectTransform>& content) { _content = content; }
    /// Its own rectangle when none is set.
    [[nodiscard]] RectTransform& Viewport() const;
    void SetViewport(const base::Ref<RectTransform>& viewport) { _viewport = viewport; }

    [[nodiscard]] bool Scrolls(Axis axis) const { return axis == HORIZONTAL ? _horizontal : _vertical; }
    void SetHorizontal(bool on) { _horizontal = on; }
    void SetVertical(bool on) { _vertical = on; }
    [[nodiscard]] MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    [[nodiscard]] bool HasInertia() const { return _inertia; }
    void SetInertia(bool on) { _inertia = on; }

    /// 0 shows the left or bottom end and 1 the right or top; beyond them while pulled past an end.
    /// Content that fits reads 0 at rest. These do due layout first.
    [[nodiscard]] Vec2 NormalizedPosition() const;
    [[nodiscard]] float HorizontalPosition() const { return NormalizedPosition().x; }
    [[nodiscard]] float VerticalPosition() const { return NormalizedPosition().y; }
    void SetHorizontalPosition(float position) { SetPosition(HORIZONTAL, position); }
    void SetVerticalPosition(float position) { SetPosition(VERTICAL, position); }

    /// Units a second.
    [[nodiscard]] Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 velocity) { _velocity = velocity; }
    void StopMovement();
    [[nodiscard]] bool IsDragging() const { return _dragPointer.has_value(); }

    /// The normalised position, at most once a frame, after the content has moved or a size changed.
    /// What a listener writes is not reported back.
    base::Event<Vec2> OnValueChanged;

    void PrepareDrag(const PointerEvent&) override { StopMovement(); }
    [[nodiscard]] bool WantsDrag(Vec2 travel) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    [[nodiscard]] bool WantsWheel(Vec2 notches) const override;
    void OnWheel(const PointerEvent& event) override;
    void DescribeFields(Fields& fields) override;

protected:
    void WhenDisabled() override;

private:
    /// The content's anchored positions along one axis at which its two ends meet the viewport's.
    struct Travel {
        float low = 0;
        float high = 0;
        float view = 0;

        [[nodiscard]] float Length() const { return high - low; }
        [[nodiscard]] float Overshoot(float position) const { return position - std::clamp(position, low, high); }
    };

    struct Placement {
        Vec2 position;
        Vec2 contentSize;
        Vec2 viewSize;

        bool operator==(const Placement&) const = default;
    };

    void AfterFrame() override;
    [[nodiscard]] Travel TravelOf(Axis axis) const;
    [[nodiscard]] float PositionOf(Axis axis) const;
    void SetPosition(Axis axis, float normalized);
    void MoveContent(Axis axis, float position);
    void Pull(Axis axis, float distance);
    void Glide(Axis axis, float seconds);
    void Coast(Axis axis, float seconds);
    void Spring(Axis axis, float seconds);
    [[nodiscard]] bool IsPastEnd(Axis axis) const;
    void FinishWheelPull();
    void ReportChange();

    base::Weak<RectTransform> _content;
    base::Weak<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    bool _inertia = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1F;          // seconds, roughly, to spring back
    float _decelerationRate = 0.135F;  // the share of the speed left after a second
    float _wheelStep = 120;            // units to a notch

    std::optional<int> _dragPointer;
    Vec2 _velocity{0};
    Vec2 _dragged{0};    // in this frame
    Vec2 _wheelLeft{0};  // units still to glide
    bool _wheelPulled = false;
    std::optional<Placement> _reported;
};

}  // namespace engine
