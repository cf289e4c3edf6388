/*
 * Resolves an icon row's folder and name to its registered sprite config.
 */
#include "model/designdata/tables/icons_data.h"

#include "model/registry/sprites.h"

namespace tidecrown {

const SpriteConfig* IconData::GetIconConfig() const {
    return Sprites::GetSpriteConfig(FolderName, IconName);
}

}  // namespace tidecrown
