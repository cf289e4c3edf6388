#pragma once

#include <string>

#include "base/log.h"

namespace tidecrown {

class NPCData;

/// How raiders look on the map, and what they are called.
class NPCVisualData {
public:
    [[nodiscard]] static std::string GetNPCName(const NPCData& /*npcData*/) {
        NotBuiltYet("NPCVisualData::GetNPCName");
        return {};
    }
};

}  // namespace tidecrown
