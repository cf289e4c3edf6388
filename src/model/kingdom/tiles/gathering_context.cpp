/*
 * Works out gathering stats by filtering modifier rows against the spot and the player's
 * situation. The constructor sets up the base values and the filter; SetSpecificStatus supplies
 * the spot and attributes, then runs the filter.
 */
#include "model/kingdom/tiles/gathering_context.h"

#include "model/economy/resources/rss.h"
#include "model/kingdom/tiles/gather_data.h"

namespace tidecrown {

GatheringContext::GatheringContext(bool updateHeroStatus, bool updateAlianceStatus)
    : Context(updateHeroStatus, updateAlianceStatus) {
    // The spot is read when the value is asked for, so SetSpecificStatus must have run before
    // then.
    properties[gathering_speed] = [this] { return _gatherData->GetGatherSpeed(); };
    properties[GATHER_LUCK] = [] { return 0.0; };

    _statusFilterLevel = AddRowLevel([this](const GatheringModifierData& row) {
        // A row has to pass all four tests; one mismatch drops it.
        return SharesBit(row.attributes.mod_target, attributes.mod_target) &&
               SharesBit(row.attributes.gather_player_effect, attributes.gather_player_effect) &&
               SharesBit(row.attributes.gather_tile_type, attributes.gather_tile_type) &&
               ContainsFirstOf(attributes.gather_resource_effect, row.attributes.gather_resource_effect);
    });
    AddPropertyLevel();
}

void GatheringContext::SetSpecificStatus(HeroContext heroContext, bool hasAlliance, const base::Ref<GatherData>& spot) {
    _gatherData = spot;
    attributes.mod_target = heroContext;
    attributes.gather_player_effect = EffectsOnPlayer<PlayerEffect>(hasAlliance);
    if (spot->IsLair()) {
        attributes.gather_tile_type = GatherEnum::TILE_LAIR;
        attributes.gather_resource_effect = {ModifierAttributes::RSS_NA};
    } else {
        attributes.gather_tile_type = RSS::IsHC(spot->resource) ? GatherEnum::TILE_HC : GatherEnum::TILE_RSS;
        // An ordinary spot offers two effects to match, the general one and its own resource,
        // while a lair offers only RSS_NA.
        attributes.gather_resource_effect = {ModifierAttributes::RSS_ALL, spot->resource};
    }
    // The filter reads the attributes set above, so it has to run after them.
    _statusFilterLevel->Filter();
}

}  // namespace tidecrown
