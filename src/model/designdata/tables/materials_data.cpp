/*
 * Links each material's levels to their material when the table loads, and serves icons, names and
 * ordered lists of materials.
 */
#include "model/designdata/tables/materials_data.h"

#include "model/designdata/types/enum_text.h"
#include "model/registry/sprites.h"
#include "model/text/lm.h"

namespace tidecrown {

int MaterialItemLevel::Rarity() const {
    return ParseIntegerText(rarity);
}

const SpriteConfig* MaterialItem::SpriteIcon() const {
    return Sprites::GetMaterialOrGearByIcon(icon);
}

std::string MaterialItem::Text() const {
    return LM::_(lirra_key);
}

const SpriteConfig* MaterialItem::Sprite() const {
    // A null result is not remembered as such: the lookup runs again at the next call.
    if (!_sprite) {
        _sprite = SpriteIcon();
    }
    return _sprite;
}

void MaterialsData::ParseData(Source source) {
    materials = std::move(source);
    for (const auto& [code, material] : materials) {
        for (const base::Ref<MaterialItemLevel>& level : material->levels) {
            // A level row carries only its type and rarity, so name and icon are reachable from it
            // only through this link.
            level->baseItem = material;
        }
    }
}

std::vector<base::Ref<MaterialItem>> MaterialsData::GetMaterials(const std::vector<std::string>& keys) const {
    std::vector<base::Ref<MaterialItem>> found;
    found.reserve(keys.size());
    for (const std::string& key : keys) {
        // A repeated key gives the same material twice, which keeps results aligned with `keys` by
        // index.
        found.push_back(materials.at(key));
    }
    return found;
}

}  // namespace tidecrown
