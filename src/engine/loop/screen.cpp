/*
 * Keeps the screen's size and settings in one `ScreenState`, and passes requests on to the shown
 * window where there is one. Without a window the same calls work on the kept state or fall back
 * on usual values. What is asked for while the window opens is kept too, and `ApplyToWindow` hands
 * it over once the window is shown.
 */
#include "engine/loop/screen.h"

#include <SDL.h>

#include "base/globals.h"
#include "engine/loop/loop.h"
#include "engine/loop/window.h"

namespace engine {
namespace {

constexpr float USUAL_DPI = 96;
constexpr int USUAL_REFRESH_RATE = 60;

struct ScreenState {
    IVec2 size{720, 1280};
    bool keepAwake = false;
    std::optional<IVec2> windowSizeWanted;  // while the window opens
    std::optional<Rect> safeArea;
    std::string clipboard;
};

ScreenState& State() {
    return base::Global<ScreenState>();
}

}  // namespace

IVec2 Screen::Size() {
    return State().size;
}

Rect Screen::SafeArea() {
    return State().safeArea.value_or(Rect::FromCorners(Vec2(0), Size()));
}

void Screen::SetSafeArea(std::optional<Rect> area) {
    State().safeArea = area;
}

// While the window opens, the first display tells.
float Screen::Dpi() {
    if (Window::Shown()) {
        return Window::Shown()->Dpi().value_or(USUAL_DPI);
    }
    float dpi = 0;
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, nullptr, nullptr, &dpi) == 0 && dpi > 0 ? dpi
                                                                                                       : USUAL_DPI;
}

int Screen::RefreshRate() {
    if (Window::Shown()) {
        return Window::Shown()->RefreshRate().value_or(USUAL_REFRESH_RATE);
    }
    SDL_DisplayMode mode{};
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0
               ? mode.refresh_rate
               : USUAL_REFRESH_RATE;
}

void Screen::KeepAwake(bool awake) {
    State().keepAwake = awake;
    if (Window::Shown()) {
        awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
}

void Screen::Resize(IVec2 windowSize) {
    if (Window* window = Window::Shown()) {
        window->Resize(glm::max(windowSize, 1));
    } else {
        // The game sees the new size at once, with `OnScreenResized` raised if it changed; the
        // window gets it later, from `ApplyToWindow`.
        Follow(windowSize);
        State().windowSizeWanted = glm::max(windowSize, 1);
    }
}

void Screen::ApplyToWindow() {
    if (Window* window = Window::Shown()) {
        KeepAwake(State().keepAwake);
        // The exchange empties the wish, so that a second call does not resize the window again.
        if (const std::optional<IVec2> size = std::exchange(State().windowSizeWanted, std::nullopt)) {
            window->Resize(*size);
        }
    }
}

Rect Screen::Letterbox(IVec2 windowPixels) {
    const IVec2 window = glm::max(windowPixels, 1);
    // Three quarters of the height, rounded up, but at most the window's width. A 1920 x 1080
    // window gives 1080 - 270 = 810 pixels from x = 555; one of 720 x 1280 would allow 960, and so
    // is used whole.
    const int width = std::clamp(window.y - window.y / 4, 1, window.x);
    const IVec2 corner((window.x - width) / 2, 0);
    return Rect::FromCorners(corner, corner + IVec2(width, window.y));
}

void Screen::StartTextInput(Rect field) {
    if (Window* window = Window::Shown()) {
        window->StartTextInput(field);
    }
}

void Screen::StopTextInput() {
    if (Window::Shown()) {
        SDL_StopTextInput();
    }
}

std::string Screen::Clipboard() {
    if (!Window::Shown()) {
        return State().clipboard;
    }
    // SDL allocates this text, and it has to go back through `SDL_free`.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void Screen::SetClipboard(const std::string& text) {
    State().clipboard = text;
    if (Window::Shown()) {
        SDL_SetClipboardText(text.c_str());
    }
}

void Screen::Follow(IVec2 windowPixels) {
    const IVec2 size = Letterbox(windowPixels).Size();
    // The new size is stored before the event is raised, so handlers that call `Size` read it; an
    // equal size raises nothing.
    if (std::exchange(State().size, size) != size) {
        Loop::Events().OnScreenResized.Raise();
    }
}

void Screen::Reset() {
    State() = {};
}

}  // namespace engine
