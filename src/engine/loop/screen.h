#pragma once

#include <string>

#include "engine/math.h"

namespace engine {

/// The part of the window that the game draws in, in pixels from its bottom left; never under 1 x 1.
class Screen {
public:
    [[nodiscard]] static IVec2 Size();
    [[nodiscard]] static int Width() { return Size().x; }
    [[nodiscard]] static int Height() { return Size().y; }
    /// The whole screen, unless it was set.
    [[nodiscard]] static Rect SafeArea();
    static void SetSafeArea(std::optional<Rect> area);
    [[nodiscard]] static float Dpi();
    [[nodiscard]] static int RefreshRate();

    /// Whether the display may dim while the player does nothing.
    static void KeepAwake(bool awake);

    /// Resizes the window, or what stands for it.
    static void Resize(IVec2 windowSize);
    /// The centred part of a window that the game uses: no wider than 3:4.
    [[nodiscard]] static Rect Letterbox(IVec2 windowPixels);

    /// `Text` and `Composition` events come between these two. `field` places the input method's list.
    static void StartTextInput(Rect field);
    static void StopTextInput();
    /// Without a window the clipboard is the process's own.
    [[nodiscard]] static std::string Clipboard();
    static void SetClipboard(const std::string& text);

private:
    friend class Loop;

    /// Takes the size from a window of that many pixels, and tells of a change.
    static void Follow(IVec2 windowPixels);
    /// What was asked of the window while it opened, once it is shown.
    static void ApplyToWindow();
    static void Reset();
};

}  // namespace engine
