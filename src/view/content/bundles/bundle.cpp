/*
 * Finds assets in an opened bundle by the stored name derived from their project path, and vets
 * the manifest's bundle names.
 */
#include "view/content/bundles/bundle.h"

#include <algorithm>

#include "base/files.h"
#include "engine/resources/bundle.h"
#include "view/content/bundles/bundle_content.h"

namespace tidecrown::AssetBundles {

Bundle::Bundle(std::string name, base::Ref<engine::Bundle> bundle)
    : _name(std::move(name)), _bundle(std::move(bundle)) {}

base::Ref<base::Object> Bundle::TryGetAsset(std::string_view assetPath, AssetType type) const {
    // The stored name contains a hash of the whole path, so files of the same name in different
    // folders stay apart.
    const std::string storedName = BundleContentHelper::GetFileNameWithoutExtension(assetPath);
    return _bundle->Contains(storedName) ? type.load(*_bundle, storedName) : nullptr;
}

bool BundleManifest::IsSafeName(std::string_view name) {
    return !name.empty() && base::ResolveInside("bundles", name);
}

void BundleManifest::OnJsonRead() const {
    for (const Entry& entry : bundles) {
        // An entry counts itself, so only a count above 1 is a repeat. HashOf takes the first
        // match and would hide the second entry's hash.
        if (!IsSafeName(entry.name) || std::ranges::count(bundles, entry.name, &Entry::name) > 1) {
            throw std::runtime_error("the manifest cannot list a bundle \"" + entry.name + "\"");
        }
    }
}

std::string BundleManifest::HashOf(std::string_view name) const {
    const auto found = std::ranges::find(bundles, name, &Entry::name);
    return found == bundles.end() ? "" : found->hash;
}

}  // namespace tidecrown::AssetBundles
