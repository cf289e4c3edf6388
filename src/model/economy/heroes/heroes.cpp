/*
 * Follows the active preset to its hero and on to the mentor icon, giving null where a link is
 * absent. Nothing is cached, so a new leader shows at the next call.
 */
#include "model/economy/heroes/heroes.h"

#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/icons_data.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/game/game_manager.h"

namespace tidecrown {

const SpriteConfig* Heroes::GetLeaderMentorPortrait() {
    const base::Ref<HeroPreset>& leader = Game().heroes->activePreset;
    const base::Ref<IconData> icon = leader ? leader->hero->heroData->GetMentorIconData() : nullptr;
    return icon ? icon->GetIconConfig() : nullptr;
}

}  // namespace tidecrown
