#pragma once

#include <string>

#include "engine/math.h"

namespace engine {

/// The keys that the game tells apart.
enum class Key { Other, Escape, Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, A, C, V, X };

/// One piece of raw input, from the window or from a test.
struct WindowEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp, Text, Composition };
    /// The mouse, by its left button. Fingers count from 0.
    static constexpr int MOUSE = -1;

    Kind kind = Kind::PointerMove;
    int pointer = MOUSE;
    Vec2 position{0};  // screen pixels from the bottom left; for the wheel too
    Vec2 wheel{0};     // notches; y is positive away from the user
    Key key = Key::Other;
    bool shift = false;
    bool control = false;
    bool repeat = false;
    std::string text{};
};

}  // namespace engine
