/*
 * Declares a modifier context for one gathering spot, which must be given through either status
 * method before the gathering speed is read.
 */
#pragma once

#include "model/designdata/tables/modifiers_data.h"
#include "model/economy/modifiers/context.h"

namespace tidecrown {

class GatherData;

/// The stats of gathering on one spot of the map.
class GatheringContext final : public Context<GatheringModifierData, GatheringModifierAttributes> {
public:
    static constexpr const char* gathering_speed = "_gathering_speed";
    static constexpr const char* GATHER_LUCK = "GATHER_LUCK";

    GatheringContext(bool updateHeroStatus, bool updateAlianceStatus);

    // Uses the city hero's status and the player's current alliance membership; SetSpecificStatus
    // lets the caller choose both.
    void SetGeneralStatus(const base::Ref<GatherData>& spot) {
        SetSpecificStatus(GetCityHeroStatus(), IsInAlliance(), spot);
    }
    void SetSpecificStatus(HeroContext heroContext, bool hasAlliance, const base::Ref<GatherData>& spot);

private:
    base::Ref<FilterLevel> _statusFilterLevel;
    base::Ref<GatherData> _gatherData;
};

}  // namespace tidecrown
