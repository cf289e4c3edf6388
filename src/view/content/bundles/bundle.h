#pragma once

#include <string>
#include <vector>

#include "base/json.h"
#include "view/content/asset_request.h"

namespace engine {
class Bundle;
}

namespace tidecrown::AssetBundles {

/// An opened bundle, asked by project path.
class Bundle final : public base::Object {
public:
    Bundle(std::string name, base::Ref<engine::Bundle> bundle);

    [[nodiscard]] const std::string& Name() const { return _name; }

    /// Null when the bundle lacks it.
    [[nodiscard]] base::Ref<base::Object> TryGetAsset(std::string_view assetPath, AssetType type) const;
    template <class T>
    [[nodiscard]] base::Ref<T> TryGetAsset(std::string_view assetPath) const {
        return TryGetAsset(assetPath, AssetType::Of<T>()).template As<T>();
    }

private:
    std::string _name;
    base::Ref<engine::Bundle> _bundle;
};

/// The bundles of one platform and the hash of each, in the order in which they are loaded.
struct BundleManifest final : base::Object {
    struct Entry {
        std::string name;
        std::string hash;
    };

    /// False for a name that could leave the platform's folder.
    [[nodiscard]] static bool IsSafeName(std::string_view name);

    /// Throws for a name that is not safe, or listed twice.
    void OnJsonRead() const;
    /// Empty for a bundle that is not listed.
    [[nodiscard]] std::string HashOf(std::string_view name) const;

    std::vector<Entry> bundles;
};
JSON_FIELDS(BundleManifest::Entry, name, hash);
JSON_FIELDS(BundleManifest, bundles);

}  // namespace tidecrown::AssetBundles
