/*
 * Looks an asset up in one place, or in a queue of places that are tried in order. The queue owns
 * one algorithm for each configured source and takes the first answer, so the order in the
 * settings decides which source wins. The bundle source finds nothing until the required bundles
 * are complete, and the resources source answers direct lookups but takes no requests. The
 * settings that give the order are themselves loaded through an algorithm, which the caller has to
 * supply.
 */
#include "view/content/loading_algorithms.h"

#include <algorithm>

#include "engine/resources/resources.h"
#include "view/content/bundles/bundles.h"
#include "view/content/data_asset.h"

namespace tidecrown {
namespace {

/// Null until the required bundles are there.
AssetBundles::Bundles* CompletedBundles() {
    AssetBundles::Bundles& bundles = AssetBundles::Bundles::Instance();
    return bundles.IsCompleted() ? &bundles : nullptr;
}

}  // namespace

base::Ref<base::Object> LoadAssetFromBundleAlgorithm::TryGetAsset(std::string_view path, AssetType type) const {
    const AssetBundles::Bundles* bundles = CompletedBundles();
    return bundles ? bundles->GetAsset(path, type) : nullptr;
}

bool LoadAssetFromBundleAlgorithm::TryGetAssetAsync(const base::Ref<AbstractAssetRequest>& request) const {
    AssetBundles::Bundles* bundles = CompletedBundles();
    if (bundles) {
        // Once the bundles are complete, a request counts as taken on whatever its path, so a
        // queue does not ask the sources that come after this one.
        bundles->GetAssetAsync(request);
    }
    return bundles != nullptr;
}

bool LoadAssetFromBundleAlgorithm::IsOnDemand(std::string_view path) const {
    const AssetBundles::Bundles* bundles = CompletedBundles();
    return bundles && bundles->IsOnDemand(path);
}

base::Ref<base::Object> LoadAssetFromResourcesAlgorithm::TryGetAsset(std::string_view path, AssetType type) const {
    constexpr std::string_view FOLDER = "Resources/";
    // The last match counts: "Assets/Resources/Icons/a.png" leaves "Icons/a.png", and cutting at
    // the last dot gives "Icons/a". A name without a dot is kept whole, because substr then runs
    // to the end.
    const size_t folder = path.rfind(FOLDER);
    if (folder == std::string_view::npos) {
        return nullptr;
    }
    const std::string_view file = path.substr(folder + FOLDER.size());
    return type.load(engine::Resources::Source(), file.substr(0, file.rfind('.')));
}

LoadingAlgorithmsQueue::LoadingAlgorithmsQueue(std::span<const AssetSources> sources) {
    for (const AssetSources source : sources) {
        _items.push_back(CreateAlgorithm(source));
    }
}

LoadingAlgorithmsQueue::LoadingAlgorithmsQueue(const ResourcesUtilsSettingsItem& item)
    : LoadingAlgorithmsQueue(item.PrioritizedSources) {}

std::unique_ptr<ILoadAssetAlgorithm> LoadingAlgorithmsQueue::CreateAlgorithm(AssetSources source) {
    switch (source) {
        case AssetSources::AssetBundles:
            return std::make_unique<LoadAssetFromBundleAlgorithm>();
        case AssetSources::Resources:
            return std::make_unique<LoadAssetFromResourcesAlgorithm>();
        case AssetSources::AssetDatabase:
            return std::make_unique<LoadAssetFromAssetDatabaseAlgorithm>();
    }
    // A number outside the enum, such as 0, matches no case and ends here.
    throw std::invalid_argument("source value can not be " + base::EnumName(source));
}

base::Ref<base::Object> LoadingAlgorithmsQueue::TryGetAsset(std::string_view path, AssetType type) const {
    for (const auto& item : _items) {
        if (base::Ref<base::Object> asset = item->TryGetAsset(path, type)) {
            return asset;
        }
    }
    return nullptr;
}

bool LoadingAlgorithmsQueue::TryGetAssetAsync(const base::Ref<AbstractAssetRequest>& request) const {
    // any_of stops at the first source that takes the request on, so no second source is handed
    // the same request.
    return std::ranges::any_of(_items, [&](const auto& item) { return item->TryGetAssetAsync(request); });
}

bool LoadingAlgorithmsQueue::IsOnDemand(std::string_view path) const {
    return std::ranges::any_of(_items, [&](const auto& item) { return item->IsOnDemand(path); });
}

base::Ref<ResourcesUtilsSettings> ResourcesUtilsSettings::Read(engine::AssetSource& source, const std::string& path) {
    base::Ref<ResourcesUtilsSettings> settings = ReadDataAsset<ResourcesUtilsSettings>(source, path);
    if (settings) {
        // The JSON gives only the path of the routing table. Its text is fetched here, while the
        // asset source is at hand, and a missing table leaves it empty, which
        // LoadingRouter::TryInit answers with false.
        const base::Ref<engine::TextAsset> routes = source.Load<engine::TextAsset>(settings->_routes);
        settings->_routesSource = routes ? routes->Text() : "";
    }
    return settings;
}

base::Ref<ResourcesUtilsSettings> ResourcesUtilsSettings::TryCreate(const ILoadAssetAlgorithm& algorithm) {
    return algorithm.TryGetAsset(FILE_PATH, AssetType::Of<ResourcesUtilsSettings>()).As<ResourcesUtilsSettings>();
}

}  // namespace tidecrown
