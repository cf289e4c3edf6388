/*
 * Offers the buttons that empty the bundle cache, and the one that restores a device id. Clearing
 * at once is possible only while no bundles are loading or loaded; otherwise a flag in the
 * preferences puts it off, and TryClearCacheOnLaunch acts on that flag when the game starts.
 */
#include "app/devtools/caching_debugging.h"

#include "app/flow/game_flow.h"
#include "engine/gui/immediate_gui.h"
#include "platform/device.h"
#include "platform/preferences.h"
#include "view/content/bundles/bundle_cache.h"
#include "view/content/bundles/bundles.h"

namespace tidecrown {

using engine::ImmediateGui;

bool CachingDebugging::TryClearCacheOnLaunch() {
    if (!platform::Preferences::HasKey(CLEAR_CACHE_ON_NEXT_LAUNCH_KEY)) {
        return false;
    }
    // The flag is deleted only after the cache has been cleared. If the process stops in between,
    // the flag survives and the next launch clears again.
    AssetBundles::BundleCache::Clear();
    platform::Preferences::DeleteKey(CLEAR_CACHE_ON_NEXT_LAUNCH_KEY);
    platform::Preferences::Save();
    return true;
}

void CachingDebugging::DrawGUI() {
    const bool wasEnabled = ImmediateGui::Enabled();
    AssetBundles::Bundles& bundles = AssetBundles::Bundles::Instance();
    const bool inUse = bundles.IsCompleted() || bundles.InProcess();
    if (inUse) {
        ImmediateGui::LayoutLabel(
            "Asset bundles are already in use. You can not clear the cache at this stage. "
            "Please, try clear cache before asset bundles loading started");
    }
    // This button is drawn before the GUI is disabled, as asking for the next launch works even
    // while bundles are in use.
    if (ImmediateGui::LayoutButton("Clear cache on next launch")) {
        platform::Preferences::SetInt(CLEAR_CACHE_ON_NEXT_LAUNCH_KEY, 0);
        platform::Preferences::Save();
    }
    // Combining with the earlier state keeps the buttons disabled if the GUI was already disabled
    // on entry. That state is put back below, so the device id button isn't affected by bundles.
    ImmediateGui::Enabled() = wasEnabled && !inUse;
    if (ImmediateGui::LayoutButton("Unload bundles, clear cache and exit")) {
        bundles.UnloadAll();
        AssetBundles::BundleCache::Clear();
        GameFlow::Instance().QuitGame();
    }
    if (ImmediateGui::LayoutButton("Clear cache")) {
        AssetBundles::BundleCache::Clear();
    }
    ImmediateGui::Enabled() = wasEnabled;
    DrawSetAsideId();
}

/// A damaged id is set aside before a new city is made; the old city comes back when it still reads as an id.
void CachingDebugging::DrawSetAsideId() {
    if (ImmediateGui::LayoutButton("Take back the device id set aside")) {
        if (platform::Device::TakeBackSetAsideId()) {
            _idMessage.clear();
            // The game has to restart to go on with the restored id. On failure it keeps running,
            // and the message stays until a later attempt succeeds.
            GameFlow::Instance().RestartGame(false);
        } else {
            _idMessage = "No device id is set aside, or it does not read as one.";
        }
    }
    if (!_idMessage.empty()) {
        ImmediateGui::LayoutLabel(_idMessage);
    }
}

}  // namespace tidecrown
