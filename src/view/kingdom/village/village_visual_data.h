#pragma once

#include "view/kingdom/asset_references.h"
#include "view/kingdom/camera/zoom_masks.h"
#include "view/kingdom/village/village_objects.h"

namespace tidecrown {

/// How ports look on the map. Its fields are the public values.
class VillageVisualData final : public engine::Behaviour {
public:
    /// Material flags, beside the `SHADED` ones.
    static constexpr int SHIELD_ON = 32;
    static constexpr int SHIELD_OFF = 64;

    void CreateMaterialVariations();
    void RegisterPrefabs(const base::Ref<engine::Node>& objectContainer) const;
    /// Raises `flipSprite` every `flipTime`, so that all markers change their pictures together.
    void Update();

    [[nodiscard]] std::vector<base::Ref<engine::Texture>> GetSwappingTextureList(VillageBookmarkType type) const;
    [[nodiscard]] const AssetPoolReference<VisualObject>& BattleEffect(BattleState state) const {
        return battleFxPrefabs.at(static_cast<size_t>(state));
    }

    void DescribeFields(engine::Fields& fields) override;

    ZoomLevelMask visualZoomMask{};
    ZoomLevelMask hudZoomMask{};
    ZoomLevelMask bookmarkZoomMask{};
    ZoomLevelMask bookmarkFireZoomMask{};
    AssetPoolReference_VillageHud hudPrefab;
    AssetPoolReference_VillageBookmark bookmarkPrefab;
    AssetPoolReference<VisualObject> bookmarkFirePrefab;
    AssetPoolReference<VillageMapObject> VillagePrefab;
    std::vector<AssetReference<engine::Sprite>> VillageSprites;
    std::vector<AssetReference<engine::Texture>> bookmarkSprites;
    std::vector<AssetPoolReference<VisualObject>> battleFxPrefabs;  // by `BattleState`
    float flipTime = 2;                                             // seconds
    float bookmarkOffset = 0.5F;

    base::Event<> flipSprite;
    base::Ref<MaterialBuilder> materialBuilder;

private:
    float currentTime = 0;
};

}  // namespace tidecrown
