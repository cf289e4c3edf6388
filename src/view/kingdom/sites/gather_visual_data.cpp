/*
 * Dresses a gathering spot or lair with its colours, level, monument and occupant's flag, and
 * declares the prefabs and masks that such spots use. Init sets what depends on the tile, while
 * occupant and level of detail arrive through separate calls. Those two are kept as flags, and
 * ShowDetails combines them to decide which parts are active.
 */
#include "view/kingdom/sites/gather_visual_data.h"

#include "engine/scene/fields.h"
#include "engine/text/world_text.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/map_data.h"
#include "model/kingdom/tiles/gather_data.h"

namespace tidecrown {

void GatherMapObject::Init(const GatherData& spot, const GatherVisualData& visualData) {
    // Both liveries draw on the builder of the visual data, so CreateMaterialVariations has to run
    // before an object is initialised.
    materialSetup.Use(visualData.materialBuilder);
    flagMaterialSetup.Use(visualData.materialBuilder);

    const base::Ref<LairData> lair = spot.IsLair() ? Design().lairData->GetLair(spot.lairID) : nullptr;
    const base::Ref<engine::Sprite> monument =
        lair ? visualData.MonumentTexture.ValueOr(lair->type).GetPrefab() : nullptr;
    // A spot that is no lair sets a null sprite, which clears any earlier monument and makes
    // ShowDetails hide its node and effect.
    if (MonumentRenderer) {
        MonumentRenderer->SetSprite(monument);
    }
    // A lair shows the level of its loot bag in place of the spot's own: with a loot_bag_level of
    // 7 on a spot of level 3, the badge reads 7.
    baseLevel->SetText(std::to_string(lair ? lair->loot_bag_level : spot.level));
}

void GatherMapObject::ChangeOccupant(std::optional<UserStatus> occupant) {
    isOcuppied = occupant.has_value();
    occupant ? SetColor(*occupant) : SetNeturalColor();
    ShowDetails();
}

// This recolours only and leaves isOcuppied alone, so it suits a change of status under the same
// occupant; ChangeOccupant is the call that shows or hides the flag.
void GatherMapObject::SetColor(UserStatus status) {
    ShowFlag(SHADED.Of(status));
}

void GatherMapObject::SetNeturalColor() {
    ShowFlag(SHADED.neutral);
}

void GatherMapObject::ShowFlag(int flag) {
    materialSetup.Show(flag);
    flagMaterialSetup.Show(flag);
}

void GatherMapObject::OnZoomChanged(ZoomLevelMask zoom) {
    // The parent is switched rather than the text, so the badge goes together with its number.
    baseLevel->GetNode().Parent()->SetActive(Has(zoom, ZoomLevelMask::NAME));
}

void GatherMapObject::OnLODChanged(LODLevelMask lod) {
    isLowZoom = Has(lod, LODLevelMask::LOD0 | LODLevelMask::LOD1);
    ShowDetails();
}

// The flag needs both an occupant and a near level of detail, so an occupied spot seen from afar
// shows none. isLowZoom starts false, which keeps these details hidden until OnLODChanged has been
// called.
void GatherMapObject::ShowDetails() const {
    flagMaterialSetup.renderer->GetNode().SetActive(isOcuppied && isLowZoom);
    if (MonumentRenderer) {
        const bool shown = isLowZoom && MonumentRenderer->GetSprite();
        MonumentRenderer->GetNode().SetActive(shown);
        fx->SetActive(shown);
    }
}

void GatherMapObject::DescribeFields(engine::Fields& fields) {
    VisualObject::DescribeFields(fields);
    fields.Add("objectRenderer", materialSetup.renderer);
    fields.Add("flagRenderer", flagMaterialSetup.renderer);
    fields.Add("MonumentRenderer", MonumentRenderer);
    fields.Add("fx", fx);
    fields.Add("baseLevel", baseLevel);
}

void GatherVisualData::RegisterPrefabs(const base::Ref<engine::Node>& objectContainer) const {
    for (const auto& [resource, spot] : gatheringPrefab) {
        spot.CreatePool(objectContainer);
    }
    gatheringBookmarkPrefab.CreatePool(objectContainer);
}

void GatherVisualData::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("visualZoomMask", visualZoomMask);
    fields.Add("bookmarkZoomMask", bookmarkZoomMask);
    fields.Add("gatheringBookmarkPrefab", gatheringBookmarkPrefab);
    fields.Add("gatheringPrefab", gatheringPrefab);
    fields.Add("MonumentTexture", MonumentTexture);
}

}  // namespace tidecrown
