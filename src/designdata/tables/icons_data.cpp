/*
 * Finds an icon's sprite configuration by folder and name at each call.
 */
#include "designdata/tables/icons_data.h"

#include "content/registry/sprites.h"

namespace tidecrown {

const SpriteConfig* IconData::GetIconConfig() const {
    return Sprites::GetSpriteConfig(FolderName, IconName);
}

}  // namespace tidecrown
