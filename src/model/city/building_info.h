#pragma once

#include <string>

#include "base/json.h"
#include "base/ordered_map.h"
#include "model/designdata/types/building_types.h"

namespace tidecrown {

/// What happens to a building.
NAMED_ENUM(BuildAction, AlreadyBuilt, Construct, Upgrade, Deconstruct);
/// The moment of that action.
NAMED_ENUM(BuildEvent, Start, End, Instant, Cancel);

/// One building of the city, shared by all who show it. A building timer carries one, at the level before the job.
struct BuildingInfo final : base::Object {
    BuildingInfo() = default;
    explicit BuildingInfo(BuildingId code, int slot = 0, int startLevel = 0)
        : building_code(code), level(startLevel), slot_id(slot) {}

    [[nodiscard]] int nextLevel() const { return level + 1; }
    [[nodiscard]] std::string codeName() const { return base::EnumName(building_code); }
    [[nodiscard]] bool AlreadyBuilt() const { return level > 0; }
    void LevelUp() { ++level; }
    void SetSlotLevel(int slot, int newLevel) {
        slot_id = slot;
        level = newLevel;
    }

    BuildingId building_code{};
    std::string buildingName;
    std::string resourceProduced;
    /// What the end of the timer adds to the player's modifiers.
    base::OrderedMap<std::string, double> modifier_differences;
    int level = 0;
    int slot_id = 0;
};
JSON_FIELDS(BuildingInfo, building_code, buildingName, resourceProduced, modifier_differences, level, slot_id);

}  // namespace tidecrown
