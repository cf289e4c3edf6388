#pragma once

#include "devtools/abstract_debug_menu.h"

namespace tidecrown {

/// Clears the cache of downloaded bundles: at once, before any bundle is loaded, or at the next launch.
class CachingDebugging final : public AbstractDebugMenu {
public:
    /// Its mere presence in the engine preferences asks for the cache to be cleared at the next launch.
    static constexpr const char* CLEAR_CACHE_ON_NEXT_LAUNCH_KEY = "cf6d08ddbf637bf2f9284b93306eaadb";

    /// Clears the cache when the flag is set, and consumes the flag. Answers whether it was set.
    static bool TryClearCacheOnLaunch();

protected:
    [[nodiscard]] bool ShouldDrawBackground() const override { return true; }
    void DrawGUI() override;
};

}  // namespace tidecrown
