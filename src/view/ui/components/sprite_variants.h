#pragma once

#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "model/registry/sprites.h"
#include "view/content/sprite_assets.h"

namespace tidecrown {

/// Gives a node's image a sprite at once, or none.
inline void ShowSprite(const engine::Node& node, const SpriteConfig* config) {
    node.Get<engine::Image>()->SetSprite(config ? SpriteAssets::GetSprite(config->Path()) : nullptr);
}

/// The sprite is the one whose id is that of `picture` with a suffix.
inline void ShowVariant(const engine::Node& node, const SpriteConfig& picture, const char* suffix) {
    ShowSprite(node, Sprites::GetSpriteConfigById(picture.Id() + suffix));
}

}  // namespace tidecrown
