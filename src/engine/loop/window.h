#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/window_copy.h"
#include "engine/loop/window_event.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

struct LoopOptions;

/// The system's window with its OpenGL context, or a context alone when off screen. Not for the game.
class Window {
public:
    /// Null unless a window is on a display.
    static Window* Shown();

    /// A window that opens on a thread of its own, with its context, while the caller goes on: the system and the
    /// graphics driver take a while to start. The system's video starts here, so that a missing display is told at
    /// once. `size` is what the window will measure.
    struct Opening {
        std::future<std::unique_ptr<Window>> window;
        IVec2 size{0};
    };
    [[nodiscard]] static Opening OpenMeanwhile(const LoopOptions& options);

    explicit Window(const LoopOptions& options);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Makes it the window that the loop polls and draws into, from the loop's thread.
    void Show();
    /// Hands the system's events to the loop.
    void Poll();
    /// Makes the OpenGL context current on the calling thread, or none when false: it is current on one at a time.
    void MakeContextCurrent(bool current);
    /// For a thread that drew with the context, as it ends: lets go of it and of what the system kept for the thread.
    void EndDrawingThread();
    /// Shows the back buffer; on the thread whose context is current, as `PresentParts` is.
    void Present();
    /// Whether the window can show parts of its back buffer without swapping, so that the back buffer keeps
    /// its picture from frame to frame.
    [[nodiscard]] bool KeepsBackBuffer() const { return _copy.has_value(); }
    /// Shows these pixels of the back buffer, from the window's bottom left; only where it `KeepsBackBuffer`.
    void PresentParts(std::span<const Rect> areas);
    /// Whether the system lost the window's picture since the last call, as when it was covered.
    bool TakeExposed() { return std::exchange(_exposed, false); }

    [[nodiscard]] IVec2 PixelSize() const;
    [[nodiscard]] bool IsMinimized() const;
    [[nodiscard]] std::optional<float> Dpi() const;
    [[nodiscard]] std::optional<int> RefreshRate() const;
    void Resize(IVec2 size);
    void StartTextInput(Rect field);

private:
    struct OnAnotherThread {};
    Window(const LoopOptions& options, OnAnotherThread);

    /// The system's video, and the size of the window that it is to open.
    static IVec2 StartVideo(const LoopOptions& options);
    void Open(const LoopOptions& options, IVec2 size);
    void Close();
    void Handle(const SDL_Event& event);
    [[nodiscard]] std::optional<WindowEvent> Translate(const SDL_Event& event);
    [[nodiscard]] WindowEvent FingerEvent(const SDL_Event& event);
    /// The system counts in points from the window's top left.
    [[nodiscard]] Vec2 ToScreen(Vec2 point) const;
    [[nodiscard]] Vec2 PointSize() const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::vector<std::optional<std::int64_t>> _fingers;  // the system's ids, by pointer number
    std::optional<WindowCopy> _copy;
    bool _exposed = false;
};

}  // namespace engine
