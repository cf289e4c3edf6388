/*
 * Looks up a hero's icon in the design data by id; the lookup answers null when there is no such
 * hero, and PortraitOf turns that null into the generic avatar.
 */
#include "view/screens/alliance/portraits.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/registry/sprites.h"

namespace tidecrown {

const SpriteConfig* HeroPortraitOrNull(const std::string& heroId) {
    if (heroId.empty()) {
        return nullptr;
    }
    const base::Ref<HeroData> hero = Design().heroesData->GetHeroData(heroId);
    return hero ? hero->GetIcon() : nullptr;
}

const SpriteConfig* PortraitOf(const std::string& heroId) {
    const SpriteConfig* portrait = HeroPortraitOrNull(heroId);
    // A null icon on a known hero would fall back here too.
    return portrait ? portrait : Sprites::CHAT_AVATAR;
}

}  // namespace tidecrown
