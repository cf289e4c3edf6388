/*
 * Opens an SDL window with an OpenGL ES 3 context and turns SDL's events into the loop's.
 * `StartVideo` has to come first, then `Open`, then `Show`, which makes the window the one that
 * `Shown` gives. `OpenMeanwhile` runs the first step on the calling thread and the second on
 * another, which lets go of the context at its end so that the drawing thread can take it. From
 * then on `Poll` feeds the loop, and `ToScreen` moves positions from the window's points to the
 * letterboxed screen's pixels.
 */
#include "engine/loop/window.h"

#include <cstdlib>
#include <string>
#include <thread>

#include <SDL.h>

#include "base/log.h"
#include "engine/loop/loop.h"
#include "engine/loop/screen.h"

namespace engine {
namespace {

using Kind = WindowEvent::Kind;

// Not owned. It stays null off screen and until `Show` is called, which is how `Screen` knows to
// use its own state.
Window* shown = nullptr;

constexpr std::pair<SDL_Keycode, Key> KEYS[] = {
    {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
    {SDLK_TAB, Key::Tab},       {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete}, {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},     {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},       {SDLK_a, Key::A},
    {SDLK_c, Key::C},           {SDLK_v, Key::V},
    {SDLK_x, Key::X},
};

// Call it straight after the SDL call that failed, since a later failure replaces the text of
// `SDL_GetError`.
[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

/// A phone's shape, as tall as the desktop allows.
IVec2 FitToDesktop() {
    SDL_Rect desktop{0, 0, 1920, 1080};
    SDL_GetDisplayUsableBounds(0, &desktop);
    // The second limit keeps the width within a narrow desktop. One of 1920 x 1080 gives min(972,
    // 3413) = 972, and so a window of 546 x 972. If SDL cannot tell the bounds, the preset ones
    // serve.
    const int height = std::min(desktop.h * 9 / 10, desktop.w * 16 / 9);
    return {height * 9 / 16, height};
}

WindowEvent KeyEvent(const SDL_KeyboardEvent& event) {
    const auto* known = std::ranges::find(KEYS, event.keysym.sym, &std::pair<SDL_Keycode, Key>::first);
    // A key outside the table still makes an event, as `Key::Other`. The GUI key counts as
    // control, so that Command works for shortcuts on a Mac.
    return {.kind = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp,
            .key = known == std::end(KEYS) ? Key::Other : known->second,
            .shift = (event.keysym.mod & KMOD_SHIFT) != 0,
            .control = (event.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0,
            .repeat = event.repeat != 0};
}

/// Mesa's software rasteriser runs a thread for each core unless told otherwise, and every one of them wakes for each
/// frame, however little that frame draws again; beyond eight, a frame drawn whole is shown no sooner for them. A
/// number that the player set stands.
void ChooseRasteriserThreads() {
    constexpr unsigned MOST = 8;
    // `hardware_concurrency` gives 0 when the count is unknown.
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    setenv("LP_NUM_THREADS", std::to_string(std::min(cores, MOST)).c_str(), 0);
}

}  // namespace

Window* Window::Shown() {
    return shown;
}

Window::Window(const LoopOptions& options) {
    try {
        Open(options, StartVideo(options));
        if (options.mode == LoopMode::Window) {
            Show();
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so what was opened so
        // far is closed here.
        Close();
        throw;
    }
}

// Needs video started and `options.size` set, both of which `OpenMeanwhile` sees to. It does not
// call `Show`: that is left to whoever receives the window.
Window::Window(const LoopOptions& options, OnAnotherThread /*unused*/) {
    try {
        Open(options, *options.size);
        EndDrawingThread();  // the context goes to the thread that draws
    } catch (...) {
        Close();
        throw;
    }
}

Window::Opening Window::OpenMeanwhile(const LoopOptions& options) {
    LoopOptions sized = options;
    try {
        sized.size = StartVideo(options);
    } catch (...) {
        // No `Window` exists yet whose `Close` would do this.
        SDL_Quit();
        throw;
    }
    // Read before `sized` moves into the lambda. The lambda owns its options, so the caller's may
    // go while the window opens. An exception from the constructor is kept in the future and comes
    // out of its `get`.
    const IVec2 size = *sized.size;
    return {std::async(
                std::launch::async,
                [sized = std::move(sized)] { return std::unique_ptr<Window>(new Window(sized, OnAnotherThread{})); }),
            size};
}

void Window::Show() {
    shown = this;
}

Window::~Window() {
    Close();
}

IVec2 Window::StartVideo(const LoopOptions& options) {
    const bool visible = options.mode == LoopMode::Window;
    // Hints have to be set before `SDL_Init` to reach the driver as it starts. Without this one
    // SDL also makes mouse events from touches, and a finger would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!visible) {
        // The override priority wins over a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Otherwise SDL catches SIGINT and SIGTERM and turns them into `SDL_QUIT`.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    ChooseRasteriserThreads();  // read when the driver starts
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Fail("There is no display to open a window on");
    }
    // With no display the system falls back on a driver that nobody can see.
    if (visible && SDL_GetCurrentVideoDriver() == std::string_view("offscreen") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        // A driver named by the hint was asked for, and is accepted.
        throw std::runtime_error("There is no display to open a window on");
    }
    return glm::max(visible ? options.size.value_or(FitToDesktop()) : IVec2(1), 1);
}

void Window::Open(const LoopOptions& options, IVec2 size) {
    const bool visible = options.mode == LoopMode::Window;
    // SDL reads these attributes when it makes the window and context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const Uint32 flags =
        SDL_WINDOW_OPENGL | (visible ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN);
    _window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    // A failed window leaves the context null as well, so one check covers both.
    _context = _window ? SDL_GL_CreateContext(_window) : nullptr;
    if (!_context) {
        Fail("OpenGL ES 3 is needed to draw, and could not be started");
    }
    SDL_GL_SetSwapInterval(1);
    if (visible) {
        _copy = WindowCopy::For(_window);
    }
    // SDL can begin with text input on; stopped here, it waits for `StartTextInput`.
    SDL_StopTextInput();
}

// Also runs on a window that opened only in part, hence the checks. The context goes before its
// window, and both before SDL itself.
void Window::Close() {
    if (shown == this) {
        shown = nullptr;
    }
    if (_context) {
        SDL_GL_DeleteContext(_context);
    }
    if (_window) {
        SDL_DestroyWindow(_window);
    }
    SDL_Quit();
}

void Window::Poll() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        Handle(event);
    }
}

// Quits, pauses and focus changes take effect while polling; input is posted and waits for the
// next frame. `_exposed` stays set through later window events.
void Window::Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        Loop::Quit();
    } else if (event.type == SDL_APP_DIDENTERBACKGROUND || event.type == SDL_APP_DIDENTERFOREGROUND) {
        Loop::Events().OnPause.Raise(event.type == SDL_APP_DIDENTERBACKGROUND);
    } else if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            Loop::Events().OnFocus.Raise(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        }
        _exposed = _exposed || event.window.event == SDL_WINDOWEVENT_EXPOSED;
    } else if (std::optional<WindowEvent> input = Translate(event)) {
        Loop::Post(std::move(*input));
    }
}

std::optional<WindowEvent> Window::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) {
                return std::nullopt;
            }
            return WindowEvent{.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                               .position = ToScreen({event.button.x, event.button.y})};
        case SDL_MOUSEMOTION:
            return WindowEvent{.kind = Kind::PointerMove, .position = ToScreen({event.motion.x, event.motion.y})};
        case SDL_MOUSEWHEEL:
            return WindowEvent{.kind = Kind::Wheel,
                               .position = ToScreen({event.wheel.mouseX, event.wheel.mouseY}),
                               .wheel = {event.wheel.preciseX, event.wheel.preciseY}};
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return FingerEvent(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return KeyEvent(event.key);
        case SDL_TEXTINPUT:
            return WindowEvent{.kind = Kind::Text, .text = event.text.text};
        case SDL_TEXTEDITING:
            return WindowEvent{.kind = Kind::Composition, .text = event.edit.text};
        default:
            return std::nullopt;
    }
}

// Gives each finger a small, steady pointer number in place of SDL's id: its own slot, else the
// first free one, else a new one. With ids 7 and 9 down as pointers 0 and 1, lifting 7 frees slot
// 0, and the next finger becomes 0 while 9 stays 1.
WindowEvent Window::FingerEvent(const SDL_Event& event) {
    auto slot = std::ranges::find(_fingers, std::optional(event.tfinger.fingerId));
    if (slot == _fingers.end()) {
        slot = std::ranges::find(_fingers, std::optional<std::int64_t>());
    }
    if (slot == _fingers.end()) {
        slot = _fingers.emplace(slot);
    }
    const bool lifted = event.type == SDL_FINGERUP;
    *slot = lifted ? std::nullopt : std::optional(event.tfinger.fingerId);
    // A lifted finger's slot is already empty, but its index still names the pointer. SDL gives
    // finger positions as fractions of the window, hence the product with `PointSize`.
    return {.kind = lifted ? Kind::PointerUp : (event.type == SDL_FINGERDOWN ? Kind::PointerDown : Kind::PointerMove),
            .pointer = static_cast<int>(slot - _fingers.begin()),
            .position = ToScreen(Vec2(event.tfinger.x, event.tfinger.y) * PointSize())};
}

// Takes the middle of a point, scales it to pixels, turns y upwards and subtracts the letterbox's
// corner. With 800 x 600 points on 1600 x 1200 pixels, (400, 0) becomes pixel (801, 1), then (801,
// 1199), and less the corner at x = 350 gives (451, 1199). Positions beside the letterbox are not
// clamped and fall outside the screen.
Vec2 Window::ToScreen(Vec2 point) const {
    const Vec2 pixels = PixelSize();
    const Vec2 pixel = (point + 0.5F) * pixels / PointSize();
    return Vec2(pixel.x, pixels.y - pixel.y) - Screen::Letterbox(PixelSize()).Min();
}

Vec2 Window::PointSize() const {
    IVec2 size{0};
    SDL_GetWindowSize(_window, &size.x, &size.y);
    // At least 1, as `ToScreen` divides by it.
    return glm::max(size, 1);
}

IVec2 Window::PixelSize() const {
    IVec2 size{0};
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return glm::max(size, 1);
}

// A context can be current on one thread at a time, so its holder has to release it before another
// thread takes it.
void Window::MakeContextCurrent(bool current) {
    if (SDL_GL_MakeCurrent(_window, current ? _context : nullptr) != 0) {
        base::Log::Error("[Window] The OpenGL context could not be made current: {}", SDL_GetError());
    }
}

// Call it on the thread that is ending, after its last use of SDL: the cleanup frees what SDL
// keeps for that thread.
void Window::EndDrawingThread() {
    MakeContextCurrent(false);
    SDL_TLSCleanup();  // of a thread that the system did not start
}

void Window::Present() {
    SDL_GL_SwapWindow(_window);
}

void Window::PresentParts(std::span<const Rect> areas) {
    if (_copy) {
        _copy->Show(areas);
    }
}

bool Window::IsMinimized() const {
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0;
}

std::optional<float> Window::Dpi() const {
    float dpi = 0;
    // Asks for the vertical density only; 0 stands for unknown.
    SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), nullptr, nullptr, &dpi);
    return dpi > 0 ? std::optional(dpi) : std::nullopt;
}

std::optional<int> Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(_window), &mode);
    return mode.refresh_rate > 0 ? std::optional(mode.refresh_rate) : std::nullopt;
}

void Window::Resize(IVec2 size) {
    SDL_SetWindowSize(_window, size.x, size.y);
}

// The way back from `ToScreen`: screen pixels from the bottom left become window points from the
// top left. In the window of that example, a 200 x 40 field at (50, 100) has its top left at pixel
// (400, 1060), and so at point (200, 530) with a size of 100 x 20.
void Window::StartTextInput(Rect field) {
    const Vec2 pixels = PixelSize();
    const Vec2 toPoints = PointSize() / pixels;
    const Vec2 topLeft(field.x + Screen::Letterbox(PixelSize()).x, pixels.y - field.Max().y);
    const IVec2 corner = glm::clamp(topLeft, Vec2(0), pixels) * toPoints;
    const IVec2 size = glm::clamp(field.Size(), Vec2(0), pixels) * toPoints;
    const SDL_Rect area{corner.x, corner.y, size.x, size.y};
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
}

void ShowStartError(const std::string& title, const std::string& text) {
    // SDL allows this call before `SDL_Init` and after `SDL_Quit`, so it works once a failed
    // window has closed everything.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace engine
