/*
 * Warms the shaders of each listed material, and reads the configuration asset that holds such
 * lists.
 */
#include "view/content/game_configuration.h"

#include "engine/loop/loop.h"
#include "engine/render/material.h"
#include "engine/resources/resources.h"
#include "view/content/data_asset.h"

namespace tidecrown {

void ShaderVariantCollection::WarmUp() const {
    for (const std::string& path : materials) {
        // Require throws for the first path that does not load, so the materials listed after it
        // are not warmed.
        engine::Loop::Current().WarmUp(*engine::Resources::Require<engine::Material>(path));
    }
}

base::Ref<GameConfiguration> GameConfiguration::Read(engine::AssetSource& source, const std::string& path) {
    return ReadDataAsset<GameConfiguration>(source, path);
}

}  // namespace tidecrown
