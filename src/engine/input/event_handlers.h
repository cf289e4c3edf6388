#pragma once

#include <string>

#include "base/ref.h"
#include "engine/loop/window_event.h"

/// What a behaviour implements to get input. A pointer event starts at the graphic that was hit and
/// goes to the nearest node at or above it with a live handler of its kind: to all such handlers there.
namespace engine {

class Node;

/// Positions are screen pixels from the bottom left.
struct PointerEvent {
    int pointerId = WindowEvent::MOUSE;
    Vec2 position{0};
    Vec2 delta{0};  // since the last event of this press
    Vec2 pressPosition{0};
    Vec2 wheel{0};               // notches
    base::Weak<Node> pressed{};  // the node of the graphic that was hit
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
    /// The press is over: released anywhere, dropped, or turned into another node's drag.
    virtual void OnPointerUp(const PointerEvent&) {}
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Pressed and released on this node, with no drag in between.
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

/// Decides which node is dragged; the two interfaces below are only heard on that node.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// Once in each frame in which the pointer moves.
    virtual void OnDrag(const PointerEvent& event) = 0;
    /// A press that may become a drag has begun.
    virtual void PrepareDrag(const PointerEvent&) {}
    /// False offers a drag that starts in this direction to the handlers further up first.
    [[nodiscard]] virtual bool WantsDrag(Vec2 /*travel*/) const { return true; }
    [[nodiscard]] virtual bool UsesDragThreshold() const { return true; }
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

class IWheelHandler {
public:
    virtual ~IWheelHandler() = default;
    virtual void OnWheel(const PointerEvent& event) = 0;
    /// False offers the turn to the handlers further up first.
    [[nodiscard]] virtual bool WantsWheel(Vec2 /*notches*/) const { return true; }
};

/// Takes the focus when pressed, and with it the keyboard.
class IFocusHandler {
public:
    virtual ~IFocusHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
    /// A key, text or composition event.
    virtual void OnKeyboard(const WindowEvent& event) = 0;
};

/// Lets touches through parts of its node's graphic and of those below it.
class IHitFilter {
public:
    virtual ~IHitFilter() = default;
    [[nodiscard]] virtual bool AcceptsHit(Vec2 screenPoint) const = 0;
};

}  // namespace engine
