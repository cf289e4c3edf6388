#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/json.h"
#include "view/content/asset_request.h"
#include "view/content/bundles/runtime_platform.h"

namespace tidecrown {

NAMED_ENUM(AssetSources, AssetBundles = 1, Resources = 2, AssetDatabase = 3);

/// One place that assets come from. The defaults deliver nothing.
class ILoadAssetAlgorithm {
public:
    virtual ~ILoadAssetAlgorithm() = default;

    [[nodiscard]] virtual base::Ref<base::Object> TryGetAsset(std::string_view /*path*/, AssetType /*type*/) const {
        return nullptr;
    }
    /// True when the request is taken on: it is then answered, now or later.
    [[nodiscard]] virtual bool TryGetAssetAsync(const base::Ref<AbstractAssetRequest>& /*request*/) const {
        return false;
    }
    /// Whether a request would fetch the asset.
    [[nodiscard]] virtual bool IsOnDemand(std::string_view /*path*/) const { return false; }
};

/// The downloaded bundles, once start-up has loaded the required ones.
class LoadAssetFromBundleAlgorithm final : public ILoadAssetAlgorithm {
public:
    [[nodiscard]] base::Ref<base::Object> TryGetAsset(std::string_view path, AssetType type) const override;
    [[nodiscard]] bool TryGetAssetAsync(const base::Ref<AbstractAssetRequest>& request) const override;
    [[nodiscard]] bool IsOnDemand(std::string_view path) const override;
};

/// The built-in resources, by what follows the last "Resources/" of the path, less its extension.
class LoadAssetFromResourcesAlgorithm final : public ILoadAssetAlgorithm {
public:
    [[nodiscard]] base::Ref<base::Object> TryGetAsset(std::string_view path, AssetType type) const override;
};

/// The source files of a workstation, which a client does not have.
class LoadAssetFromAssetDatabaseAlgorithm final : public ILoadAssetAlgorithm {};

/// The order of the sources on one platform.
struct ResourcesUtilsSettingsItem {
    static constexpr RuntimePlatform UNDEFINED_PLATFORM = RuntimePlatform::Undefined;

    std::string Name;
    RuntimePlatform Platform = UNDEFINED_PLATFORM;
    bool RequiresFinalBuildDefinition = false;  // a client uses no other entry
    std::vector<AssetSources> PrioritizedSources;
};
JSON_FIELDS(ResourcesUtilsSettingsItem, (Name, "_name"), (Platform, "_platform"),
            (RequiresFinalBuildDefinition, "_requiresFinalBuildDefinition"), (PrioritizedSources, "_prioritizedQueue"));

/// Several sources, of which the first that delivers counts.
class LoadingAlgorithmsQueue final : public ILoadAssetAlgorithm {
public:
    explicit LoadingAlgorithmsQueue(std::span<const AssetSources> sources = {});
    explicit LoadingAlgorithmsQueue(const ResourcesUtilsSettingsItem& item);

    /// Throws for a value that is no source.
    [[nodiscard]] static std::unique_ptr<ILoadAssetAlgorithm> CreateAlgorithm(AssetSources source);

    [[nodiscard]] base::Ref<base::Object> TryGetAsset(std::string_view path, AssetType type) const override;
    [[nodiscard]] bool TryGetAssetAsync(const base::Ref<AbstractAssetRequest>& request) const override;
    [[nodiscard]] bool IsOnDemand(std::string_view path) const override;

private:
    std::vector<std::unique_ptr<ILoadAssetAlgorithm>> _items;
};

/// The built-in asset that holds each platform's sources and the routing table.
class ResourcesUtilsSettings final : public engine::Asset {
public:
    static constexpr std::string_view FILE_PATH = "Assets/Resources/ResourcesUtilsSettings.asset";

    static base::Ref<ResourcesUtilsSettings> Read(engine::AssetSource& source, const std::string& path);
    [[nodiscard]] static base::Ref<ResourcesUtilsSettings> TryCreate(const ILoadAssetAlgorithm& algorithm);

    [[nodiscard]] const std::vector<ResourcesUtilsSettingsItem>& Items() const { return _items; }
    /// Empty without a routing table.
    [[nodiscard]] const std::string& RoutesSource() const { return _routesSource; }

private:
    JSON_PRIVATE_FIELDS(ResourcesUtilsSettings);

    std::vector<ResourcesUtilsSettingsItem> _items;
    std::string _routes;  // the path of a text asset
    std::string _routesSource;
};
JSON_FIELDS(ResourcesUtilsSettings, _items, _routes);

}  // namespace tidecrown
