/*
 * Adds a code and a level to a tile element and marks it as an NPC.
 */
#pragma once

#include <string>

#include "model/kingdom/tiles/tile_data.h"

namespace tidecrown {

/// A raider fleet on the map.
class NPCData final : public TileData {
public:
    // Covers no tile yet, so TileIndex throws until AddTileIndex is called.
    NPCData() { elementType = MapElementType::NPC; }
    NPCData(int tileIndex, std::string npcCode, int npcLevel) : code(std::move(npcCode)), level(npcLevel) {
        elementType = MapElementType::NPC;
        AddTileIndex(tileIndex);
    }

    std::string code;
    int level = 0;
};

}  // namespace tidecrown
