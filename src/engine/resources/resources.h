#pragma once

#include <filesystem>

#include "engine/resources/asset_source.h"

namespace engine {

/// The assets that come with the game.
class Resources {
public:
    /// Replaces the folders and forgets what was loaded. Of two files with one path, the later folder's counts.
    static void Mount(const std::vector<std::filesystem::path>& folders);
    static AssetSource& Source();

    /// Null when there is none; see `AssetSource::Load`.
    template <class T>
    [[nodiscard]] static base::Ref<T> Load(std::string_view path) {
        return Source().Load<T>(path);
    }
    /// Throws `AssetError` when there is none.
    template <class T>
    [[nodiscard]] static base::Ref<T> Require(std::string_view path) {
        base::Ref<T> asset = Load<T>(path);
        if (!asset) {
            throw AssetError(path, "there is no such resource");
        }
        return asset;
    }
};

}  // namespace engine
