#pragma once

#include <string>

#include "base/log.h"

namespace engine {
class Node;
}

namespace tidecrown {

class NPCData;

/// How raiders look on the map, and what they are called.
class NPCVisualData {
public:
    /// The animated figure that screens show for a hero or a raider; null when there is none.
    [[nodiscard]] static base::Ref<engine::Node> GetNPCPrefabUI(const std::string& /*heroId*/) {
        NotBuiltYet("NPCVisualData::GetNPCPrefabUI");
        return nullptr;
    }
    [[nodiscard]] static std::string GetNPCName(const NPCData& /*npcData*/) {
        NotBuiltYet("NPCVisualData::GetNPCName");
        return {};
    }
};

}  // namespace tidecrown
