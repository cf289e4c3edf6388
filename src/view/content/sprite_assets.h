#pragma once

#include <any>
#include <string>

#include "engine/render/sprite.h"
#include "model/registry/sprites.h"
#include "view/content/asset_request.h"

namespace tidecrown {

using SpriteRequest = AssetRequest<engine::Sprite>;
using SpriteResponse = AssetResponse<engine::Sprite>;

/// The pictures that the paths of `Sprites` name, from loaded atlases and single files.
class SpriteAssets {
public:
    /// `path` is a reference's. Null, with a warning, when no loaded source has the picture.
    [[nodiscard]] static base::Ref<engine::Sprite> GetSprite(const std::string& path);
    /// What `TryGetSpriteAsync` would answer at once from a loaded atlas; null, quietly, for anything else.
    [[nodiscard]] static base::Ref<engine::Sprite> KnownSprite(const std::string& path);
    /// Answers at once, or after a download if `checker` still says yes then. False when nothing can serve it.
    static bool TryGetSpriteAsync(const std::string& path, SpriteRequest::AssetRequestCallback callback,
                                  SpriteRequest::ExpectingChecker checker, std::any tag = {});
};

}  // namespace tidecrown
