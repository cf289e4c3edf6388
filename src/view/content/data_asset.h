#pragma once

#include "base/json.h"
#include "engine/resources/asset_source.h"

namespace tidecrown {

/// Reads an ".asset" file, which is the JSON record of a `T`. Null when there is none.
template <class T>
[[nodiscard]] base::Ref<T> ReadDataAsset(engine::AssetSource& source, const std::string& path) {
    const std::optional<engine::AssetSource::File> file = source.Open(path, {".asset"});
    if (!file) {
        return nullptr;
    }
    base::Ref<T> asset = base::Make<T>();
    engine::AssetSource::ReadJson(*file, [&](base::json::Node json) { base::json::Read(json, *asset); });
    return asset;
}

}  // namespace tidecrown
