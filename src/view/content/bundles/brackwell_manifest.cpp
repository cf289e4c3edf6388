/*
 * Finds entries by name and adds up byte sizes over the tree of published content, and wraps the
 * service's bare array in an object that can be decoded.
 */
#include "view/content/bundles/brackwell_manifest.h"

#include <algorithm>

#include <fmt/core.h>

namespace tidecrown::AssetBundles {
namespace {

// The pointer leads into the given vector, so it lasts only as long as the manifest that owns it.
const BrackwellManifestNode* FindByName(const std::vector<BrackwellManifestNode>& nodes, std::string_view name) {
    const auto found = std::ranges::find(nodes, name, &BrackwellManifestNode::Name);
    return found == nodes.end() ? nullptr : &*found;
}

std::int64_t TotalSize(const std::vector<BrackwellManifestNode>& nodes) {
    std::int64_t total = 0;
    for (const BrackwellManifestNode& node : nodes) {
        total += node.GetSize();
    }
    return total;
}

}  // namespace

const BrackwellManifestNode* BrackwellManifestNode::GetChild(std::string_view name) const {
    return FindByName(content, name);
}

std::int64_t BrackwellManifestNode::GetSize() const {
    if (IsFile()) {
        return filesize;
    }
    // Summed on the first call and then kept, so entries added later would not count. An empty
    // folder keeps 0, which differs from the unset -1.
    if (_cachedSize == UNDEFINED_SIZE) {
        _cachedSize = TotalSize(content);
    }
    return _cachedSize;
}

std::string BrackwellManifest::PrepareJsonTextForDeserialization(std::string_view body) {
    return fmt::format("{}{}{}", RIGHT_JSON_FORMAT_PREFIX, body, RIGHT_JSON_FORMAT_SUFFIX);
}

const BrackwellManifestNode* BrackwellManifest::GetRoot(std::string_view name) const {
    return FindByName(_roots, name);
}

std::int64_t BrackwellManifest::GetSize() const {
    return TotalSize(_roots);
}

}  // namespace tidecrown::AssetBundles
