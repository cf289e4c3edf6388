#pragma once

#include "engine/scene/behaviour.h"

namespace tidecrown {

/// Where a raider lands, and where the player's hero stands to fight. Fields: slot_id, player, npc.
class BattleSlot final : public engine::Behaviour {
public:
    void DescribeFields(engine::Fields& fields) override;

    base::Weak<engine::Node> player;
    base::Weak<engine::Node> npc;
    int slot_id = 0;
};

}  // namespace tidecrown
