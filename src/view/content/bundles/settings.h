#pragma once

#include <string>
#include <vector>

#include "base/json.h"
#include "engine/resources/asset_source.h"
#include "view/content/bundles/runtime_platform.h"

namespace tidecrown::AssetBundles {

/// The platforms that a settings item may be made for.
class SettingsHelper {
public:
    static constexpr RuntimePlatform UNDEFINED_RUNTIME_PLATFORM = RuntimePlatform::Undefined;

    [[nodiscard]] static bool IsPlatformSupported(RuntimePlatform platform);

    /// Throws `std::invalid_argument` for any other platform.
    template <class Function>
    static auto DoIfPlatformSupported(RuntimePlatform platform, Function function) {
        if (!IsPlatformSupported(platform)) {
            throw std::invalid_argument("RuntimePlatform." + base::EnumName(platform) + " is not supported");
        }
        return function(platform);
    }
};

/// One platform's content. Its name is that of its folder on the server and of its bundle manifest.
class SettingsItem {
public:
    static constexpr std::string_view DEFAULT_NAME = "Default";

    [[nodiscard]] static bool IsDefaultName(const SettingsItem& item) { return item._name == DEFAULT_NAME; }

    [[nodiscard]] RuntimePlatform Platform() const { return _platform; }
    void SetPlatform(RuntimePlatform platform);
    [[nodiscard]] const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    [[nodiscard]] std::string LocalPath() const { return _name + "/"; }
    [[nodiscard]] AssetBundles::BrackwellPortal BrackwellPortal() const;

private:
    JSON_PRIVATE_FIELDS(SettingsItem);

    RuntimePlatform _platform = SettingsHelper::UNDEFINED_RUNTIME_PLATFORM;
    std::string _name{DEFAULT_NAME};
};
JSON_FIELDS(SettingsItem, _platform, _name);

struct BundlesEnvironment {
    std::string BrackwellVersion;
    std::string BrackwellPackageRelUrl;
};
JSON_FIELDS(BundlesEnvironment, BrackwellVersion, BrackwellPackageRelUrl);

/// The content environments, and the addresses of the two commands. Production is always the one used.
class BrackwellSettings {
public:
    [[nodiscard]] const BundlesEnvironment& Environment() const { return _production; }
    [[nodiscard]] const std::string& BrackwellPackageRelUrl() const { return _production.BrackwellPackageRelUrl; }

    [[nodiscard]] std::string BuildEnvironmentUrl(const SettingsItem& item) const;
    [[nodiscard]] static std::string BuildDlcVersionUrl(std::string_view dlcCheckUrl, const SettingsItem& item);

private:
    JSON_PRIVATE_FIELDS(BrackwellSettings);

    bool _productionMode = false;
    BundlesEnvironment _development;
    BundlesEnvironment _production;
};
JSON_FIELDS(BrackwellSettings, _productionMode, _development, _production);

/// How bundles are delivered: a built-in asset, whose service address, product number and switch
/// are those of the settings file.
class Settings final : public engine::Asset {
public:
    static constexpr std::string_view SETTINGS_FILE_NAME_NO_EXTENSION = "AssetBundlesSettings";

    /// Throws `engine::AssetError` while the asset is missing.
    static Settings& Instance();
    static base::Ref<Settings> Read(engine::AssetSource& source, const std::string& path);

    [[nodiscard]] bool Enabled() const { return _enabled; }
    [[nodiscard]] const std::vector<SettingsItem>& Data() const { return Platforms; }
    [[nodiscard]] const BrackwellSettings& Brackwell() const { return _brackwellSettings; }
    [[nodiscard]] int BrackwellProductId() const { return _brackwellProductId; }
    void SetBrackwellProductId(int id) { _brackwellProductId = id; }
    [[nodiscard]] const std::string& BrackwellServiceUrl() const { return _brackwellServiceUrl; }
    void SetBrackwellServiceUrl(std::string url) { _brackwellServiceUrl = std::move(url); }

    /// A pinned version is kept, but the service always decides.
    [[nodiscard]] const std::string& TargetDlcVersion() const { return _targetDlcVersion; }
    [[nodiscard]] static bool HasTargetDlcVersion() { return false; }

    std::vector<SettingsItem> Platforms;

private:
    JSON_PRIVATE_FIELDS(Settings);

    std::string _brackwellServiceUrl;
    int _brackwellProductId = 0;
    BrackwellSettings _brackwellSettings;
    bool _enabled = false;
    std::string _targetDlcVersion;
};
JSON_FIELDS(Settings, _brackwellServiceUrl, _brackwellProductId, _brackwellSettings, Platforms, _enabled,
            _targetDlcVersion);

}  // namespace tidecrown::AssetBundles
