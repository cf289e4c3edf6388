#include "model/economy/heroes/heroes.h"

#include "engine/scene/node.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/icons_data.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/game/game_manager.h"
#include "view/kingdom/npc/npc_visual_data.h"
#include "view/ui/components/display/figure.h"

namespace tidecrown {

const SpriteConfig* Heroes::GetLeaderMentorPortrait() {
    const base::Ref<HeroPreset>& leader = Game().heroes->activePreset;
    const base::Ref<IconData> icon = leader ? leader->hero->heroData->GetMentorIconData() : nullptr;
    return icon ? icon->GetIconConfig() : nullptr;
}

base::Ref<engine::Node> Heroes::GetAnimatedLeaderMentorPortrait(const base::Ref<engine::Node>& container) {
    const base::Ref<HeroPreset>& leader = Game().heroes->activePreset;
    const base::Ref<engine::Node> figure = leader ? NPCVisualData::GetHeroUIVisualObject(leader->hero->type) : nullptr;
    return figure ? PlaceFigure(figure, *container) : nullptr;
}

}  // namespace tidecrown
