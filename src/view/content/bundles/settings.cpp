/*
 * Loads the one shared Settings asset and builds the service URLs from it. Read merges two
 * sources, the asset's JSON and the content section of the game settings, and the URL builders
 * then combine the shared product id with the portal of a given SettingsItem.
 */
#include "view/content/bundles/settings.h"

#include <fmt/core.h>

#include "base/encoding.h"
#include "base/globals.h"
#include "engine/resources/resources.h"
#include "model/game/game_settings.h"
#include "view/content/data_asset.h"

namespace tidecrown::AssetBundles {
namespace {

struct LoadedSettings {
    base::Ref<Settings> settings = engine::Resources::Require<Settings>(Settings::SETTINGS_FILE_NAME_NO_EXTENSION);
};

std::string BuildUrl(std::string_view address, const SettingsItem& item, std::string_view versionKey,
                     std::string_view version) {
    // With product 7, Android and version 1.2.3 this gives
    // address?product=7&portal=Google&version=1.2.3&gzip=off. The address must have no query of
    // its own, as the question mark is added here. Only the version is escaped.
    return fmt::format("{}?product={}&portal={}&{}={}&gzip=off", address, Settings::Instance().BrackwellProductId(),
                       BrackwellPortalExtensions::ToUrlPart(item.BrackwellPortal()), versionKey,
                       base::PercentEncode(version));
}

}  // namespace

bool SettingsHelper::IsPlatformSupported(RuntimePlatform platform) {
    using enum RuntimePlatform;
    // Narrower than the portal mapping: WindowsStoreX86, for one, has a portal but is refused
    // here.
    return platform == Android || platform == IPhonePlayer || platform == WindowsEditor || platform == WindowsStoreArm;
}

void SettingsItem::SetPlatform(RuntimePlatform platform) {
    // The check throws before the assignment, so a refused platform leaves the old one in place.
    _platform = SettingsHelper::DoIfPlatformSupported(platform, [](RuntimePlatform supported) { return supported; });
}

BrackwellPortal SettingsItem::BrackwellPortal() const {
    // Throws for an item whose platform is still Undefined.
    return RuntimePlatformExtensions::ToBrackwellPortal(_platform);
}

std::string BrackwellSettings::BuildEnvironmentUrl(const SettingsItem& item) const {
    return BuildUrl(Settings::Instance().BrackwellServiceUrl(), item, "version", _production.BrackwellVersion);
}

std::string BrackwellSettings::BuildDlcVersionUrl(std::string_view dlcCheckUrl, const SettingsItem& item) {
    return BuildUrl(dlcCheckUrl, item, "game_version", TIDECROWN_VERSION);
}

Settings& Settings::Instance() {
    return *base::Global<LoadedSettings>().settings;
}

base::Ref<Settings> Settings::Read(engine::AssetSource& source, const std::string& path) {
    base::Ref<Settings> settings = ReadDataAsset<Settings>(source, path);
    // The deployment's values replace whatever the asset's JSON held for these three fields. A
    // missing asset stays null and is passed on to the caller.
    if (settings) {
        const ContentSettings& deployment = GameSettings::Current().content;
        settings->_enabled = deployment.enabled;
        settings->SetBrackwellServiceUrl(deployment.service_url);
        settings->SetBrackwellProductId(deployment.product_id);
    }
    return settings;
}

}  // namespace tidecrown::AssetBundles
