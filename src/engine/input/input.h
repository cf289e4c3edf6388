#pragma once

#include <string>

#include "engine/loop/window_event.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// A finger on the screen, or the mouse while its button is held.
struct Touch {
    int fingerId = WindowEvent::MOUSE;
    Vec2 position{0};
    Vec2 delta{0};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

/// What the player does, frame by frame. Positions are screen pixels from the bottom left.
///
/// Events wait in a queue, and a frame takes at most one press or release of each finger. So a click
/// that is quicker than a frame is still seen as a press and then a release, each at its own position.
class Input {
public:
    /// The pointer is the mouse, or the finger that touched first.
    [[nodiscard]] static bool PointerWentDown();
    [[nodiscard]] static bool PointerWentUp();
    [[nodiscard]] static bool IsPointerHeld();
    [[nodiscard]] static Vec2 PointerPosition();

    /// A finger still counts in the frame in which it is lifted.
    [[nodiscard]] static int TouchCount();
    [[nodiscard]] static Touch TouchAt(int index);

    /// This frame's vertical notches that no list has used; positive away from the player.
    [[nodiscard]] static float WheelDelta();
    /// Escape was pressed in this frame while no text field had the focus.
    [[nodiscard]] static bool BackPressed();

    /// Queues what the window reports. The calls below it do the same for a player without a window.
    static void Post(const WindowEvent& event);
    static void PressPointer(Vec2 position, int fingerId = WindowEvent::MOUSE);
    static void MovePointer(Vec2 position, int fingerId = WindowEvent::MOUSE);
    static void ReleasePointer(Vec2 position, int fingerId = WindowEvent::MOUSE);
    /// Takes two frames.
    static void Click(Vec2 position);
    static void TurnWheel(Vec2 position, Vec2 notches);
    static void PressKey(Key key, bool shift = false, bool control = false);
    static void TypeText(std::string text);
    [[nodiscard]] static bool HasQueuedEvents();
    /// Sees each key and text event first; what it takes reaches neither the canvas nor `BackPressed`.
    static void SetKeyboardFilter(bool (*filter)(const WindowEvent& event));

    /// Takes this frame's events from the queue and hands them to the `EventSystem`.
    static void BeginFrame();
    /// Forgets the queue, the fingers and the state of the `EventSystem`.
    static void Reset();
};

}  // namespace engine
