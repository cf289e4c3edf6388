#pragma once

#include <vector>

#include "base/ref.h"
#include "engine/math.h"

namespace engine {

class Canvas;
class DrawList;
class Graphic;
class Node;
class Text;

/// All canvases together: their place in the frame, and what is where on the screen.
class CanvasSystem {
public:
    /// Hooks input, layout and drawing into a new loop.
    static void Install();
    /// Fits the canvases to the screen and does the layout that is due, as before every drawing.
    static void Update();

    /// The node of the topmost graphic that catches touches at a screen point; null when there is none.
    [[nodiscard]] static base::Ref<Node> HitTest(Vec2 screenPoint);
    /// The texts of the screen canvases that are not empty, hidden, transparent, off the screen or
    /// masked out, from back to front. Others may cover them.
    [[nodiscard]] static std::vector<base::Ref<Text>> VisibleTexts();

    static void Draw(const Canvas& canvas, DrawList& list);
};

}  // namespace engine
