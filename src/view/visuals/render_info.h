#pragma once

#include "base/globals.h"

namespace tidecrown {

enum class RendererType { OpenGLES2, OpenGLES3 };

/// How much drawing the device is asked to do, as device set-up chose it.
struct RenderQuality {
    int level = 5;
    int shaderDetailLimit = 600;
    int vSyncCount = 0;  // display refreshes to a frame; 0 paces by the target frame rate

    bool operator==(const RenderQuality&) const = default;
};

/// What the device draws with.
class RenderInfo {
public:
    /// The engine does not start on anything older.
    [[nodiscard]] static RendererType GetRendererType() { return RendererType::OpenGLES3; }
    [[nodiscard]] static RenderQuality& Quality() { return base::Global<RenderQuality>(); }
};

}  // namespace tidecrown
