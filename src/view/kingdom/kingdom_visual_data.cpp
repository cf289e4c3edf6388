/*
 * Binds the members of the sea map's visual data to the field names under which scenes and
 * templates store them. The strings are the link to that data, so a member can be renamed freely,
 * but changing a string needs the same change in the data.
 */
#include "view/kingdom/kingdom_visual_data.h"

#include "engine/scene/fields.h"
#include "view/kingdom/bookmarks/bookmark_visual_data.h"
#include "view/kingdom/march/march_visual_data.h"
#include "view/kingdom/march/ship_visual_data.h"
#include "view/kingdom/npc/npc_visual_data.h"
#include "view/kingdom/sites/encampment_visuals.h"
#include "view/kingdom/sites/gather_visual_data.h"
#include "view/kingdom/village/village_visual_data.h"

namespace tidecrown {

// A plain struct with no base fields to describe, unlike the two behaviours below, which add the
// base's fields before their own.
void IslandDetail::DescribeFields(engine::Fields& fields) {
    fields.Add("indexesFileName", indexesFileName);
    fields.Add("IslandSprite", IslandSprite);
    fields.Add("FoamSprite", FoamSprite);
}

void IslandsDescription::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("islandDetail", islandDetail);
}

void KingdomVisualData::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    // Both sets are bound, though KingdomScene hands only zoomDataHighEnd to the zoom controller.
    fields.Add("zoomDataLowEnd", zoomDataLowEnd);
    fields.Add("zoomDataHighEnd", zoomDataHighEnd);
    fields.Add("villageVisualData", villageVisualData);
    fields.Add("bookmarkVisualData", bookmarkVisualData);
    fields.Add("shipVisualData", shipVisualData);
    fields.Add("marchVisualData", marchVisualData);
    fields.Add("gatheringVisualData", gatheringVisualData);
    fields.Add("encampmentVisualData", encampmentVisualData);
    fields.Add("npcVisualData", npcVisualData);
    fields.Add("KingdomWaterPrefab", KingdomWaterPrefab);
    fields.Add("islandBaseMaterial", islandBaseMaterial);
    fields.Add("foamBaseMaterial", foamBaseMaterial);
    fields.Add("islandsData", islandsData);
}

}  // namespace tidecrown
