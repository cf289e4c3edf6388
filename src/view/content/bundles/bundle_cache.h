#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "base/ref.h"

namespace engine {
class Bundle;
}

namespace tidecrown::AssetBundles {

/// The downloaded bundles on disk: one version of each, named by its hash, which is the MD5 of its
/// bytes. A cache that cannot be read or written only costs another download.
class BundleCache {
public:
    [[nodiscard]] static bool IsVersionCached(std::string_view name, std::string_view hash);
    /// Starts reading and checking every cached version on a worker, so that opening one waits at most for the rest
    /// of its check. Each check serves the next opening of its file.
    static void CheckAhead();
    /// Null when that version is absent or damaged.
    [[nodiscard]] static base::Ref<engine::Bundle> Open(std::string_view name, std::string_view hash);
    /// Replaces the bundle's older versions. Gives the file written, if it could be.
    static std::optional<std::filesystem::path> Store(std::string_view name, std::string_view hash,
                                                      std::string_view bytes);
    static void Remove(std::string_view name, std::string_view hash);
    /// Forgets every downloaded bundle, so that each is downloaded again.
    static void Clear();
};

}  // namespace tidecrown::AssetBundles
