/*
 * Turns what stands on a tile into text: a short name for it, or a whole sentence for sharing its
 * location. Both branch on the element type, then draw on the tile's owner and on the design data,
 * and most of the wording comes from LM::_ by key. A missing resource, lair or hero gives a
 * fallback text, so a gap in the design data still yields something to show.
 */
#include "model/kingdom/map/text_utils.h"

#include <fmt/core.h>

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/map_data.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/tiles/npc_data.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/text/lm.h"

namespace tidecrown::TextUtils {
namespace {

constexpr const char* UNKNOWN_GATHER = "Unknown Gather";
constexpr std::string_view PLAYER_NAME = "{PlayerName}";

// Counting a null tile as NONE sends it to the default branch of the switches below, so the cases
// that read the tile never meet a null one.
MapElementType TypeOf(const base::Ref<TileData>& tile) {
    return tile ? tile->elementType : MapElementType::NONE;
}

// Takes two look-ups: the lair by its id, then the hero by the lair's type. If either finds
// nothing, the fallback is returned as it stands, without translation.
std::string LairName(const std::string& lairId) {
    const base::Ref<LairData> lair = Design().lairData->GetLair(lairId);
    const base::Ref<HeroData> hero = lair ? Design().heroesData->GetHeroData(lair->type) : nullptr;
    if (!hero) {
        return UNKNOWN_GATHER;
    }
    return LM::_("UI_TILE_HERONAME_SHRINE_LEVEL", {{N, lair->loot_bag_level}, {HERO_NAME, hero->GetName()}});
}

// An owner may be known without a village, and a tile may have no owner. The level is then 0, and
// without an owner the name is empty too.
std::string DescribeCity(const base::Ref<TileData>& tile) {
    const base::Ref<VillageData> village = tile->OwnerUser ? tile->OwnerUser->village : nullptr;
    return LM::_("UI_TILE_CITY_OF", {{N, village ? village->VillageLevel() : 0}, {PLAYER_NAME, GetOwnerName(tile)}});
}

// An owner selects the sentence for an occupied spot. The kind fills a differently named
// placeholder in each of the two sentences, so a key and its placeholder have to change together.
std::string DescribeSpot(const base::Ref<TileData>& tile, int level, const std::string& kind) {
    if (tile->OwnerUser) {
        return LM::_("UI_TILE_SHRINE_RESOURCE_OCCUPIED",
                     {{N, level}, {"{ShrineType/Resource}", kind}, {PLAYER_NAME, GetOwnerName(tile)}});
    }
    return LM::_("UI_TILE_SHRINE_LEVEL", {{N, level}, {"{ShrineType}", kind}});
}

// Lairs are not told apart here as they are in GetGatherName: the kind is the resource's name for
// them too.
std::string DescribeGathering(const base::Ref<GatherData>& spot) {
    const base::Ref<ResourceTileData> resource = spot->GetResourceData();
    return DescribeSpot(spot, spot->level, resource ? LM::_(resource->lirra_key) : UNKNOWN_GATHER);
}

}  // namespace

// An index outside the map finds no tile and so reads as open sea.
std::string GetTileFormatedName(int tileIndex) {
    return GetTileFormatedName(Game().kingdom->MapController->GetTileData(tileIndex));
}

std::string GetTileFormatedName(const base::Ref<TileData>& tileData) {
    switch (TypeOf(tileData)) {
        case MapElementType::VILLAGE:
        case MapElementType::ENCAMPMENT:
            return GetOwnerName(tileData);
        case MapElementType::NPC: {
            const NPCData& npc = *tileData.As<NPCData>();
            return GetNPCName(npc.code, npc.level, false);
        }
        case MapElementType::GATHERING:
            return GetGatherName(tileData.As<GatherData>());
        // Takes the null tile, NONE and the element types that have no case above.
        default:
            return LM::_("OPEN_SEA");
    }
}

// A code without a hero stands in for the name, so a code "abc" that is not in the table gives
// "abc" at level 0, and "abc" with the short level label and 3 at level 3.
std::string GetNPCName(const std::string& code, int level, bool nameFirst) {
    const base::Ref<HeroData> hero = Design().heroesData->GetHeroData(code);
    const std::string name = hero ? hero->GetName() : code;
    if (level == 0) {
        return name;
    }
    const std::string rank = fmt::format("{} {}", LM::_("LevelShort"), level);
    return nameFirst ? name + " " + rank : rank + " " + name;
}

std::string GetOwnerTileOrTileName(const base::Ref<TileData>& tileData) {
    // The type is tested first because it also rules out a null tile before the owner is read.
    const bool isOccupiedSpot = TypeOf(tileData) == MapElementType::GATHERING && tileData->OwnerUser;
    return isOccupiedSpot ? GetOwnerName(tileData) : GetTileFormatedName(tileData);
}

std::string GetOwnerName(const base::Ref<TileData>& tileData) {
    return tileData && tileData->OwnerUser ? tileData->OwnerUser->FullName() : "";
}

// The resource is checked before the lair, so a lair whose resource data is missing gets the
// fallback and not its hero's name.
std::string GetGatherName(const base::Ref<GatherData>& gatherData) {
    const base::Ref<ResourceTileData> resource = gatherData ? gatherData->GetResourceData() : nullptr;
    if (!resource) {
        return UNKNOWN_GATHER;
    }
    if (gatherData->IsLair()) {
        return LairName(gatherData->lairID);
    }
    return fmt::format("{0} {1} {2}", LM::_(resource->lirra_key), LM::_("LevelShort"), gatherData->level);
}

std::string GetShareLocationFormatedData(int tileIndex) {
    const KingdomMapController& map = *Game().kingdom->MapController;
    const base::Ref<TileData> tile = map.GetTileData(tileIndex);
    switch (TypeOf(tile)) {
        case MapElementType::VILLAGE:
            return DescribeCity(tile);
        case MapElementType::NPC:
            // The kind is the name of the element type, so all NPC tiles share it; the captain's
            // name is not part of this sentence.
            return DescribeSpot(tile, tile.As<NPCData>()->level, base::EnumName(tile->elementType));
        case MapElementType::ENCAMPMENT:
            return LM::_("UI_TILE_ANCHORAGE_OCCUPIED", {{PLAYER_NAME, GetOwnerName(tile)}});
        case MapElementType::GATHERING:
            return DescribeGathering(tile.As<GatherData>());
        default:
            // With no element to describe, the terrain decides between an empty spot on land and
            // an empty anchorage.
            return LM::_(map.GetTileType(tileIndex) == TileType::LAND ? "UI_TILE_EMPTY_SPOT_LAND"
                                                                      : "UI_TILE_EMPTY_ANCHORAGE");
    }
}

std::string GetFullUsername(std::string_view allianceTag, std::string_view username) {
    return allianceTag.empty() ? std::string(username) : fmt::format("[{}] {}", allianceTag, username);
}

}  // namespace tidecrown::TextUtils
