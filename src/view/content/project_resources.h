#pragma once

#include "view/content/asset_request.h"

namespace tidecrown {

class ILoadAssetAlgorithm;
class LoadingRouter;

/// Finds an asset by its project path ("Assets/Resources/...", with its extension): through the
/// routing table, then in the bundles and the built-in resources, in the platform's order.
/// A path with a ".." step finds nothing.
class ProjectResources {
public:
    /// Null when no loaded source has it.
    template <class T>
    [[nodiscard]] static base::Ref<T> GetAsset(const std::string& path) {
        return GetAsset(path, AssetType::Of<T>()).template As<T>();
    }
    [[nodiscard]] static base::Ref<base::Object> GetAsset(const std::string& path, AssetType type);

    /// True when the request has been answered or will be.
    static bool GetAssetAsync(const base::Ref<AbstractAssetRequest>& request);
    /// Whether a bundle that can be fetched is listed as holding the asset.
    [[nodiscard]] static bool IsOnDemand(const std::string& path);

    [[nodiscard]] static const LoadingRouter& Router();
    [[nodiscard]] static const ILoadAssetAlgorithm& Algorithm();
};

}  // namespace tidecrown
