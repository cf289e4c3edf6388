/*
 * Scrolls content by changing its anchored position, separately for each axis. Drags move it at
 * once and add up the movement; the wheel leaves a distance to be made good. After each frame, the
 * movement becomes a speed, the wheel's distance is glided along, or the content coasts or springs
 * back, and then changes are reported. The ends of the way come from TravelOf, which is computed
 * anew from the current layout, so marked layouts are rebuilt before positions are read or set
 * from outside.
 */
#include "engine/canvas/controls/scroll_rect.h"

#include <cmath>

#include "base/clock.h"
#include "engine/canvas/layout/layout.h"
#include "engine/input/event_system.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

/// Units that count as no distance, so that rounding never reads as a pull past an end.
constexpr float SLACK = 0.05F;
constexpr float RESTING_SPEED = 8;    // units a second
// Given to Spring as the elapsed time, this brings content home in a single step.
constexpr float SETTLED_AFTER = 100;  // seconds of any spring
constexpr float GIVE = 0.55F;         // how far content follows the first unit of a pull past its end
constexpr float WHEEL_RATE = 20;      // per second: how fast a notch is made good
constexpr float SPEED_TRACKING = 20;  // per second: how fast a drag's speed is learnt

/// How far content follows a pull past its end: never the whole view.
float Resist(float pull, float view) {
    // In a view of 100, a pull of 100 moves the content about 35 units, and a pull of 1 about
    // 0.55.
    return pull * GIVE * view / (std::abs(pull) * GIVE + view);
}

// The inverse of Resist: which pull led to this overshoot. In a view of 100, about 35.5 gives 100
// again. The lower bound on the divisor keeps an overshoot of a whole view or more from dividing
// by zero or changing sign.
float PullBehind(float overshoot, float view) {
    return overshoot * view / (GIVE * std::max(view - std::abs(overshoot), view / 100));
}

Axis MainAxis(Vec2 movement) {
    return std::abs(movement.x) > std::abs(movement.y) ? HORIZONTAL : VERTICAL;
}

}  // namespace

RectTransform& ScrollRect::Viewport() const {
    return _viewport ? *_viewport : GetRect();
}

Vec2 ScrollRect::NormalizedPosition() const {
    Layout::RebuildMarked();
    return _content ? Vec2(PositionOf(HORIZONTAL), PositionOf(VERTICAL)) : Vec2(0);
}

// Content that is past an end can still be sprung back afterwards, and a drag in progress goes on.
void ScrollRect::StopMovement() {
    _velocity = _wheelLeft = _dragged = Vec2(0);
}

bool ScrollRect::WantsDrag(Vec2 travel) const {
    const Axis axis = MainAxis(travel);
    // Content that fits the view has no travel, so it does not want the drag.
    return _content && Scrolls(axis) && TravelOf(axis).Length() > SLACK;
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    // The first pointer keeps the drag until it is released; others are ignored meanwhile.
    _dragPointer = _dragPointer.value_or(event.pointerId);
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (_dragPointer != event.pointerId || !_content) {
        return;
    }
    // Converting both points and subtracting gives the movement in the viewport's own units.
    const Vec2 distance =
        Viewport().ScreenToLocal(event.position) - Viewport().ScreenToLocal(event.position - event.delta);
    const Vec2 before = _content->AnchoredPosition();
    for (const Axis axis : {HORIZONTAL, VERTICAL}) {
        if (Scrolls(axis)) {
            Pull(axis, distance[axis]);
        }
    }
    // Adds what the content really moved, after resistance and ends, over all drag events of the
    // frame.
    _dragged += _content->AnchoredPosition() - before;
}

void ScrollRect::OnEndDrag(const PointerEvent& event) {
    if (_dragPointer == event.pointerId) {
        _dragPointer.reset();
    }
}

bool ScrollRect::WantsWheel(Vec2 notches) const {
    return WantsDrag(notches);
}

void ScrollRect::OnWheel(const PointerEvent& event) {
    const Axis turned = MainAxis(event.wheel);
    const Axis axis = Scrolls(turned) ? turned : HORIZONTAL;
    if (!_content || !Scrolls(axis) || IsDragging()) {
        return;
    }
    // Turning away from the player shows what is above, or in a row what is to the left.
    const float distance = event.wheel[turned] * (axis == turned ? -_wheelStep : _wheelStep);
    const Travel travel = TravelOf(axis);
    const float position = _content->AnchoredPosition()[axis];
    // What is left up to the end that the turn leads to; it is zero or negative at or past that
    // end.
    const float room = distance > 0 ? travel.high - position : position - travel.low;
    float& left = _wheelLeft[axis];
    // Turning back drops what was left of the old direction; turning on adds to it.
    left = left * distance < 0 ? distance : left + distance;
    if (_movementType != MovementType::Unrestricted) {
        // A turn that reaches an end stops there; only a further one pulls past it.
        left = std::copysign(std::min(std::abs(left), room > SLACK ? room : _wheelStep), left);
    }
    _velocity[axis] = 0;
}

void ScrollRect::DescribeFields(Fields& fields) {
    CanvasPart::DescribeFields(fields);
    fields.Add("content", _content);
    fields.Add("viewport", _viewport);
    fields.Add("horizontal", _horizontal);
    fields.Add("vertical", _vertical);
    fields.Add("movementType", _movementType);
    fields.Add("inertia", _inertia);
    fields.Add("elasticity", _elasticity);
    fields.Add("decelerationRate", _decelerationRate);
    fields.Add("wheelStep", _wheelStep);
}

void ScrollRect::WhenDisabled() {
    _dragPointer.reset();
    StopMovement();
}

void ScrollRect::AfterFrame() {
    Layout::RebuildMarked();
    const float seconds = base::Clock::UnscaledDeltaTime();
    // Also keeps the speed below from being divided by zero seconds.
    if (!_content || seconds <= 0) {
        return;
    }
    for (const Axis axis : {HORIZONTAL, VERTICAL}) {
        if (!Scrolls(axis)) {
            continue;
        }
        // The second test counts a drag that ended within this frame. A pointer held still adds no
        // movement, so the speed fades and a late release does not fling. At 60 frames a second,
        // each frame closes a third of the gap to the new speed.
        if (IsDragging() || _dragged[axis] != 0) {
            _velocity[axis] = _inertia ? Lerp(_velocity[axis], _dragged[axis] / seconds, seconds * SPEED_TRACKING) : 0;
        } else if (_wheelLeft[axis] != 0) {
            Glide(axis, seconds);
        } else {
            Coast(axis, seconds);
        }
    }
    _dragged = Vec2(0);
    ReportChange();
    FinishWheelPull();
}

ScrollRect::Travel ScrollRect::TravelOf(Axis axis) const {
    const RectTransform& viewport = Viewport();
    const float scale = _content->GetNode().LocalScale()[axis];
    // Where the content's lower or left edge would be in the viewport if its anchored position
    // were zero, once the loop has added the positions up to the viewport.
    float start = _content->LocalRect().Min()[axis] * scale - _content->AnchoredPosition()[axis];
    for (const Node* node = &_content->GetNode(); node && node != &viewport.GetNode(); node = node->RawParent()) {
        start += node->LocalPosition()[axis];
    }
    const float view = viewport.Size()[axis];
    // Negative when the content is smaller than the view.
    const float hidden = _content->Size()[axis] * scale - view;
    // Content that fits rests where its pivot says.
    const float high = viewport.LocalRect().Min()[axis] - start - std::min(hidden, 0.0F) * _content->Pivot()[axis];
    // For content of 300 in a view of 100, the low end lies 200 below the high one. The view is at
    // least 1 because others divide by it.
    return {high - std::max(hidden, 0.0F), high, std::max(view, 1.0F)};
}

float ScrollRect::PositionOf(Axis axis) const {
    const Travel travel = TravelOf(axis);
    const float position = _content->AnchoredPosition()[axis];
    // Within the slack, the ends give exactly 0 and 1. The high end is tested first, so content
    // that fits and rests gives 0.
    if (std::abs(position - travel.high) <= SLACK) {
        return 0;
    }
    if (std::abs(position - travel.low) <= SLACK) {
        return 1;
    }
    if (travel.Length() > SLACK) {
        return (travel.high - position) / travel.Length();
    }
    if (!Scrolls(axis)) {
        return 0;
    }
    // Content that fits has no length to divide by, so a pull counts in views: 10 units past the
    // low end of a view of 100 gives 1.1, past the high end -0.1.
    return (position < travel.low ? 1.0F : 0.0F) - travel.Overshoot(position) / travel.view;
}

void ScrollRect::SetPosition(Axis axis, float normalized) {
    Layout::RebuildMarked();
    if (_content && std::isfinite(normalized)) {
        const Travel travel = TravelOf(axis);
        // 0 is the high end and 1 the low one. Values outside are not clamped here; an axis that
        // scrolls is brought back in later frames if the movement type has ends.
        MoveContent(axis, travel.high - normalized * travel.Length());
        _velocity[axis] = _wheelLeft[axis] = 0;
    }
}

void ScrollRect::MoveContent(Axis axis, float position) {
    Vec2 anchored = _content->AnchoredPosition();
    anchored[axis] = position;
    _content->SetAnchoredPosition(anchored);
}

void ScrollRect::Pull(Axis axis, float distance) {
    const Travel travel = TravelOf(axis);
    float position = _content->AnchoredPosition()[axis];
    if (_movementType == MovementType::Elastic) {
        // Undoes the resistance, adds the distance to the bare pull and resists again, so that two
        // pulls of 50 end where one of 100 does.
        position += PullBehind(travel.Overshoot(position), travel.view) - travel.Overshoot(position) + distance;
        position += Resist(travel.Overshoot(position), travel.view) - travel.Overshoot(position);
    } else {
        position += distance;
        position -= _movementType == MovementType::Clamped ? travel.Overshoot(position) : 0;
    }
    MoveContent(axis, position);
}

void ScrollRect::Glide(Axis axis, float seconds) {
    float& left = _wheelLeft[axis];
    // The last units go in one step, so that the rest reaches exactly zero, which the tests
    // elsewhere rely on.
    const float step = std::abs(left) < 2 ? left : left * (1 - std::exp(-seconds * WHEEL_RATE));
    left -= step;
    Pull(axis, step);
    _wheelPulled |= IsPastEnd(axis);
}

void ScrollRect::Coast(Axis axis, float seconds) {
    const float position = _content->AnchoredPosition()[axis];
    float& speed = _velocity[axis];
    if (_movementType == MovementType::Elastic && IsPastEnd(axis)) {
        // Content that shrinks under a resting view has not been pulled: it needs no spring.
        const bool resized =
            _reported && (_reported->contentSize != _content->Size() || _reported->viewSize != Viewport().Size());
        Spring(axis, resized && speed == 0 ? SETTLED_AFTER : seconds);
        return;
    }
    // The rate is the share of speed kept after one second, so the power makes the slowing
    // independent of the frame rate.
    speed = _inertia && std::abs(speed) > RESTING_SPEED ? speed * std::pow(_decelerationRate, seconds) : 0;
    const float next = position + speed * seconds;
    const float overshoot = _movementType == MovementType::Clamped ? TravelOf(axis).Overshoot(next) : 0;
    // Content stopped by an end loses its speed.
    speed = overshoot == 0 ? speed : 0;
    MoveContent(axis, next - overshoot);
}

/// Critically damped, and solved exactly so that a long frame cannot throw it off.
void ScrollRect::Spring(Axis axis, float seconds) {
    const float position = _content->AnchoredPosition()[axis];
    const float overshoot = TravelOf(axis).Overshoot(position);
    // The lower bound avoids a division by zero.
    const float stiffness = 2 / std::max(_elasticity, 0.01F);
    const float decay = std::exp(-stiffness * seconds);
    const float drift = (_velocity[axis] + stiffness * overshoot) * seconds;
    // With an elasticity of 0.1 the stiffness is 20: from rest, an overshoot of 30 becomes about
    // 28.7 after a sixtieth of a second.
    const float left = (overshoot + drift) * decay;
    // Crossing the end counts as home, so there is no bounce to the other side. Within half a unit
    // it must also be shrinking, or a fling just past the end would be stopped at once.
    const bool home = left * overshoot <= 0 || (std::abs(left) < 0.5F && std::abs(left) < std::abs(overshoot));
    _velocity[axis] = home ? 0 : (_velocity[axis] - stiffness * drift) * decay;
    MoveContent(axis, position - overshoot + (home ? 0 : left));
}

bool ScrollRect::IsPastEnd(Axis axis) const {
    return Scrolls(axis) && std::abs(TravelOf(axis).Overshoot(_content->AnchoredPosition()[axis])) > SLACK;
}

// Once a wheel pull past an end has settled, it is announced like the end of a drag. The mark is
// cleared first, so each pull is announced once.
void ScrollRect::FinishWheelPull() {
    if (_wheelPulled && _content && _wheelLeft == Vec2(0) && !IsDragging() && !IsPastEnd(HORIZONTAL) &&
        !IsPastEnd(VERTICAL)) {
        _wheelPulled = false;
        EventSystem::SendEndDrag(GetNode());
    }
}

void ScrollRect::ReportChange() {
    // Read afresh at each call, because a listener may move the content. Storing the placement
    // after the event keeps such a move from being reported in the next frame.
    const auto now = [this] { return Placement{_content->AnchoredPosition(), _content->Size(), Viewport().Size()}; };
    if (_reported != now()) {
        OnValueChanged.Raise(NormalizedPosition());
        // A listener may also have removed the content.
        if (_content) {
            _reported = now();
        }
    }
}

}  // namespace engine
