#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/math.h"

struct SDL_Window;

namespace engine {

/// Showing parts of a window's back buffer without swapping it, where the system can: the back buffer then
/// keeps its picture from one frame to the next. Not for the game.
class WindowCopy {
public:
    /// Null unless the window's current context can.
    static std::optional<WindowCopy> For(SDL_Window* window);

    /// Shows `areas`, pixels from the window's bottom left, in the copies that `Copies` gives.
    void Show(std::span<const Rect> areas) const;

    /// The rectangles to copy for `areas`, which lie apart: those whose box wastes fewer pixels than another copy
    /// costs share one. Each area lies within one of them, and they lie apart.
    static std::vector<Rect> Copies(std::span<const Rect> areas);

private:
    void* _display = nullptr;
    unsigned long _drawable = 0;
};

}  // namespace engine
