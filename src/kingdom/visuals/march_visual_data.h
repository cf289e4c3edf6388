#pragma once

#include "content/registry/sprites.h"
#include "economy/troops/march_data.h"

namespace tidecrown {

/// How marches look.
class MarchVisualData {
public:
    /// The picture that warns of an incoming march.
    static const SpriteConfig* GetHUDIcon(MarchType type) {
        switch (type) {
            case MarchType::SCOUT:
                return Sprites::EnemyScout;
            case MarchType::REINFORCE:
            case MarchType::RALLY_JOIN:
                return Sprites::IncomingReinforcements;
            case MarchType::RESOURCE:
                return Sprites::IncomingTradeFleet;
            default:
                return Sprites::EnemyAttack;
        }
    }
};

}  // namespace tidecrown
