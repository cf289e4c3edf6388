#include "engine/loop/window_copy.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/glx.h>

namespace engine {
namespace {

/// Each copy is a request that the display answers before the next: about 40 µs of the drawing thread's, when the
/// display copies as many pixels as this in less.
constexpr float PIXELS_A_COPY = 16384;

Rect Around(const Rect& one, const Rect& other) {
    return Rect::FromCorners(glm::min(one.Min(), other.Min()), glm::max(one.Max(), other.Max()));
}

float Waste(const Rect& one, const Rect& other) {
    const Rect around = Around(one, other);
    return around.width * around.height - one.width * one.height - other.width * other.height;
}

/// Whether `box` takes in part of one of `copies` and not all of it: copies that overlap would put pixels into the
/// window twice, and read as two pictures to whoever watches it.
bool CutsInto(const Rect& box, std::span<const Rect> copies) {
    return std::ranges::any_of(copies, [&](const Rect& copy) {
        const Rect meet = box.Intersection(copy);
        return meet.width > 0 && meet.height > 0 && meet != copy;
    });
}

}  // namespace

std::vector<Rect> WindowCopy::Copies(std::span<const Rect> areas) {
    std::vector<Rect> copies(areas.begin(), areas.end());
    // The pair that wastes the least goes first, while that is worth a copy; what it then takes in goes with it.
    while (copies.size() > 1) {
        std::pair<size_t, size_t> best{0, 0};
        float least = PIXELS_A_COPY;
        for (size_t one = 0; one < copies.size(); ++one) {
            for (size_t other = one + 1; other < copies.size(); ++other) {
                if (const float waste = Waste(copies[one], copies[other]);
                    waste < least && !CutsInto(Around(copies[one], copies[other]), copies)) {
                    least = waste;
                    best = {one, other};
                }
            }
        }
        if (best.first == best.second) {
            break;
        }
        const Rect joined = Around(copies[best.first], copies[best.second]);
        std::erase_if(copies, [&](const Rect& copy) { return joined.Intersection(copy) == copy; });
        copies.push_back(joined);
    }
    return copies;
}

std::optional<WindowCopy> WindowCopy::For(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        !epoxy_has_glx(info.info.x11.display) || !glXGetCurrentContext()) {
        return std::nullopt;
    }
    Display* display = info.info.x11.display;
    if (!epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer")) {
        return std::nullopt;
    }
    WindowCopy copy;
    copy._display = display;
    copy._drawable = glXGetCurrentDrawable();
    return copy;
#else
    static_cast<void>(window);
    return std::nullopt;
#endif
}

void WindowCopy::Show(std::span<const Rect> areas) const {
#ifdef SDL_VIDEO_DRIVER_X11
    // The pixels between the rectangles that a frame draws again are in the back buffer as the window shows them, so
    // a copy may take them in, or leave them out.
    for (const Rect& area : Copies(areas)) {
        const IVec2 min = glm::round(area.Min());
        const IVec2 size = IVec2(glm::round(area.Max())) - min;
        if (size.x > 0 && size.y > 0) {
            glXCopySubBufferMESA(static_cast<Display*>(_display), _drawable, min.x, min.y, size.x, size.y);
        }
    }
#else
    static_cast<void>(areas);
#endif
}

}  // namespace engine
