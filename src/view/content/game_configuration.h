#pragma once

#include <string>
#include <vector>

#include "base/json.h"
#include "engine/resources/asset_source.h"

namespace tidecrown {

/// Materials whose shaders are compiled together, in one frame of the loading screen.
struct ShaderVariantCollection {
    /// Throws `engine::AssetError` for a material that is missing or malformed.
    void WarmUp() const;

    std::vector<std::string> materials;
};
JSON_FIELDS(ShaderVariantCollection, materials);

/// The built-in asset that says what start-up warms, so that the first frame of a scene does not stall.
class GameConfiguration final : public engine::Asset {
public:
    static constexpr std::string_view RESOURCE_NAME = "GameConfiguration";

    static base::Ref<GameConfiguration> Read(engine::AssetSource& source, const std::string& path);

    std::vector<ShaderVariantCollection> safeShaderVariants;
    std::vector<ShaderVariantCollection> instancingShaderVariants;
};
JSON_FIELDS(GameConfiguration, safeShaderVariants, instancingShaderVariants);

}  // namespace tidecrown
