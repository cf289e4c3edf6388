#pragma once

#include "model/designdata/tables/modifiers_data.h"
#include "model/economy/modifiers/context.h"

namespace tidecrown {

class HeroItem;

/// The time and the cost of crafting a hero item.
class CraftingContext final : public Context<CraftingModifierData, CraftingModifierAttributes> {
public:
    static constexpr const char* construction_time = "_construction_time";
    /// By resource.
    static constexpr const char* cost = "_cost";
    /// Modifiers may name these, but the client has no base value for them.
    static constexpr const char* CRAFT_LUCK = "CRAFT_LUCK";
    static constexpr const char* CORE_CRAFT_COST = "CORE_CRAFT_COST";
    static constexpr const char* CORE_CRAFT_TIME = "CORE_CRAFT_TIME";
    static constexpr const char* CORE_CRAFT_LUCK = "CORE_CRAFT_LUCK";
    static constexpr const char* CORE_GEAR_DURABILITY = "CORE_GEAR_DURABILITY";
    static constexpr const char* GEAR_GEM_SLOT = "GEAR_GEM_SLOT";

    CraftingContext(bool updateHeroStatus, bool updateAlianceStatus);

    void SetGeneralStatus(const base::Ref<HeroItem>& item) {
        SetSpecificStatus(GetCityHeroStatus(), IsInAlliance(), item);
    }
    void SetSpecificStatus(HeroContext heroContext, bool hasAlliance, const base::Ref<HeroItem>& item);

private:
    base::Ref<FilterLevel> _statusFilterLevel;
    base::Ref<HeroItem> _heroItem;
};

}  // namespace tidecrown
