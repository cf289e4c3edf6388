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
    // A copy each: the rectangles that a frame draws again lie apart, and the pixels between them, which the back
    // buffer holds as the window shows them, need not go to the display again.
    for (const Rect& area : areas) {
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
