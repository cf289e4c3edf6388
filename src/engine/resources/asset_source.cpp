/*
 * Turns paths into loaded assets and caches them by kind and path. A load that misses the cache
 * runs the reader of its kind, which opens files through the Open family; the first file opened is
 * noted in `_reading`, and the asset is cached under that file as well as under the path asked
 * for. Readers may load further assets from the same source, so `_reading` is a stack. Sprites
 * inside atlases are found through an index built on first need and dropped when a file is added.
 */
#include "engine/resources/asset_source.h"

#include "base/json.h"
#include "engine/render/sprite.h"
#include "engine/resources/resource_path.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

// Assets being read inside one another: 24 may be under way, and the 25th throws. An asset enters
// the cache only when its read is done, so a circle of references would otherwise never end.
constexpr size_t MAX_NESTING = 24;

}  // namespace

AssetError::AssetError(std::string_view file, std::string_view problem)
    : std::runtime_error(fmt::format("{}: {}", file, problem)) {}

base::Ref<TextAsset> TextAsset::Read(AssetSource& source, const std::string& path) {
    std::optional<AssetSource::File> file = source.Open(path, {"", ".txt", ".json", ".xml", ".tsv", ".csv", ".bytes"});
    return file ? base::Make<TextAsset>(std::move(file->content)) : nullptr;
}

base::Ref<Asset> AssetSource::LoadAsset(std::string_view path, std::type_index kind, Reader read) {
    const std::pair key(kind, PathKey(path));
    if (const auto known = _loaded.find(key); known != _loaded.end()) {
        return known->second;
    }
    if (base::Ref<Asset> asset = ReadAsset(std::string(path), kind, read)) {
        if (asset->Name().empty()) {
            asset->SetName(NameOf(path));
        }
        // When the path is the file's own name, ReadAsset has stored the asset already, and that
        // entry stays.
        return _loaded.try_emplace(key, std::move(asset)).first->second;
    }
    AssetSource& builtIn = Resources::Source();
    // The entry of this asset is off the stack again, so what is left belongs to an asset whose
    // reader is asking. Only such references fall back to the built-in source.
    const bool isReference = !_reading.empty();
    return isReference && this != &builtIn ? builtIn.LoadAsset(path, kind, read) : nullptr;
}

base::Ref<Asset> AssetSource::ReadAsset(const std::string& path, std::type_index kind, Reader read) {
    if (_reading.size() >= MAX_NESTING) {
        throw AssetError(path, "it refers to itself");
    }
    _reading.emplace_back();
    base::Ref<Asset> asset;
    try {
        asset = read(*this, path);
    } catch (...) {
        // Left on the stack, the entry would make later direct loads pass for references and use
        // up the nesting.
        _reading.pop_back();
        throw;
    }
    // Say "ui/icon" was read from "ui/icon.png". Asking for "ui/icon.tga" may read that file
    // again, but the first object is returned and the new one dropped. The name is empty when the
    // reader opened no file of this source.
    const std::string file = std::move(_reading.back());
    _reading.pop_back();
    // One file is one asset, however its path is spelt.
    return asset && !file.empty() ? _loaded.try_emplace({kind, PathKey(file)}, asset).first->second : asset;
}

base::Ref<Node> AssetSource::LoadTemplateRoot(std::string_view path) {
    const base::Ref<Template> loaded = Load<Template>(path);
    return loaded ? loaded->Root() : nullptr;
}

std::vector<base::Ref<Sprite>> AssetSource::LoadSprites(std::string_view path) {
    if (const base::Ref<Atlas> atlas = Load<Atlas>(path)) {
        return atlas->Sprites();
    }
    // The slash keeps "ui" from matching "uikit/a.png".
    const std::string folder = PathKey(path) + '/';
    std::vector<base::Ref<Sprite>> sprites;
    for (const auto& [sprite, atlas] : SpriteIndex()) {
        if (sprite.starts_with(folder)) {
            sprites.push_back(Load<Sprite>(sprite));
        }
    }
    for (const auto& [key, name] : _files) {
        if (key.starts_with(folder) && key.ends_with(".png")) {
            sprites.push_back(Load<Sprite>(name));
        }
    }
    return sprites;
}

bool AssetSource::Contains(std::string_view path) {
    const std::string key = PathKey(path);
    const auto hasAnyExtension = [this](std::string_view stem) {
        const std::string prefix = std::string(stem) + '.';
        // Keys are sorted, so the first one not below "ui/icon." starts with it if any does.
        const auto next = _files.lower_bound(prefix);
        return next != _files.end() && next->first.starts_with(prefix);
    };
    return _files.contains(key) || hasAnyExtension(key) || hasAnyExtension(WithoutExtension(key)) || FindAtlasOf(path);
}

std::vector<std::string> AssetSource::FileNames() const {
    std::vector<std::string> names;
    for (const auto& [key, name] : _files) {
        names.push_back(name);
    }
    return names;
}

std::optional<std::string> AssetSource::FindFile(std::string_view path,
                                                 std::initializer_list<std::string_view> extensions) const {
    const std::string key = PathKey(path);
    // The whole path goes first: with ".png", "hero.v2" gives "hero.v2.png" and, only failing
    // that, "hero.png".
    for (const std::string_view stem : {std::string_view(key), WithoutExtension(key)}) {
        for (const std::string_view extension : extensions) {
            // Extensions have to be given in lower case, as the keys are.
            const auto found = _files.find(std::string(stem).append(stem.ends_with(extension) ? "" : extension));
            if (found != _files.end()) {
                return found->second;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> AssetSource::FindToRead(std::string_view path,
                                                   std::initializer_list<std::string_view> extensions) {
    std::optional<std::string> name = FindFile(path, extensions);
    // Only the first file counts; others that the reader opens later do not change where its asset
    // is cached. Outside a read there is nothing to note.
    if (name && !_reading.empty() && _reading.back().empty()) {
        _reading.back() = *name;
    }
    return name;
}

std::optional<AssetSource::File> AssetSource::Open(std::string_view path,
                                                   std::initializer_list<std::string_view> extensions) {
    std::optional<std::string> name = FindToRead(path, extensions);
    if (!name) {
        return std::nullopt;
    }
    std::string content = ReadFile(*name);
    return File{std::move(*name), std::move(content)};
}

std::optional<AssetSource::MappedFile> AssetSource::OpenMapped(std::string_view path,
                                                               std::initializer_list<std::string_view> extensions) {
    std::optional<std::string> name = FindToRead(path, extensions);
    if (!name) {
        return std::nullopt;
    }
    const std::optional<std::filesystem::path> disk = PathOnDisk(*name);
    if (!disk) {
        std::string content = ReadFile(*name);
        return MappedFile{std::move(*name), base::FileBytes(std::move(content))};
    }
    try {
        return MappedFile{std::move(*name), base::FileBytes::Map(*disk)};
    } catch (const base::FileError& error) {
        throw AssetError(*name, error.what());
    }
}

std::optional<AssetSource::File> AssetSource::OpenStart(std::string_view path,
                                                        std::initializer_list<std::string_view> extensions,
                                                        size_t bytes) {
    std::optional<std::string> name = FindToRead(path, extensions);
    if (!name) {
        return std::nullopt;
    }
    std::string content = ReadFileStart(*name, bytes);
    return File{std::move(*name), std::move(content)};
}

std::function<std::string()> AssetSource::ReaderOf(const std::string& name) {
    return [bytes = ReadFile(name)] { return bytes; };
}

std::optional<std::filesystem::path> AssetSource::PathOnDisk(const std::string& /*name*/) const {
    return std::nullopt;
}

std::string AssetSource::ReadFileStart(const std::string& name, size_t bytes) {
    std::string content = ReadFile(name);
    // The smaller of the two, as resize would pad a file of 10 bytes with zeros up to 64.
    content.resize(std::min(content.size(), bytes));
    return content;
}

std::optional<std::string> AssetSource::FindAtlasOf(std::string_view spritePath) {
    const std::string key = PathKey(spritePath);
    for (const std::string_view candidate : {std::string_view(key), WithoutExtension(key)}) {
        if (const auto found = SpriteIndex().find(std::string(candidate)); found != SpriteIndex().end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

// The first call loads every atlas of the source. The index is stored only once complete, so an
// atlas that throws leaves none, and the next call starts over.
const std::map<std::string, std::string>& AssetSource::SpriteIndex() {
    if (_atlasOfSprite) {
        return *_atlasOfSprite;
    }
    std::map<std::string, std::string> index;
    for (const auto& [key, name] : _files) {
        if (constexpr std::string_view EXTENSION = ".atlas.json"; key.ends_with(EXTENSION)) {
            // PathKey keeps the length, so an extension found in the key can be cut from the name:
            // "UI/Icons.atlas.json" gives "UI/Icons".
            const std::string atlas = name.substr(0, name.size() - EXTENSION.size());  // as others ask for it
            for (const std::string& sprite : Load<Atlas>(atlas)->Paths()) {
                index.try_emplace(sprite, atlas);
            }
        }
    }
    return _atlasOfSprite.emplace(std::move(index));
}

void AssetSource::ReadJson(const File& file, const std::function<void(base::json::Node)>& read) {
    try {
        read(base::json::Document(file.content, base::json::Strictness::NoUnknownKeys).Root());
    } catch (const base::json::Error& error) {
        throw AssetError(file.name, error.what());
    }
}

std::string AssetSource::NameOf(std::string_view path) {
    // "UI/Icons.atlas.json" gives "Icons". Without a slash, npos + 1 wraps to 0 and the whole path
    // is the step.
    const std::string_view step = path.substr(path.find_last_of("/\\") + 1);
    return std::string(step.substr(0, step.find('.')));
}

void AssetSource::ForgetLoaded() {
    // The cache is already empty when the assets are let go, so their destructors cannot meet it
    // half cleared.
    std::exchange(_loaded, {});
}

void AssetSource::AddFile(std::string name) {
    const std::string key = PathKey(name);
    // A later name with the same key replaces the earlier one, so "A.png" gives way to "a.png".
    _files[key] = std::move(name);
    _atlasOfSprite.reset();
}

}  // namespace engine
