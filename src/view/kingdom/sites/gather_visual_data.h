#pragma once

#include "base/ordered_map.h"
#include "view/kingdom/asset_references.h"
#include "view/kingdom/camera/zoom_masks.h"
#include "view/kingdom/map_objects.h"

namespace engine {
class SpriteRenderer;
}

namespace tidecrown {

class GatherData;
class GatherVisualData;

/// A gathering spot or a lair, with the flag of whoever works it.
/// Fields: objectRenderer, flagRenderer, baseLevel (on a badge, its parent); for lairs MonumentRenderer and fx.
class GatherMapObject final : public VisualObject {
public:
    void Init(const GatherData& spot, const GatherVisualData& visualData);
    /// None for a free spot.
    void ChangeOccupant(std::optional<UserStatus> occupant);
    void SetColor(UserStatus status);
    void SetNeturalColor();
    void OnZoomChanged(ZoomLevelMask zoom);
    void OnLODChanged(LODLevelMask lod);

    void DescribeFields(engine::Fields& fields) override;

private:
    void ShowFlag(int flag);
    void ShowDetails() const;

    Livery materialSetup;      // on the field objectRenderer
    Livery flagMaterialSetup;  // on the field flagRenderer
    base::Weak<engine::SpriteRenderer> MonumentRenderer;
    base::Weak<engine::Node> fx;
    base::Weak<engine::WorldText> baseLevel;
    bool isLowZoom = false;
    bool isOcuppied = false;
};

using KingdomGatheringBookmark = KingdomBookmark;
using AssetPoolReference_KingdomGatheringBookmark = AssetPoolReference<KingdomGatheringBookmark>;

/// How gathering spots look. Its fields are the public values.
class GatherVisualData final : public engine::Behaviour {
public:
    void CreateMaterialVariations() { materialBuilder = Liveries::Shaded(); }
    void RegisterPrefabs(const base::Ref<engine::Node>& objectContainer) const;

    void DescribeFields(engine::Fields& fields) override;

    ZoomLevelMask visualZoomMask{};
    ZoomLevelMask bookmarkZoomMask{};
    AssetPoolReference_KingdomGatheringBookmark gatheringBookmarkPrefab;
    base::OrderedMap<std::string, AssetPoolReference<GatherMapObject>> gatheringPrefab;  // by resource
    base::OrderedMap<std::string, AssetReference<engine::Sprite>> MonumentTexture;       // by the type of lair

    base::Ref<MaterialBuilder> materialBuilder;
};

}  // namespace tidecrown
