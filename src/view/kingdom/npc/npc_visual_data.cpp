/*
 * Loads and pools the figures, level displays and duel stages of raiders, and builds the material
 * that shows their lock. RegisterPrefabs walks the heroes' table and fills one pool per hero and
 * level of detail, which GetNPCPrefab later finds by id and level. Raiders and heroes share these
 * pools, a raider's code serving as the id. LoadMaterials has to run before a raider is
 * initialised, as the raider takes the builder from here.
 */
#include "view/kingdom/npc/npc_visual_data.h"

#include <bit>

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/kingdom/map/text_utils.h"
#include "model/kingdom/tiles/npc_data.h"
#include "model/text/lm.h"

namespace tidecrown {

namespace {

// The lowest set bit gives the index: mask 4 gives 2, and 6, with bits 1 and 2 set, gives 1. An
// empty mask gives the full bit width, which GetNPCPrefab rejects as out of range.
size_t NumberOf(LODLevelMask lod) {
    return static_cast<size_t>(std::countr_zero(static_cast<unsigned>(lod)));
}

}  // namespace

base::Ref<engine::Node> NPCVisualData::GetHeroVisualObject(const std::string& heroId, LODLevelMask lod) {
    const std::string path = fmt::format(fmt::runtime(CHARACTER_PREFAB_PATH_FORMAT), heroId, base::EnumName(lod));
    return engine::Resources::Load<engine::Node>(path);
}

base::Ref<engine::Node> NPCVisualData::GetHeroUIVisualObject(const std::string& heroId) {
    return engine::Resources::Load<engine::Node>(fmt::format(fmt::runtime(CHARACTER_UI_PREFAB_PATH_FORMAT), heroId));
}

std::string NPCVisualData::GetNPCName(const NPCData& npcData) {
    return GetNPCName(npcData.code, npcData.level, false);
}

std::string NPCVisualData::GetNPCName(const std::string& code, int level, bool nameFirst) {
    return TextUtils::GetNPCName(code, level, nameFirst);
}

void NPCVisualData::LoadMaterials() {
    materialBuilder = base::Make<MaterialBuilder>();
    for (const auto& [state, name] : {std::pair{NPCState::Locked, "Locked"}, {NPCState::Unlocked, "Unlocked"}}) {
        const base::Ref<engine::Texture> picture = npcLockSprites.ValueOr(name).GetPrefab();
        materialBuilder->AddOperation(static_cast<int>(state), Liveries::SetTexture("_IconTex", picture));
    }
    // The two flags, 1 and 2, form the mask 3, within which showing one state replaces the other.
    materialBuilder->AddExclusiveFlag(static_cast<int>(NPCState::Locked) | static_cast<int>(NPCState::Unlocked));
}

void NPCVisualData::RegisterPrefabs(const base::Ref<engine::Node>& objectContainer) {
    npcPrefab.CreatePool(objectContainer);
    npcHUDPrefab.CreatePool(objectContainer);
    npcBattleAnimation.CreatePool(objectContainer);
    LoadHeroesPrefabs(objectContainer);
}

void NPCVisualData::LoadHeroesPrefabs(const base::Ref<engine::Node>& container) {
    for (const auto& [key, hero] : Design().heroesData->heroes) {
        for (size_t level = 0; level < LOD_COUNT; ++level) {
            // Levels 0 to 3 become the masks 1, 2, 4 and 8, the reverse of NumberOf, so storing
            // and finding use the same index.
            const auto figure = GetHeroVisualObject(hero->hero_id, static_cast<LODLevelMask>(1 << level));
            base::Ref<SceneObjectPool>& pool = npcPrefabs[hero->hero_id][level];
            // A pool that still has its container is kept when this runs again, so figures on loan
            // can still return to it. One whose container is gone is made anew.
            if (figure && !(pool && pool->HasContainer())) {
                pool = base::Make<SceneObjectPool>(figure, container);
            }
        }
        // Screen figures are kept as plain templates, without a pool.
        if (const base::Ref<engine::Node> figure = GetHeroUIVisualObject(hero->hero_id)) {
            npcUIPrefabs[hero->hero_id] = figure;
        }
    }
}

base::Ref<SceneObjectPool> NPCVisualData::GetNPCPrefab(const std::string& heroId, LODLevelMask lod) const {
    // The range is checked before indexing. An unknown id yields an array of null pools, and so
    // null.
    return NumberOf(lod) < LOD_COUNT ? npcPrefabs.ValueOr(heroId)[NumberOf(lod)] : nullptr;
}

base::Ref<engine::Node> NPCVisualData::GetNPCPrefabUI(const std::string& heroId) const {
    return npcUIPrefabs.ValueOr(heroId);
}

void NPCVisualData::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("npcZoomMask", npcZoomMask);
    fields.Add("npcPrefab", npcPrefab);
    fields.Add("npcBattleAnimation", npcBattleAnimation);
    fields.Add("npcHUDZoomMask", npcHUDZoomMask);
    fields.Add("npcHUDPrefab", npcHUDPrefab);
    fields.Add("npcLockSprites", npcLockSprites);
}

}  // namespace tidecrown
