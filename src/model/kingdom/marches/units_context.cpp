/*
 * Turns the situation of some troops and one unit into bit masks, and keeps the modifier rows
 * whose target masks fit. A status setter fills six masks and runs the first filter; `SetUnit`
 * fills three more and runs the second. Both filters read the shared `attributes`, so each setter
 * writes its masks before it calls `Filter`. The stat readers take base values from the current
 * unit, which must be set before a stat is asked for.
 */
#include "model/kingdom/marches/units_context.h"

#include "base/text.h"
#include "model/designdata/tables/units_data.h"
#include "model/designdata/types/enum_text.h"
#include "model/economy/resources/rss.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/users/user_data.h"

namespace tidecrown {

namespace {

// The constructor makes one reader for each pair, so a new single-value stat needs a key in the
// class and an entry here.
constexpr std::pair<const char*, int UnitData::*> UNIT_STATS[] = {
    {UnitsContext::attack, &UnitData::attack},       {UnitsContext::defense, &UnitData::defense},
    {UnitsContext::health, &UnitData::health},       {UnitsContext::speed_per_tile, &UnitData::speed_per_tile},
    {UnitsContext::upkeep, &UnitData::upkeep},       {UnitsContext::load, &UnitData::load},
    {UnitsContext::heal_time, &UnitData::heal_time}, {UnitsContext::training_time, &UnitData::train_time},
};

TroopsLocation LocationOfVillage(UserStatus owner) {
    using enum TroopsLocation;
    if (owner == UserStatus::Player) {
        return LOC_HOME;
    }
    return owner == UserStatus::Allied ? LOC_ALLY : LOC_ENEMY;
}

TroopsLocation LocationOfSpot(const GatherData& spot) {
    using enum TroopsLocation;
    if (spot.IsLair()) {
        return LOC_LAIR;
    }
    return RSS::IsHC(spot.resource) ? LOC_HC : LOC_RSS;
}

TroopsLocation LocationOf(const base::Ref<TileData>& tile) {
    using enum TroopsLocation;
    // A village must have an owner, whose status is read without a null test. An NPC gives LOC_SEA
    // | LOC_NPC, so rows for either bit fit, while villages and wonders get no sea bit. An
    // unlisted type adds nothing to the caller's mask.
    switch (tile->elementType) {
        case MapElementType::VILLAGE:
            return LocationOfVillage(tile->OwnerUser->Status());
        case MapElementType::NPC:
            return LOC_SEA | LOC_NPC;
        case MapElementType::ENCAMPMENT:
            return LOC_SEA | LOC_CAMP;
        case MapElementType::GATHERING:
            return LOC_SEA | LocationOfSpot(*tile.As<GatherData>());
        case MapElementType::WONDER:
            return LOC_WONDER;
        default:
            return {};
    }
}

}  // namespace

UnitsContext::UnitsContext(bool updateHeroStatus, bool updateAlianceStatus)
    : Context(updateHeroStatus, updateAlianceStatus) {
    for (const auto& [stat, field] : UNIT_STATS) {
        // The lambda reads `_unitData` when the stat is asked for, not now, so one reader serves
        // every later unit.
        properties[stat] = [this, field] { return *_unitData.*field; };
    }
    propertiesMultiValue[train_troop_resources] = [this](const std::string& resource) {
        return _unitData->resource_requirements.at(resource);
    };
    propertiesMultiValue[heal_troop_resources] = [this](const std::string& resource) {
        return _unitData->heal_resource_requirements.at(resource);
    };

    // A row stays only if it shares a bit in all six masks; a single miss drops it.
    _statusFilterLevel = AddRowLevel([this](const UnitModifierData& row) {
        const UnitModifierAttributes& targets = row.unitAttributes;
        return SharesBit(targets.mod_target, attributes.mod_target) &&
               SharesBit(targets.troops_player_effect, attributes.troops_player_effect) &&
               SharesBit(targets.troops_fleet_type, attributes.troops_fleet_type) &&
               SharesBit(targets.troops_state, attributes.troops_state) &&
               SharesBit(targets.troops_location, attributes.troops_location) &&
               SharesBit(targets.troops_action, attributes.troops_action);
    });
    // Tier, class and type have a level of their own, so a change of unit reruns this filter
    // without touching the status masks.
    _unitFilterLevel = AddRowLevel([this](const UnitModifierData& row) {
        const UnitModifierAttributes& targets = row.unitAttributes;
        return SharesBit(targets.troops_tier, attributes.troops_tier) &&
               SharesBit(targets.troops_troop_class, attributes.troops_troop_class) &&
               SharesBit(targets.troops_troop_type, attributes.troops_troop_type);
    });
    AddPropertyLevel();
}

// Names no tile and no march, so location and action keep just their ALL bits, and rows bound only
// to a certain place or action drop out.
void UnitsContext::SetSpecificStatus(HeroContext heroContext, bool hasAlliance) {
    BeginStatus(heroContext, hasAlliance, false);
    attributes.troops_fleet_type |= TroopsFleetType::TYPE_TROOPS_AND_OPT_HERO;
    attributes.troops_state |= TroopsState::STATE_GOING;
    _statusFilterLevel->Filter();
}

// `BeginStatus` has to run first: it assigns the masks, while the later steps add bits to them.
// Run later, it would wipe those bits.
void UnitsContext::SetMarchingContext(MarchType marchType, const base::Ref<TileData>& target, bool hasArmy,
                                      HeroContext heroContext, bool hasAlliance) {
    BeginStatus(heroContext, hasAlliance, IsRallyMarch(marchType));
    SetTroopsLocation(target);
    SetMarchingTroopsAction(marchType, target);
    SetFleetType(marchType, hasArmy, heroContext);
    attributes.troops_state |= TroopsState::STATE_GOING;
    _statusFilterLevel->Filter();
}

// A null tile gives LOC_CAMP and, by way of NONE, no ACT_DEFEND. The fleet type stays at TYPE_ALL.
void UnitsContext::SetStaticContext(const base::Ref<TileData>& tile, HeroContext heroContext, bool hasAlliance) {
    BeginStatus(heroContext, hasAlliance, false);
    SetTroopsLocation(tile);
    SetStaticTroopsAction(tile ? tile->elementType : MapElementType::NONE);
    attributes.troops_state |= TroopsState::STATE_STATIC;
    _statusFilterLevel->Filter();
}

void UnitsContext::SetUnit(const base::Ref<UnitData>& unit) {
    // The same unit is passed over only while the level reports itself filtered; otherwise its
    // rows are chosen anew.
    if (_unitFilterLevel->filtered() && unit == _unitData) {
        return;
    }
    SetUnitData(*unit);
    _unitData = unit;
    _unitFilterLevel->Filter();
}

void UnitsContext::BeginStatus(HeroContext heroContext, bool hasAlliance, bool isRally) {
    attributes.mod_target = heroContext;
    attributes.troops_player_effect = EffectsOnPlayer<FleetPlayerEffect>(hasAlliance);
    if (isRally) {
        attributes.troops_player_effect |= FleetPlayerEffect::EFFECT_RALLY;
    }
    // The ALL bits let general rows through, and the setters add special bits beside them. For an
    // attack the action mask ends as ACT_ALL | ACT_ASSAULT, so general rows and assault rows both
    // fit.
    attributes.troops_fleet_type = TroopsFleetType::TYPE_ALL;
    attributes.troops_state = TroopsState::STATE_ALL;
    attributes.troops_location = TroopsLocation::LOC_ALL;
    attributes.troops_action = TroopsAction::ACT_ALL;
}

void UnitsContext::SetTroopsLocation(const base::Ref<TileData>& tile) {
    attributes.troops_location |= tile ? LocationOf(tile) : TroopsLocation::LOC_CAMP;
}

void UnitsContext::SetMarchingTroopsAction(MarchType marchType, const base::Ref<TileData>& target) {
    using enum TroopsAction;
    // Gathering at a spot that has an owner counts as an assault, at a free one as an occupation.
    // March types without a branch below, such as SCOUT, keep ACT_ALL alone.
    const bool fightsForSpot = marchType == MarchType::GATHER_OUTWARD && target && target->OwnerUser;
    if (marchType == MarchType::ATTACK || fightsForSpot) {
        attributes.troops_action |= ACT_ASSAULT;
    } else if (marchType == MarchType::GATHER_OUTWARD || marchType == MarchType::ENCAMP_OUTWARD) {
        attributes.troops_action |= ACT_OCCUPY;
    } else if (marchType == MarchType::RALLY_ATTACK) {
        attributes.troops_action |= ACT_RALLY_PROGRESS;
    } else if (marchType == MarchType::RALLY_JOIN) {
        attributes.troops_action |= ACT_RALLY_JOIN;
    }
}

void UnitsContext::SetFleetType(MarchType marchType, bool hasArmy, HeroContext heroContext) {
    using enum TroopsFleetType;
    if (marchType == MarchType::RESOURCE) {
        attributes.troops_fleet_type |= TYPE_TRADE;
    } else if (marchType == MarchType::SCOUT) {
        attributes.troops_fleet_type |= TYPE_SCOUT;
    } else {
        // The hero is alone only with the LOC bit and no army; a march with neither still gets
        // TYPE_TROOPS_AND_OPT_HERO.
        const bool heroAlone = SharesBit(heroContext, HeroContext::LOC) && !hasArmy;
        attributes.troops_fleet_type |= heroAlone ? TYPE_HERO : TYPE_TROOPS_AND_OPT_HERO;
    }
}

void UnitsContext::SetStaticTroopsAction(MapElementType elementType) {
    using enum MapElementType;
    if (elementType == VILLAGE || elementType == ENCAMPMENT || elementType == GATHERING || elementType == WONDER) {
        attributes.troops_action |= TroopsAction::ACT_DEFEND;
    }
}

void UnitsContext::SetUnitData(const UnitData& unit) {
    // The names cross here: `rsw` gives the troop type and `type` the troop class. The tier is
    // made into a name first, so tier 3 is parsed from "T_3" and joined to T_ALL.
    attributes.troops_troop_type = TroopType::ALL | ParseEnumText<TroopType>(base::ToUpper(unit.rsw));
    attributes.troops_troop_class = TroopClass::ALL | ParseEnumText<TroopClass>(base::ToUpper(unit.type));
    attributes.troops_tier = TroopTier::T_ALL | ParseEnumText<TroopTier>("T_" + std::to_string(unit.tier));
}

}  // namespace tidecrown
