/*
 * Declares the context for stats without an object of their own: the public constants are the keys
 * under which the constructor registers base values, and a status call selects the rows that count
 * for them.
 */
#pragma once

#include "model/designdata/tables/modifiers_data.h"
#include "model/economy/modifiers/context.h"

namespace tidecrown {

/// The stats that belong to no thing. All but the free speed-up period have a base of 0.
class MiscContext final : public Context<MiscModifierData, MiscModifierAttributes> {
public:
    static constexpr const char* INSTA_SPEEDUP_TIME = "INSTA_SPEEDUP_TIME";
    static constexpr const char* PVE_ENERGY_MAX = "PVE_ENERGY_MAX";
    static constexpr const char* PVE_ENERGY_REGEN = "PVE_ENERGY_REGEN";
    static constexpr const char* PVE_ENERGY_COST = "PVE_ENERGY_COST";
    static constexpr const char* ASSAULT_LUCK = "ASSAULT_LUCK";
    static constexpr const char* GUILD_GIFT_PTS = "GUILD_GIFT_PTS";
    static constexpr const char* RALLY_WAIT_TIME = "RALLY_WAIT_TIME";
    static constexpr const char* DAILY_QUEST_TIME = "DAILY_QUEST_TIME";
    static constexpr const char* ALLIANCE_QUEST_TIME = "ALLIANCE_QUEST_TIME";
    static constexpr const char* AC_REWARD = "AC_REWARD";

    MiscContext(bool updateHeroStatus, bool updateAlianceStatus);

    /// `heroId` is empty when no hero is concerned.
    void SetGeneralStatus(bool isRally, const std::string& heroId) {
        // Looks up the hero context and the alliance membership itself, and leaves the rest to
        // SetSpecificStatus.
        SetSpecificStatus(GetCityHeroStatus(), IsInAlliance(), isRally, heroId);
    }
    void SetSpecificStatus(HeroContext heroContext, bool hasAlliance, bool isRally, const std::string& heroId);

private:
    // The only entry in the hero attribute when no hero is concerned.
    static constexpr const char* HERO_NA = "HERO_NA";
    // Listed ahead of the hero's own id when there is one.
    static constexpr const char* HERO_ALL = "HERO_ALL";

    // Kept from the constructor so that each status change can run this level again.
    base::Ref<FilterLevel> _statusFilterLevel;
};

}  // namespace tidecrown
