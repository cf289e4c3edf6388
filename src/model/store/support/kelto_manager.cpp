/*
 * Assembles the support site's address from the build settings, the logged-in player, the device
 * and the paying flag in the preferences, and passes it to a view function that the interface
 * registers. The flag is set when OnPurchasePerformed is raised, so later addresses carry it.
 */
#include "model/store/support/kelto_manager.h"

#include <fmt/core.h>

#include "base/encoding.h"
#include "base/globals.h"
#include "model/game/game_manager.h"
#include "model/game/game_settings.h"
#include "model/game/user_manager.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/online_constants.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "platform/device.h"

namespace tidecrown {
namespace {

constexpr const char* TICKET_SCHEME = "ticket://";

// Shared by the whole program rather than held by the manager; null means that there is nothing to
// show a page with.
void (*inGameView)(const std::string& url, const std::vector<std::string>& urlSchemes) = nullptr;

const SupportSettings& Support() {
    return GameSettings::Current().support;
}

}  // namespace

KeltoManager& KeltoManager::Instance() {
    return base::Global<KeltoManager>();
}

KeltoManager::KeltoManager() {
    OnPurchasePerformed.Add(this, &KeltoManager::SetPayingUser);
}

// Empty when no user or user data is loaded, which makes GenerateUrl fall back to the root
// address.
std::string KeltoManager::inGamePlayerID() {
    const GameManager& game = Game();
    return game.user && game.user->userData ? game.user->userData->UserId : std::string();
}

std::string KeltoManager::GenerateUrl() const {
    const std::string playerId = inGamePlayerID();
    const std::string supportId = OnlineConstants::KeltoUID();
    if (environment.empty() || supportId.empty() || country.empty() || language.empty() || playerId.empty()) {
        return Support().root_url;
    }
    std::string url = "https://";
    if (environment == "DEV") {
        url += "dev-";
    }
    // The "/kelto_qc" path belongs to the QC host alone; every other environment uses the normal
    // host.
    url += environment == "QC" ? Support().qc_host + "/kelto_qc" : Support().host;
    if (!version.empty()) {
        url += "/" + version;
    }
    const bool paid = PlayerPrefsManager::GetBool(OnlineConstants::IAP_PERFORMED);
    url += fmt::format("/index.php?keltouid={}&country={}&language={}&iap={}&igpid={}", supportId, country, language,
                       paid ? "true" : "false", playerId);
    const platform::AndroidBuild build = platform::Device::Build();
    // The description contains spaces, colons and semicolons, so it is percent-encoded to remain a
    // single query value.
    url +=
        "&platform=android&device=" +
        base::PercentEncode(fmt::format("android version:{}({});android API Level:{};device:{};model:{}",
                                        build.osVersion, build.incremental, build.apiLevel, build.device, build.model));
    if (!misc.empty()) {
        url += "&misc=" + base::PercentEncode(misc);
    }
    return url;
}

void KeltoManager::ShowLink() const {
    if (inGameView) {
        inGameView(GenerateUrl(), {TICKET_SCHEME, "https://" + Support().legal_host});
    }
}

// Also registers a reset step that clears the pointer, so that a view function does not outlive
// the run that set it.
void KeltoManager::SetInGameView(void (*show)(const std::string& url, const std::vector<std::string>& urlSchemes)) {
    inGameView = show;
    base::AtReset([] { inGameView = nullptr; });
}

// The character after the host must be "/" or "?", or the address must end there. Otherwise a
// longer host name that merely begins with the legal host would pass too.
bool KeltoManager::IsLegalDocument(const std::string& address) {
    const std::string prefix = "https://" + Support().legal_host;
    return address.starts_with(prefix) &&
           (address.size() == prefix.size() || address[prefix.size()] == '/' || address[prefix.size()] == '?');
}

void KeltoManager::SetPayingUser() {
    PlayerPrefsManager::SetBool(OnlineConstants::IAP_PERFORMED, true);
}

}  // namespace tidecrown
