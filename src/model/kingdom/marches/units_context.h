/*
 * Gives unit stats under the modifiers that fit the troops' situation. A caller first picks the
 * situation with one of the status setters, then the unit with `SetUnit`, and then reads stats by
 * the keys below. Each status setter builds its masks afresh, so nothing of the previous situation
 * carries over.
 */
#pragma once

#include "model/designdata/tables/modifiers_data.h"
#include "model/economy/modifiers/context.h"
#include "model/network/messages/map_types.h"
#include "model/network/messages/march_types.h"

namespace tidecrown {

class TileData;
class UnitData;

/// The stats of a unit: at home, under way or holding a tile.
class UnitsContext final : public Context<UnitModifierData, UnitModifierAttributes> {
public:
    // These keys must match those the constructor registers, as a stat is found by its key alone.
    static constexpr const char* attack = "_attack";
    static constexpr const char* defense = "_defense";
    static constexpr const char* health = "_health";
    static constexpr const char* speed_per_tile = "_speed_per_tile";
    static constexpr const char* upkeep = "_upkeep";
    static constexpr const char* load = "_load";
    static constexpr const char* heal_time = "_heal_time";
    static constexpr const char* training_time = "_training_time";
    /// These two by resource.
    static constexpr const char* train_troop_resources = "_train_troop_resources";
    static constexpr const char* heal_troop_resources = "_heal_troop_resources";

    UnitsContext(bool updateHeroStatus, bool updateAlianceStatus);

    // Uses the hero status and alliance membership that the context itself reports, where the
    // other setters take them from the caller.
    void SetGeneralStatus() { SetSpecificStatus(GetCityHeroStatus(), IsInAlliance()); }
    void SetSpecificStatus(HeroContext heroContext, bool hasAlliance);
    /// `target` is null for the open sea.
    void SetMarchingContext(MarchType marchType, const base::Ref<TileData>& target, bool hasArmy,
                            HeroContext heroContext, bool hasAlliance);
    void SetStaticContext(const base::Ref<TileData>& tile, HeroContext heroContext, bool hasAlliance);
    // Must not be null: the unit is dereferenced at once to fill its masks.
    void SetUnit(const base::Ref<UnitData>& unit);

private:
    /// Starts from the masks that hold in every situation.
    void BeginStatus(HeroContext heroContext, bool hasAlliance, bool isRally);
    void SetTroopsLocation(const base::Ref<TileData>& tile);
    void SetMarchingTroopsAction(MarchType marchType, const base::Ref<TileData>& target);
    void SetFleetType(MarchType marchType, bool hasArmy, HeroContext heroContext);
    void SetStaticTroopsAction(MapElementType elementType);
    void SetUnitData(const UnitData& unit);

    // Added before the unit level; it tests the six masks that the status setters write.
    base::Ref<FilterLevel> _statusFilterLevel;
    base::Ref<FilterLevel> _unitFilterLevel;
    // Empty until the first `SetUnit`, and dereferenced by every stat reader.
    base::Ref<UnitData> _unitData;
};

}  // namespace tidecrown
