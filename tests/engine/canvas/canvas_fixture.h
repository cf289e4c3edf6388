/*
 * Gives canvas tests a loop, a canvas and short helpers to place boxes, images and labels and to
 * play pointer input. The input helpers queue their events and then run frames through Settle, so
 * the scene has answered by the time they return.
 */
#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/loop/loop.h"
#include "platform/folders.h"
#include "support/test_support.h"

namespace engine {

// GoogleTest finds this through the namespace of Rect and prints the numbers when a comparison
// fails.
inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "{" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << "}";
}

inline LoopOptions WithFonts(LoopMode mode, IVec2 size) {
    return {.mode = mode,
            .size = size,
            .resources = {platform::Folders::Installation() / "assets/resources", test::TempDir()}};
}

/// A screen of 600 x 800 pixels under a canvas of as many units.
class CanvasTest : public testing::Test {
protected:
    explicit CanvasTest(LoopMode mode = LoopMode::Undrawn) : CanvasTest(WithFonts(mode, {600, 800})) {}
    explicit CanvasTest(const LoopOptions& options) : loop(options) {}

    /// `area` is from the parent's bottom left.
    static RectTransform& Box(const RectTransform& parent, Rect area) {
        RectTransform& rect = *RectTransform::Create("Box", &parent.GetNode());
        // With both anchors in the parent's corner the offsets are plain distances from it: {10,
        // 20, 30, 40} gives (10, 20) and (40, 60).
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetOffsets(area.Min(), area.Max());
        return rect;
    }

    template <class T>
    static T& Add(const RectTransform& rect) {
        return *rect.GetNode().Add<T>();
    }

    static Image& Panel(const RectTransform& parent, Rect area, Color color = Color::WHITE) {
        auto& image = Add<Image>(Box(parent, area));
        image.SetColor(color);
        return image;
    }

    static Text& Label(const RectTransform& parent, Rect area, std::string content) {
        auto& text = Add<Text>(Box(parent, area));
        text.SetText(std::move(content));
        text.SetFontSize(20);
        return text;
    }

    /// Runs frames until all input is taken.
    void Settle() {
        // One frame may not do: a click is a press in one and a release in the next.
        do {
            loop.Step();
        } while (Input::HasQueuedEvents());
    }

    void Click(Vec2 point) {
        Input::Click(point);
        Settle();
    }

    /// Leaves the pointer held.
    void Drag(Vec2 from, Vec2 to, int frames = 4) {
        Input::PressPointer(from);
        Settle();
        for (int frame = 1; frame <= frames; ++frame) {
            // Equal shares that end at `to`: four frames cover a quarter, a half, three quarters
            // and the whole way.
            Input::MovePointer(Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
            Settle();
        }
    }

    void Release() {
        Input::ReleasePointer(Input::PointerPosition());
        Settle();
    }

    // The canvas is made after the loop, and `root` refers into the canvas, so the order of these
    // three matters.
    Loop loop;
    base::Ref<Canvas> canvas = Node::Create("Canvas")->Add<Canvas>();
    RectTransform& root = canvas->GetRect();
};

}  // namespace engine
