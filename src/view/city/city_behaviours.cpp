/*
 * Enters the city's behaviour types into the table it is given, each under a string equal to its
 * class name. The strings are the keys by which scenes and templates ask for a type, so they
 * belong to the data as much as to the code. Nothing is created here; the function only fills the
 * table.
 */
#include "view/city/city_behaviours.h"

#include "engine/scene/behaviour_table.h"
#include "view/city/animation/game_event_building_visual.h"
#include "view/city/animation/gift_ship_visual.h"
#include "view/city/animation/timed_reward_visuals.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_controller.h"
#include "view/city/helpers/visual_helpers.h"
#include "view/city/jobs/building_animation_controller.h"
#include "view/city/jobs/destroy_building_animation.h"
#include "view/city/raiders/battle_slot.h"
#include "view/city/raiders/npc_city_object.h"
#include "view/city/scene/building_visual.h"
#include "view/city/scene/city_visual_data.h"
#include "view/city/scene/level_indicator.h"
#include "view/city/scene/slot.h"
#include "view/city/walkers/walkers.h"

namespace tidecrown {

// A new behaviour needs a line here before a scene or template can name it. When a class is
// renamed, its string has to stay as the data spells it, or the data must change too. The entries
// are in alphabetical order.
void AddCityBehaviours(engine::BehaviourTable& table) {
    table.Add<AjustableBackgroundTextMesh>("AjustableBackgroundTextMesh");
    table.Add<AnimationSoundPlayer>("AnimationSoundPlayer");
    table.Add<BattleSlot>("BattleSlot");
    table.Add<Billboard>("Billboard");
    table.Add<BuildingAnimationController>("BuildingAnimationController");
    table.Add<BuildingVisual>("BuildingVisual");
    table.Add<Character>("Character");
    table.Add<CharacterPath>("CharacterPath");
    table.Add<CharactersPathController>("CharactersPathController");
    table.Add<CityController>("CityController");
    table.Add<CityVisualData>("CityVisualData");
    table.Add<DestroyBuildingAnimationController>("DestroyBuildingAnimationController");
    table.Add<DestroyBuildingAnimationEvents>("DestroyBuildingAnimationEvents");
    table.Add<FillTheScreen>("FillTheScreen");
    table.Add<FlameVisual>("FlameVisual");
    table.Add<GameEventBuildingVisual>("GameEventBuildingVisual");
    table.Add<GiftShipVisual>("GiftShipVisual");
    table.Add<LevelIndicator>("LevelIndicator");
    table.Add<LightFlicker>("LightFlicker");
    table.Add<NPCCityObject>("NPCCityObject");
    table.Add<ScreenSpaceMesh>("ScreenSpaceMesh");
    // The lower-case b is part of the key, so it must match the data letter for letter.
    table.Add<SkeletonChangeAnimationbehaviour>("SkeletonChangeAnimationbehaviour");
    table.Add<Slot>("Slot");
    table.Add<TimedGiftVisual>("TimedGiftVisual");
    table.Add<VillageCamera>("VillageCamera");
}

}  // namespace tidecrown
