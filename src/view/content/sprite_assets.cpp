/*
 * Finds a sprite by its short path, in an atlas or as a picture file of its own. The resolver
 * names the atlas, if there is one, and when that atlas lacks the picture the file is tried under
 * each extension. One shared cache keeps the resolver, the atlases and the sprites, and forgets
 * what the atlases gave when the full resolver replaces the default one. The asynchronous way
 * keeps this order, but requests an atlas that is not loaded yet and carries the caller's wish in
 * that request until the atlas arrives.
 */
#include "view/content/sprite_assets.h"

#include "base/globals.h"
#include "base/log.h"
#include "base/text.h"
#include "view/content/atlas_resolver.h"
#include "view/content/project_resources.h"

namespace tidecrown {
namespace {

using SpriteRef = base::Ref<engine::Sprite>;

// Searches walk this list from the front, so ".png" wins when several files share a name. The
// first entry also completes the path of a request when no extension is known to fit. The size
// must match the list, as a larger one would add empty extensions at the end.
constexpr std::array<std::string_view, 18> EXTENSIONS_BY_PRIORITY = {
    ".png", ".jpg", ".tif", ".tiff", ".jpeg", ".bmp", ".psd", ".gif", ".tga",
    ".PNG", ".JPG", ".TIF", ".TIFF", ".JPEG", ".BMP", ".PSD", ".GIF", ".TGA"};

/// What a caller asked for, kept while the atlas is fetched.
struct SpriteWish {
    [[nodiscard]] base::Ref<SpriteRequest> RequestFor(std::string assetPath) const {
        return base::Make<SpriteRequest>(std::move(assetPath), tag, checker, callback);
    }

    std::string path;
    SpriteRequest::AssetRequestCallback callback;
    SpriteRequest::ExpectingChecker checker;
    std::any tag;
};

std::string SpritePath(std::string_view path) {
    return fmt::format("{}{}", Sprites::SPRITES_PATH, path);
}

// Loading a file needs this full project path. The resolver and the atlases go by SpritePath
// alone, which has neither the resources folder nor an extension.
std::string FilePath(std::string_view path, std::string_view extension) {
    return fmt::format("{}{}{}", Sprites::RESOURCES_PATH, SpritePath(path), extension);
}

void WarnNotFound(std::string_view path) {
    base::Log::Warning("[ShowInUI]Sprite {} was not found", path);
}

struct SpriteFound {
    SpriteRef sprite;
    std::string assetPath;
};

/// The pictures and atlases loaded so far.
class SpriteCache {
public:
    static SpriteCache& Instance() { return base::Global<SpriteCache>(); }

    /// The asset path of the atlas that holds a picture; none for a single file.
    std::optional<std::string> AtlasPathOf(std::string_view path) {
        const std::optional<std::string> atlas = Resolver()[SpritePath(path)];
        // An atlas that the resolver calls "ui" is looked for as "ui_ref.asset" in the resources
        // folder.
        return atlas ? std::optional(fmt::format("{}{}_ref.asset", Sprites::RESOURCES_PATH, *atlas)) : std::nullopt;
    }

    base::Ref<AtlasRef> LoadAtlas(const std::string& assetPath) {
        base::Ref<AtlasRef>& atlas = _loadedAtlasRefs[assetPath];
        // Init runs once, right after the load that fills the entry. A failed load leaves the
        // entry null, so the next call tries again.
        if (!atlas && (atlas = ProjectResources::GetAsset<AtlasRef>(assetPath))) {
            atlas->Init();
        }
        return atlas;
    }

    /// A sprite that an atlas has given for the path before, with the asset path that it was delivered under.
    const SpriteFound* Known(const std::string& path) {
        Resolver();  // a default one may have made way for the full one since
        const auto found = _foundInAtlases.find(path);
        // The pointer leads into the map, which a later call to Known or AtlasPathOf may clear
        // through Resolver, so it has to be used before then.
        return found == _foundInAtlases.end() ? nullptr : &found->second;
    }

    void Remember(const std::string& path, const SpriteRef& sprite) {
        // The path stored is the one that DeliverFromAtlas puts on its request, so a repeated
        // request reports the same asset path as the first.
        _foundInAtlases.try_emplace(path, SpriteFound{sprite, SpritePath(path)});
    }

    SpriteRef LoadFile(const std::string& path) {
        if (path.empty()) {
            return nullptr;
        }
        SpriteRef& sprite = _loadedSprites[SpritePath(path)];
        // A cached sprite skips the loop. A miss is not remembered, so a path without a file costs
        // a lookup for each of the 18 extensions on every call.
        for (size_t i = 0; !sprite && i < EXTENSIONS_BY_PRIORITY.size(); ++i) {
            sprite = ProjectResources::GetAsset<engine::Sprite>(FilePath(path, EXTENSIONS_BY_PRIORITY[i]));
        }
        return sprite;
    }

private:
    // The fallback serves until the bundles bring the full resolver.
    const AtlasResolver& Resolver() {
        const auto load = [](const std::string& path) { return ProjectResources::GetAsset<AtlasResolver>(path); };
        if (!_resolver) {
            _resolver = AtlasResolver::Create(load);
        } else if (_resolver->IsDefault) {
            // While the default resolver serves, each call tries for the full one. Once that is in
            // place, neither branch runs again.
            if (const base::Ref<AtlasResolver> full = AtlasResolver::TryCreateNotDefault(load)) {
                _resolver = full;
                // The full resolver may assign a path to another atlas, so earlier finds no longer
                // count. Loaded files and atlases are keyed by their own paths and can stay.
                _foundInAtlases.clear();
            }
        }
        return *_resolver;
    }

    base::Ref<AtlasResolver> _resolver;
    std::unordered_map<std::string, SpriteRef> _loadedSprites;
    // Loaded atlases stay, and so their sprites are found again by the path alone: the resolver, the atlas and
    // the atlas's names cost more than building the rest of a list's row. Only another resolver changes them.
    std::unordered_map<std::string, base::Ref<AtlasRef>> _loadedAtlasRefs;
    std::unordered_map<std::string, SpriteFound> _foundInAtlases;
};

SpriteRef FindInAtlas(const AtlasRef& atlas, std::string_view path) {
    // The whole text is lowered, folder included, so it matches only names that the atlas keeps in
    // lower case.
    const auto found = atlas.RefsByName.find(base::ToLower(SpritePath(path)));
    if (found == atlas.RefsByName.end()) {
        base::Log::Warning("[ShowInUI] atlas {} doesn't contains sprite with path={}", atlas.Name(), SpritePath(path));
        return nullptr;
    }
    return found->second;
}

bool RequestFile(const SpriteWish& wish) {
    if (const SpriteRef sprite = SpriteCache::Instance().LoadFile(wish.path)) {
        // LoadFile does not say which extension matched, so the request names the first one even
        // if the sprite came from a ".jpg".
        wish.RequestFor(FilePath(wish.path, EXTENSIONS_BY_PRIORITY[0]))
            ->TryInvokeCallback(SpriteResponse{sprite, true});
        return true;
    }
    for (const std::string_view extension : EXTENSIONS_BY_PRIORITY) {
        // Asking first matters because completed bundles take on a request for any path: a blind
        // request for the ".png" would be answered with a failure while a listed ".jpg" could be
        // fetched.
        if (ProjectResources::IsOnDemand(FilePath(wish.path, extension))) {
            return ProjectResources::GetAssetAsync(wish.RequestFor(FilePath(wish.path, extension)));
        }
    }
    WarnNotFound(wish.path);
    // Loaded bundles still take the request on, to answer it with a failure.
    return !wish.path.empty() &&
           ProjectResources::GetAssetAsync(wish.RequestFor(FilePath(wish.path, EXTENSIONS_BY_PRIORITY[0])));
}

void DeliverFromAtlas(const AtlasRef& atlas, const SpriteWish& wish) {
    if (const SpriteRef sprite = FindInAtlas(atlas, wish.path)) {
        SpriteCache::Instance().Remember(wish.path, sprite);
        wish.RequestFor(SpritePath(wish.path))->TryInvokeCallback(SpriteResponse{sprite, true});
    } else {
        RequestFile(wish);
    }
}

void DoOnAtlasLoaded(const AssetRequest<AtlasRef>& request, const AssetResponse<AtlasRef>& response) {
    if (response.IsSuccess) {
        // Going through LoadAtlas instead of using the response's asset ensures that the atlas has
        // been through Init and is shared with later lookups. The tag must hold the SpriteWish
        // that TryGetSpriteAsync put there, or any_cast throws.
        DeliverFromAtlas(*SpriteCache::Instance().LoadAtlas(request.AssetPath()),
                         std::any_cast<const SpriteWish&>(request.Tag));
    } else {
        base::Log::Warning("[ShowInUI] Atlas not found: " + request.AssetPath());
    }
}

// The caller's own check is asked when its sprite is delivered.
bool CheckIfAtlasStillNeeded(const AssetRequest<AtlasRef>& /*request*/) {
    return true;
}

}  // namespace

base::Ref<engine::Sprite> SpriteAssets::GetSprite(const std::string& path) {
    SpriteCache& cache = SpriteCache::Instance();
    if (const SpriteFound* known = cache.Known(path)) {
        return known->sprite;
    }
    SpriteRef sprite;
    if (const std::optional<std::string> atlasPath = cache.AtlasPathOf(path)) {
        const base::Ref<AtlasRef> atlas = cache.LoadAtlas(*atlasPath);
        // An atlas that does not load ends the search without trying a file, unlike one that
        // merely lacks the picture. Nothing is stored, so a later call starts over.
        if (!atlas) {
            base::Log::Warning("[ShowInUI]Could not load atlas " + *atlasPath);
            return nullptr;
        }
        if ((sprite = FindInAtlas(*atlas, path))) {
            cache.Remember(path, sprite);
        }
    }
    // Reached both without an atlas and after a miss in one. LoadFile caches its sprites itself,
    // so they are not passed to Remember.
    if (!sprite && !(sprite = cache.LoadFile(path))) {
        WarnNotFound(path);
    }
    return sprite;
}

// Answers only for sprites that an atlas has given; a picture loaded from a file yields null here
// although it is cached. No sprite is loaded, but the resolver may be.
base::Ref<engine::Sprite> SpriteAssets::KnownSprite(const std::string& path) {
    const SpriteFound* known = SpriteCache::Instance().Known(path);
    return known ? known->sprite : nullptr;
}

bool SpriteAssets::TryGetSpriteAsync(const std::string& path, SpriteRequest::AssetRequestCallback callback,
                                     SpriteRequest::ExpectingChecker checker, std::any tag) {
    if (!callback || !checker) {
        WarnNotFound(path);
        return false;
    }
    if (const SpriteFound* known = SpriteCache::Instance().Known(path)) {
        base::Make<SpriteRequest>(known->assetPath, std::move(tag), std::move(checker), std::move(callback))
            ->TryInvokeCallback(SpriteResponse{known->sprite, true});
        return true;
    }
    // From here on the wish owns the callback, the checker and the tag, so that they can outlast
    // this call while the atlas is fetched.
    SpriteWish wish{path, std::move(callback), std::move(checker), std::move(tag)};
    const std::optional<std::string> atlasPath = SpriteCache::Instance().AtlasPathOf(path);
    if (!atlasPath) {
        return RequestFile(wish);
    }
    if (const base::Ref<AtlasRef> atlas = SpriteCache::Instance().LoadAtlas(*atlasPath)) {
        DeliverFromAtlas(*atlas, wish);
        return true;
    }
    // Two requests are nested here: this one fetches the atlas, and its callback builds the
    // caller's own sprite request from the wish.
    return ProjectResources::GetAssetAsync(
        base::Make<AssetRequest<AtlasRef>>(*atlasPath, std::move(wish), CheckIfAtlasStillNeeded, DoOnAtlasLoaded));
}

}  // namespace tidecrown
