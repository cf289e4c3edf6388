/*
 * Finds the atlas that holds a sprite, and indexes an atlas's sprites by name. The resolver comes
 * through a loading function that the caller supplies, tried with the plain path and then with the
 * default one. An atlas is used in two steps: Read loads its sprites, and Init must follow before
 * they can be found by name.
 */
#include "view/content/atlas_resolver.h"

#include "base/log.h"
#include "base/text.h"
#include "engine/render/sprite.h"
#include "view/content/data_asset.h"

namespace tidecrown {
namespace {

std::string ResolverPath(std::string_view variant) {
    // An empty variant gives "Assets/Resources/AtlasResolver.asset", and "Default" gives
    // "Assets/Resources/AtlasResolverDefault.asset".
    return fmt::format("Assets/Resources/{}{}.asset", AtlasResolver::SETTINGS_FILE_NAME_NO_EXTENSION, variant);
}

}  // namespace

base::Ref<AtlasResolver> AtlasResolver::Read(engine::AssetSource& source, const std::string& path) {
    return ReadDataAsset<AtlasResolver>(source, path);
}

base::Ref<AtlasResolver> AtlasResolver::Create(const LoadingAlgorithm& load) {
    if (base::Ref<AtlasResolver> resolver = TryCreateNotDefault(load)) {
        return resolver;
    }
    const std::string path = ResolverPath("Default");
    base::Ref<AtlasResolver> fallback = load(path);
    if (!fallback) {
        throw std::logic_error(path + " not found");
    }
    fallback->IsDefault = true;
    return fallback;
}

base::Ref<AtlasResolver> AtlasResolver::TryCreateNotDefault(const LoadingAlgorithm& load) {
    return load(ResolverPath(""));
}

std::optional<std::string> AtlasResolver::operator[](const std::string& spritePath) const {
    if (const auto cached = _atlasesBySprites.find(spritePath); cached != _atlasesBySprites.end()) {
        return cached->second;
    }
    const auto record = std::ranges::find(_data, spritePath, &SpriteInAtlas::SpritePath);
    // A miss is not cached, so a record added later is still found.
    if (record == _data.end()) {
        return std::nullopt;
    }
    return _atlasesBySprites[spritePath] = record->AtlasPath;
}

void AtlasResolver::Add(std::string spritePath, std::string atlasPath) {
    _data.push_back({std::move(spritePath), std::move(atlasPath)});
}

void AtlasResolver::Clear() {
    _data.clear();
    _atlasesBySprites.clear();
}

base::Ref<AtlasRef> AtlasRef::Read(engine::AssetSource& source, const std::string& path) {
    base::Ref<AtlasRef> atlas = ReadDataAsset<AtlasRef>(source, path);
    if (atlas) {
        // The path list is emptied as it is used. A sprite that loads as null keeps its place in
        // Refs, for Init to report.
        for (const std::string& spritePath : std::exchange(atlas->_spritePaths, {})) {
            atlas->Refs.push_back(source.Load<engine::Sprite>(spritePath));
        }
    }
    return atlas;
}

AtlasRef& AtlasRef::Init() {
    // Starting empty lets Init run again without taking its own earlier entries for duplicates.
    RefsByName.clear();
    for (const base::Ref<engine::Sprite>& sprite : Refs) {
        if (!sprite) {
            base::Log::Error("Missing reference in an atlas. Atlas name is " + Name());
        } else if (!RefsByName.emplace(base::ToLower(NamePrefix + sprite->Name()), sprite).second) {
            throw std::invalid_argument(fmt::format("The atlas {} has two sprites {}", Name(), sprite->Name()));
        }
    }
    return *this;
}

}  // namespace tidecrown
