/*
 * Registers the slot's nodes and its number as named fields, after those of the base.
 */
#include "view/city/raiders/battle_slot.h"

#include "engine/scene/fields.h"

namespace tidecrown {

void BattleSlot::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("player", player);
    fields.Add("npc", npc);
    fields.Add("slot_id", slot_id);
}

}  // namespace tidecrown
