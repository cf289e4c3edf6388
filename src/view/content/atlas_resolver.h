#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/json.h"
#include "engine/resources/asset_source.h"

namespace tidecrown {

struct SpriteInAtlas {
    std::string SpritePath;  // begins with "UI/Sprites/"
    std::string AtlasPath;   // under the resources, without "_ref.asset"
};
JSON_FIELDS(SpriteInAtlas, SpritePath, AtlasPath);

/// Says which atlas holds a sprite. The full one comes in a bundle; the built-in fallback knows only
/// the built-in atlases. The art step writes both.
class AtlasResolver final : public engine::Asset {
public:
    using LoadingAlgorithm = std::function<base::Ref<AtlasResolver>(const std::string& assetPath)>;

    static constexpr std::string_view SETTINGS_FILE_NAME_NO_EXTENSION = "AtlasResolver";

    static base::Ref<AtlasResolver> Read(engine::AssetSource& source, const std::string& path);
    /// The full one or else the fallback; throws without either.
    [[nodiscard]] static base::Ref<AtlasResolver> Create(const LoadingAlgorithm& load);
    [[nodiscard]] static base::Ref<AtlasResolver> TryCreateNotDefault(const LoadingAlgorithm& load);

    [[nodiscard]] bool Contains(const std::string& spritePath) const { return (*this)[spritePath].has_value(); }
    /// The atlas path of the first record for the sprite.
    [[nodiscard]] std::optional<std::string> operator[](const std::string& spritePath) const;
    void Add(std::string spritePath, std::string atlasPath);
    void Clear();

    bool IsDefault = false;

private:
    JSON_PRIVATE_FIELDS(AtlasResolver);

    std::vector<SpriteInAtlas> _data;
    mutable std::unordered_map<std::string, std::string> _atlasesBySprites;
};
JSON_FIELDS(AtlasResolver, _data);

/// The packed sprites of one folder. The file lists their paths; `NamePrefix` is the folder.
class AtlasRef final : public engine::Asset {
public:
    static base::Ref<AtlasRef> Read(engine::AssetSource& source, const std::string& path);

    /// Fills `RefsByName`. A missing sprite is logged as an error; a name used twice throws.
    AtlasRef& Init();

    std::vector<base::Ref<engine::Sprite>> Refs;
    std::string NamePrefix;
    std::unordered_map<std::string, base::Ref<engine::Sprite>> RefsByName;  // in lower case, as resources are

private:
    JSON_PRIVATE_FIELDS(AtlasRef);

    std::vector<std::string> _spritePaths;
};
JSON_FIELDS(AtlasRef, (_spritePaths, "Refs"), NamePrefix);

}  // namespace tidecrown
