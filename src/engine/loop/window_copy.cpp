#include "engine/loop/window_copy.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/glx.h>

namespace engine {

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
    if (areas.empty()) {
        return;
    }
    // Each copy is a round trip to the display, dearer on this thread than any number of pixels within one: the
    // pixels around all of the areas go at once, as the back buffer holds what the window shows beyond them.
    Rect around = areas.front();
    for (const Rect& area : areas.subspan(1)) {
        around = Rect::FromCorners(glm::min(around.Min(), area.Min()), glm::max(around.Max(), area.Max()));
    }
    const IVec2 min = glm::round(around.Min());
    const IVec2 size = IVec2(glm::round(around.Max())) - min;
    if (size.x > 0 && size.y > 0) {
        glXCopySubBufferMESA(static_cast<Display*>(_display), _drawable, min.x, min.y, size.x, size.y);
    }
#else
    static_cast<void>(areas);
#endif
}

}  // namespace engine
