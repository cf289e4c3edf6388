#include "view/content/bundles/bundle_cache.h"

#include "base/encoding.h"
#include "base/files.h"
#include "engine/resources/bundle.h"
#include "platform/folders.h"
#include "view/content/bundles/bundle_log.h"

namespace tidecrown::AssetBundles {
namespace {

/// None for a name or a hash that cannot be cached.
std::optional<std::filesystem::path> FileOf(std::string_view name, std::string_view hash) {
    const std::string folder = base::PercentEncode(name);
    if (!base::IsPlainFileName(folder) || folder == "." || !base::IsPlainFileName(hash)) {
        return std::nullopt;
    }
    return platform::Folders::Cache() / "bundles" / folder / hash;
}

}  // namespace

bool BundleCache::IsVersionCached(std::string_view name, std::string_view hash) {
    const std::optional<std::filesystem::path> file = FileOf(name, hash);
    std::error_code ignored;
    return file && std::filesystem::is_regular_file(*file, ignored);
}

base::Ref<engine::Bundle> BundleCache::Open(std::string_view name, std::string_view hash) {
    const std::optional<std::filesystem::path> file = FileOf(name, hash);
    if (const std::optional<std::string> bytes = file ? base::TryReadFile(*file) : std::nullopt;
        !bytes || base::Md5Hex(*bytes) != hash) {
        return nullptr;
    }
    try {
        return engine::Bundle::FromFile(*file);
    } catch (const engine::AssetError& error) {
        StringExtensions::Log(error.what());
        return nullptr;
    }
}

std::optional<std::filesystem::path> BundleCache::Store(std::string_view name, std::string_view hash,
                                                        std::string_view bytes) {
    const std::optional<std::filesystem::path> file = FileOf(name, hash);
    if (!file) {
        return std::nullopt;
    }
    try {
        std::error_code ignored;
        std::filesystem::remove_all(file->parent_path(), ignored);
        base::WriteFile(*file, bytes);
        return file;
    } catch (const base::FileError& error) {
        StringExtensions::Log(error.what());
        return std::nullopt;
    }
}

void BundleCache::Remove(std::string_view name, std::string_view hash) {
    if (const std::optional<std::filesystem::path> file = FileOf(name, hash)) {
        std::error_code ignored;
        std::filesystem::remove(*file, ignored);
    }
}

void BundleCache::Clear() {
    std::error_code ignored;
    std::filesystem::remove_all(platform::Folders::Cache() / "bundles", ignored);
}

}  // namespace tidecrown::AssetBundles
