#pragma once

#include <string>

#include "app/devtools/abstract_debug_menu.h"

namespace tidecrown {

/// Clears the cache of downloaded bundles: at once, before any bundle is loaded, or at the next launch. Takes back a
/// device id that was set aside as damaged.
class CachingDebugging final : public AbstractDebugMenu {
public:
    /// Its mere presence in the engine preferences asks for the cache to be cleared at the next launch.
    static constexpr const char* CLEAR_CACHE_ON_NEXT_LAUNCH_KEY = "cf6d08ddbf637bf2f9284b93306eaadb";

    /// Clears the cache when the flag is set, and consumes the flag. Answers whether it was set.
    static bool TryClearCacheOnLaunch();

protected:
    [[nodiscard]] bool ShouldDrawBackground() const override { return true; }
    void DrawGUI() override;

private:
    void DrawSetAsideId();

    std::string _idMessage;
};

}  // namespace tidecrown
