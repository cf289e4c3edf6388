/*
 * Keeps each downloaded bundle in a folder of its own, in a file named by its hash, and opens it
 * only when the MD5 of its bytes equals that hash. CheckAhead computes the digests of the whole
 * cache on a worker, and Open uses one if it still fits the file, or else hashes the file itself.
 * Store and Remove mark the paths they touch, so that an older digest no longer counts.
 */
#include "view/content/bundles/bundle_cache.h"

#include <future>
#include <map>
#include <set>

#include "base/encoding.h"
#include "base/files.h"
#include "base/globals.h"
#include "engine/resources/bundle.h"
#include "platform/folders.h"
#include "view/content/bundles/bundle_log.h"

namespace tidecrown::AssetBundles {
namespace {

/// None for a name or a hash that cannot be cached.
std::optional<std::filesystem::path> FileOf(std::string_view name, std::string_view hash) {
    const std::string folder = base::PercentEncode(name);
    // A folder of "." would be the bundles folder itself, and Store would then remove every other
    // bundle along with this one's old versions.
    if (!base::IsPlainFileName(folder) || folder == "." || !base::IsPlainFileName(hash)) {
        return std::nullopt;
    }
    return platform::Folders::Cache() / "bundles" / folder / hash;
}

/// The MD5 of each cached file, or none where it could not be read.
using Digests = std::map<std::filesystem::path, std::optional<std::string>>;

/// The checks begun ahead, and the files written or removed since they began, which they no longer describe.
struct CheckedAhead {
    std::optional<std::future<Digests>> checking;
    std::optional<Digests> digests;
    std::set<std::filesystem::path> changed;
};

Digests DigestsOf(const std::filesystem::path& bundles) {
    Digests digests;
    std::error_code absent;
    // A missing folder sets the error code and gives an empty loop, so a first run ends with no
    // digests.
    for (const auto& folder : std::filesystem::directory_iterator(bundles, absent)) {
        for (const auto& file : std::filesystem::directory_iterator(folder.path(), absent)) {
            const std::optional<std::string> bytes = base::TryReadFile(file.path());
            digests[file.path()] = bytes ? std::optional(base::Md5Hex(*bytes)) : std::nullopt;
        }
    }
    return digests;
}

/// The digest that the check ahead found for `file`, once it is done; none when it did not check that file as it
/// is now.
std::optional<std::optional<std::string>> TakeDigestAhead(const std::filesystem::path& file) {
    CheckedAhead& ahead = base::Global<CheckedAhead>();
    if (ahead.checking) {
        // Waits for the whole batch, not just for this file. A future gives its result once, so
        // the digests are kept for later openings.
        ahead.digests = ahead.checking->get();
        ahead.checking.reset();
    }
    if (!ahead.digests || ahead.changed.contains(file)) {
        return std::nullopt;
    }
    const auto found = ahead.digests->find(file);
    if (found == ahead.digests->end()) {
        return std::nullopt;
    }
    // Each digest is used once, so a second opening checks the bytes on disk again.
    std::optional<std::string> digest = std::move(found->second);
    ahead.digests->erase(found);
    return digest;
}

void ForgetCheckAhead(const std::filesystem::path& file) {
    base::Global<CheckedAhead>().changed.insert(file);
}

}  // namespace

bool BundleCache::IsVersionCached(std::string_view name, std::string_view hash) {
    const std::optional<std::filesystem::path> file = FileOf(name, hash);
    std::error_code ignored;
    return file && std::filesystem::is_regular_file(*file, ignored);
}

void BundleCache::CheckAhead() {
    CheckedAhead& ahead = base::Global<CheckedAhead>();
    // The digests stay set after they are fetched, even once used up, so a further call starts
    // nothing until Clear.
    if (!ahead.checking && !ahead.digests) {
        ahead.checking = std::async(std::launch::async, DigestsOf, platform::Folders::Cache() / "bundles");
    }
}

base::Ref<engine::Bundle> BundleCache::Open(std::string_view name, std::string_view hash) {
    const std::optional<std::filesystem::path> file = FileOf(name, hash);
    if (!file) {
        return nullptr;
    }
    // The outer optional is empty when no usable check exists, the inner one when the file could
    // not be read. An empty inner one differs from any hash, so an unreadable file ends in null
    // below.
    std::optional<std::optional<std::string>> digest = TakeDigestAhead(*file);
    if (!digest) {
        const std::optional<std::string> bytes = base::TryReadFile(*file);
        digest = bytes ? std::optional(base::Md5Hex(*bytes)) : std::nullopt;
    }
    if (*digest != hash) {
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
        // The worker may be reading this path meanwhile, or may have recorded it as it was before
        // the write.
        ForgetCheckAhead(*file);
        base::WriteFile(*file, bytes);
        return file;
    } catch (const base::FileError& error) {
        StringExtensions::Log(error.what());
        return std::nullopt;
    }
}

void BundleCache::Remove(std::string_view name, std::string_view hash) {
    if (const std::optional<std::filesystem::path> file = FileOf(name, hash)) {
        ForgetCheckAhead(*file);
        std::error_code ignored;
        std::filesystem::remove(*file, ignored);
    }
}

void BundleCache::Clear() {
    // Dropping a future from std::async waits for its worker, so the files go only after it has
    // stopped reading them.
    base::Global<CheckedAhead>() = {};
    std::error_code ignored;
    std::filesystem::remove_all(platform::Folders::Cache() / "bundles", ignored);
}

}  // namespace tidecrown::AssetBundles
