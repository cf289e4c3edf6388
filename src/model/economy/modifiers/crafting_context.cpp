/*
 * Supplies the base time and the cost per resource of one hero item, and picks the modifier rows
 * that fit the player's situation and the item's slot. SetSpecificStatus has to run before a base
 * value is read, because the lambdas dereference the item it stores.
 */
#include "model/economy/modifiers/crafting_context.h"

#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/types/enum_text.h"

namespace tidecrown {

CraftingContext::CraftingContext(bool updateHeroStatus, bool updateAlianceStatus)
    : Context(updateHeroStatus, updateAlianceStatus) {
    properties[construction_time] = [this] { return _heroItem->construction_time; };
    propertiesMultiValue[cost] = [this](const std::string& resource) { return _heroItem->cost.at(resource); };

    _statusFilterLevel = AddRowLevel([this](const CraftingModifierData& row) {
        return SharesBit(row.attributes.mod_target, attributes.mod_target) &&
               SharesBit(row.attributes.craft_player_effect, attributes.craft_player_effect) &&
               SharesBit(row.attributes.craft_gear_type, attributes.craft_gear_type);
    });
    AddPropertyLevel();
}

void CraftingContext::SetSpecificStatus(HeroContext heroContext, bool hasAlliance, const base::Ref<HeroItem>& item) {
    _heroItem = item;
    attributes.mod_target = heroContext;
    attributes.craft_player_effect = EffectsOnPlayer<PlayerEffect>(hasAlliance);
    // Joined with GEAR_ALL, so that rows meant for all gear match as well as rows for this slot.
    attributes.craft_gear_type = GearSlot::GEAR_ALL | ParseEnumText<GearSlot>(item->slot);
    // Comes last because the row test reads the attributes set above.
    _statusFilterLevel->Filter();
}

}  // namespace tidecrown
