#pragma once

#include <array>
#include <string>

#include "base/ordered_map.h"
#include "view/kingdom/asset_references.h"
#include "view/kingdom/npc/npc_objects.h"

namespace tidecrown {

/// How raiders look on the map, and what they are called. Its fields are the public values.
class NPCVisualData final : public engine::Behaviour {
public:
    /// Of a hero's id and the name of a level of detail; of the id alone for the figure that screens show.
    static constexpr const char* CHARACTER_PREFAB_PATH_FORMAT = "Character/CHR_{0}_{1}";
    static constexpr const char* CHARACTER_UI_PREFAB_PATH_FORMAT = "Character/CHR_{0}_UI";

    /// The template of a hero's or a raider's figure, for the world or for a screen; null when there is none.
    [[nodiscard]] static base::Ref<engine::Node> GetHeroVisualObject(const std::string& heroId, LODLevelMask lod);
    [[nodiscard]] static base::Ref<engine::Node> GetHeroUIVisualObject(const std::string& heroId);
    [[nodiscard]] static std::string GetNPCName(const NPCData& npcData);
    /// Level 0 gives the name alone.
    [[nodiscard]] static std::string GetNPCName(const std::string& code, int level, bool nameFirst);

    void LoadMaterials();
    void RegisterPrefabs(const base::Ref<engine::Node>& objectContainer);
    /// The pool of a figure; null when there is none. Of two levels of detail, the finer counts.
    [[nodiscard]] base::Ref<SceneObjectPool> GetNPCPrefab(const std::string& heroId, LODLevelMask lod) const;
    /// Of the figures loaded with the others; null when there is none.
    [[nodiscard]] base::Ref<engine::Node> GetNPCPrefabUI(const std::string& heroId) const;

    void DescribeFields(engine::Fields& fields) override;

    ZoomLevelMask npcZoomMask{};
    AssetPoolReference<NPCMapObject> npcPrefab;
    AssetPoolReference<NPCMapAnimation> npcBattleAnimation;
    ZoomLevelMask npcHUDZoomMask{};
    AssetPoolReference<KingdomNPCHUD> npcHUDPrefab;
    base::OrderedMap<std::string, AssetReference<engine::Texture>> npcLockSprites;  // by the names of `NPCState`

    base::Ref<MaterialBuilder> materialBuilder;

private:
    static constexpr size_t LOD_COUNT = 4;

    void LoadHeroesPrefabs(const base::Ref<engine::Node>& container);

    base::OrderedMap<std::string, std::array<base::Ref<SceneObjectPool>, LOD_COUNT>> npcPrefabs;
    base::OrderedMap<std::string, base::Ref<engine::Node>> npcUIPrefabs;
};

}  // namespace tidecrown
