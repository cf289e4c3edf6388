#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "view/kingdom/camera/kingdom_zoom_controller.h"

namespace engine {
class Material;
class Sprite;
}  // namespace engine

namespace tidecrown {

class BookmarkVisualData;
class EncampmentVisualData;
class GatherVisualData;
class KingdomVisualRenderer;
class MarchVisualData;
class NPCVisualData;
class ShipVisualData;
class VillageVisualData;

/// A kind of island. Either sprite may be missing.
struct IslandDetail {
    void DescribeFields(engine::Fields& fields);

    std::string indexesFileName;
    base::Ref<engine::Sprite> IslandSprite;
    base::Ref<engine::Sprite> FoamSprite;
};

/// The kinds of island, as a scene lists them. Fields: islandDetail.
class IslandsDescription final : public engine::Behaviour {
public:
    void DescribeFields(engine::Fields& fields) override;

    std::vector<IslandDetail> islandDetail;
};

/// How everything on the sea map looks, and at which zoom.
class KingdomVisualData final : public engine::Behaviour {
public:
    void DescribeFields(engine::Fields& fields) override;

    ZoomVisualData zoomDataLowEnd;
    ZoomVisualData zoomDataHighEnd;
    base::Ref<VillageVisualData> villageVisualData;
    base::Ref<BookmarkVisualData> bookmarkVisualData;
    base::Ref<ShipVisualData> shipVisualData;
    base::Ref<MarchVisualData> marchVisualData;
    base::Ref<GatherVisualData> gatheringVisualData;
    base::Ref<EncampmentVisualData> encampmentVisualData;
    base::Ref<NPCVisualData> npcVisualData;
    base::Ref<KingdomVisualRenderer> KingdomWaterPrefab;
    base::Ref<engine::Material> islandBaseMaterial;
    base::Ref<engine::Material> foamBaseMaterial;
    std::vector<IslandDetail> islandsData;
};

}  // namespace tidecrown
