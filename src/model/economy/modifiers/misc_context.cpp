/*
 * Sets up base values and a row filter for stats that hang on the player, a rally or a hero
 * instead of on an item. The constructor registers the values and the filter levels;
 * SetSpecificStatus then fills in the attributes and runs the filter against them.
 */
#include "model/economy/modifiers/misc_context.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/settings_data.h"

namespace tidecrown {

MiscContext::MiscContext(bool updateHeroStatus, bool updateAlianceStatus)
    : Context(updateHeroStatus, updateAlianceStatus) {
    // Read from the settings at each request, not once at construction.
    properties[INSTA_SPEEDUP_TIME] = [] { return Design().settingsData->ResourcesSettingsData().free_speedup_seconds; };
    for (const char* stat : {PVE_ENERGY_MAX, PVE_ENERGY_REGEN, PVE_ENERGY_COST, ASSAULT_LUCK, GUILD_GIFT_PTS,
                             RALLY_WAIT_TIME, DAILY_QUEST_TIME, ALLIANCE_QUEST_TIME, AC_REWARD}) {
        // On a base of 0 a flat modifier of 25 gives 25, while a percentage alone leaves 0.
        properties[stat] = [] { return 0.0; };
    }

    _statusFilterLevel = AddRowLevel([this](const MiscModifierData& row) {
        return SharesBit(row.attributes.mod_target, attributes.mod_target) &&
               SharesBit(row.attributes.misc_player_effect, attributes.misc_player_effect) &&
               ContainsFirstOf(attributes.misc_hero_type, row.attributes.misc_hero_type);
    });
    AddPropertyLevel();
}

void MiscContext::SetSpecificStatus(HeroContext heroContext, bool hasAlliance, bool isRally,
                                    const std::string& heroId) {
    attributes.mod_target = heroContext;
    attributes.misc_player_effect = EffectsOnPlayer<FleetPlayerEffect>(hasAlliance);
    if (isRally) {
        // Added to the mask, not put in its place, so rows that fit the player outside a rally
        // still match.
        attributes.misc_player_effect |= FleetPlayerEffect::EFFECT_RALLY;
    }
    if (heroId.empty()) {
        attributes.misc_hero_type = {HERO_NA};
    } else {
        attributes.misc_hero_type = {HERO_ALL, heroId};
    }
    // The row test reads the attributes, so they must be complete by now.
    _statusFilterLevel->Filter();
}

}  // namespace tidecrown
