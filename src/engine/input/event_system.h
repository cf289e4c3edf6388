#pragma once

#include "engine/input/event_handlers.h"

namespace engine {

/// Turns input into calls of the handlers on the canvas. A handler may destroy anything.
class EventSystem {
public:
    /// While off, the canvas gets no input and nothing counts as over it.
    static void SetEnabled(bool enabled);
    [[nodiscard]] static bool IsEnabled();

    /// Whether a graphic that catches touches lies under `Input::PointerPosition`.
    [[nodiscard]] static bool IsPointerOverUI();
    /// Ends the presses in progress without a click; their fingers are ignored until they lift.
    static void DropTouches();

    [[nodiscard]] static base::Ref<Node> Focused();
    /// Null takes the focus away.
    static void SetFocus(const base::Ref<Node>& node);

    /// Tells a node's handlers that a movement which stood for a drag is over.
    static void SendEndDrag(Node& node);

private:
    friend class InputQueue;

    static void Press(int pointerId, Vec2 position);
    static void Move(int pointerId, Vec2 position);
    static void Release(int pointerId, Vec2 position);
    /// These two tell whether anything took the event.
    static bool TurnWheel(Vec2 position, Vec2 notches);
    static bool SendKeyboard(const WindowEvent& event);
    static void Reset();
};

}  // namespace engine
