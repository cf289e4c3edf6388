/*
 * Holds what stands on each tile and answers the client's questions about it. A tile is a number,
 * row times MAP_SIZE plus column, and holds either a site from the world's list or a player's
 * village, which is found through the player's own `tile`. KindAt and OwnerAt are the base of
 * nearly everything else: finding free water, describing tiles, and moving or removing players. A
 * change that others should see is pushed to all once it has been made, because the messages
 * describe the tile as it stands then.
 */
#include "rules/sea/map.h"

#include "base/random.h"
#include "rules/economy/heroes.h"
#include "rules/economy/items.h"
#include "rules/economy/stats.h"
#include "rules/rules.h"
#include "rules/sea/marches.h"

namespace sandbox {
namespace {

constexpr int TILE_IS_OCCUPIED = 5004;
constexpr int HOME_WATERS = 192 * MAP_SIZE + 192;  // the middle of a sector; every player starts near it
constexpr int SETTLING_RANGE = 6;
constexpr size_t LATEST_SITES_KEPT = 50;

/// Rings around the home waters: the further out, the fewer and the stronger.
struct Ring {
    int range;
    int count;
    int highestLevel;
};
// Sorted from near to far, since Respawn takes the first ring that reaches far enough. The last
// range has to cover every distance on the map, as Respawn counts on a match. Populate draws from
// a ring's whole range, inner waters included, so stronger sites can also lie close to home.
constexpr std::array RINGS = {Ring{9, 26, 2}, Ring{30, 130, 4}, Ring{2 * MAP_SIZE, 700, 10}};

struct Neighbour {
    const char* name;
    int hallLevel;
    const char* leader;  // a hero of its own, so that the ports do not all show one face
};
constexpr std::array NEIGHBOURS = {Neighbour{"Nausicaa", 3, "Artemis"},  Neighbour{"Idomeneus", 6, "Poseidon"},
                                   Neighbour{"Thalassa", 2, "Perseus"},  Neighbour{"Leandros", 11, "Hector"},
                                   Neighbour{"Kallisto", 4, "Poseidon"}, Neighbour{"Demetrios", 8, "Artemis"}};

// A hero the player lacks is unlocked by granting exactly the shards that its level 1 requires. It
// must be among the player's heroes after that, with at least one preset, because both are read
// below.
void Lead(const Realm& realm, Player& player, const std::string& hero) {
    if (!player.heroes.contains(hero)) {
        GrantShards(realm, player, hero,
                    realm.design.Row("heroes", hero).at("levels").at("1").at("requirements").at(hero));
    }
    player.leader = hero;
    player.leader_preset = player.heroes.at(hero).presets.begin()->first;
}

const Json& AnyOf(const Json& rows, int highestLevel) {
    // Draws until a row fits, so rows must hold at least one level from 1 to `highestLevel`, or
    // this never ends. Rows below level 1 are never picked.
    while (true) {
        const Json& row = rows.at(base::Random::Range(0, static_cast<int>(rows.size())));
        if (row.at("level") >= 1 && row.at("level") <= highestLevel) {
            return row;
        }
    }
}

Site NewSite(const Realm& realm, SiteKind kind, int highestLevel) {
    constexpr int SECONDS_OF_WORK = 600;

    if (kind == SiteKind::Npc) {
        const Json& npc = AnyOf(realm.design.Row("npcs", "npc_info"), highestLevel);
        return {kind, npc.at("code"), npc.at("level")};
    }
    const Json& spot = AnyOf(realm.design.Row("gathering", "tiles_info"), highestLevel);
    // A spot holds what 600 seconds of gathering bring: a speed of 2.5 gives 1500. The fraction is
    // cut off.
    return {kind, spot.at("code"), spot.at("level"),
            static_cast<int>(spot.at("gathering_speed").get<double>() * SECONDS_OF_WORK)};
}

void Populate(Realm& realm) {
    // Seeded before the ports are created, since their places are drawn from the same random
    // numbers as the sites.
    base::Random::Seed(1);  // every new world starts alike
    for (const Neighbour& neighbour : NEIGHBOURS) {
        Player& player = CreatePlayer(realm, neighbour.name);
        // The hooks that CreatePlayer runs must already have given the player a town hall, because
        // the result of find is used unchecked.
        std::ranges::find(player.buildings, "BLDTOWNHALL", &Building::code)->level = neighbour.hallLevel;
        // Troops grow with the square of the hall's level: 135 at level 3, 1815 at level 11.
        player.troops.alive = {{"HOPLITE_T1", 15 * neighbour.hallLevel * neighbour.hallLevel}};
        Lead(realm, player, neighbour.leader);
    }
    for (const Ring& ring : RINGS) {
        for (int count = 0; count < ring.count; ++count) {
            const int tile = FreeTileNear(realm, HOME_WATERS, ring.range);
            // NPCs and gathering spots take turns, so the ring of 26 gets 13 of each. The villages
            // are placed already, so no site lands on them.
            realm.world.sites[tile] =
                NewSite(realm, count % 2 == 0 ? SiteKind::Npc : SiteKind::Spot, ring.highestLevel);
        }
    }
}

void Settle(Realm& realm, Player& player) {
    // The tile is set before the push, because TileRecord finds a village through its player's
    // tile.
    player.tile = FreeTileNear(realm, HOME_WATERS, SETTLING_RANGE);
    realm.PushToAll(realm.Update("NEW_USER", TileRecord(realm, player.tile)));
}

void Leave(Realm& realm, Player& player) {
    for (auto site = realm.world.sites.begin(); site != realm.world.sites.end();) {
        // Remembered here, since the owner is cleared before the second use below.
        const bool isTheirs = site->second.owner == player.id;
        if (isTheirs) {
            // A site that still named a deleted player would send OwnerAt looking for someone who
            // is gone. Gathering spots stay for others, while an encampment is nothing without its
            // army and is erased.
            site->second.owner = site->second.army_id = "";
        }
        site = isTheirs && site->second.kind == SiteKind::Encampment ? realm.world.sites.erase(site) : std::next(site);
    }
    TurnBackVisitors(realm, player);
    realm.PushToAll(realm.Update("USER_DELETED", {{"user_id", player.id}, {"maptile_id", player.tile}}), &player);
}

Json WorldItems(Realm& realm, const std::function<bool(int tile)>& isWanted) {
    Json items = Json::array();
    for (const auto& [id, player] : realm.world.players) {
        if (isWanted(player.tile)) {
            items.push_back(TileTexts(realm, player.tile));
        }
    }
    for (const auto& [tile, site] : realm.world.sites) {
        if (isWanted(tile)) {
            items.push_back(TileTexts(realm, tile));
        }
    }
    Json timers = Json::array();
    for (const auto& [id, timer] : realm.world.timers) {
        // The flag is tested first, since not every timer has tiles in its kwargs (the flame's has
        // just a streak) and at() throws on a missing key. One wanted end is enough, so a fleet
        // shows in both the sector it leaves and the one it heads for.
        if (timer.multiplayer &&
            (isWanted(timer.kwargs.at("source_tile_id")) || isWanted(timer.kwargs.at("dest_tile_id")))) {
            timers.push_back(realm.Describe(timer));
        }
    }
    return {{"world_items", items}, {"multiplayer_tasks", timers}};
}

Json Dispatch(const Call& call) {
    const std::set<int> sectors = call.body.at("sectors");
    return WorldItems(call.realm, [&](int tile) { return sectors.contains(SectorOf(tile)); });
}

Json LatestSites(const Call& call) {
    const std::deque<int>& latest = call.realm.world.latest_sites;
    // Newest first, and cut to the number there are, so that a large count does not run past the
    // end. Sites gone since then drop out, because WorldItems goes through what stands now.
    const std::set<int> tiles(latest.begin(), latest.begin() + std::min<long>(call.Count("count"), std::ssize(latest)));
    return WorldItems(call.realm, [&](int tile) { return tiles.contains(tile); });
}

Json Tiles(const Call& call) {
    Json tiles = Json::array();
    for (const int tile : call.body.at("maptile_ids")) {
        // Empty tiles are left out, so the answer can be shorter than the list asked for.
        if (KindAt(call.realm, tile) != SiteKind::None) {
            tiles.push_back(TileTexts(call.realm, tile));
        }
    }
    return tiles;
}

Json TeleportTo(const Call& call) {
    const int tile = call.Number("maptile_id");
    // All checks come before the item is taken, so a refused jump costs nothing. Unlike
    // FreeTileNear, this asks for no free room around the tile.
    Require(IsFree(call.realm, tile), "The tile is occupied", TILE_IS_OCCUPIED);
    RequireNothingAtSea(call.player);
    TakeItems(call.player, "ITM_TP_ADVANCED", 1);
    Teleport(call.realm, call.player, tile);
    return {{"maptile_id", tile}, {"kingdom_id", KINGDOM_ID}, {"sector_id", SectorOf(tile)}};
}

Json VillageFields(Realm& realm, const Player& player) {
    return {{"_id", "v" + player.id},
            {"kingdom_id", KINGDOM_ID},
            {"user_name", player.name},
            {"alliance_tag", player.alliance_tag},
            {"townhall_level", BuildingLevelOf(player, "BLDTOWNHALL")},
            {"power", Power(realm, player)},
            {"has_shield", HasShield(realm, player) ? 1 : 0},
            {"defense_state", "empty"}};
}

Json SiteFields(const Site& site, const Player* owner) {
    if (site.kind == SiteKind::Encampment) {
        // An encampment must have an owner with that army out, as both are used unchecked. Leave
        // keeps to this by erasing the encampments of a deleted player.
        return {{"_id", site.army_id},
                {"army_id", site.army_id},
                {"is_hero_present", owner->troops.marching.at(site.army_id).with_hero}};
    }
    Json fields = {{"code", site.code}, {"level", site.level}, {"amount", site.amount}};
    if (!site.lair_id.empty()) {
        fields["lair_id"] = site.lair_id;
    }
    return fields;
}

}  // namespace

SiteKind KindAt(Realm& realm, int tile) {
    // A site answers first; a village is looked for only where there is none.
    if (const auto site = realm.world.sites.find(tile); site != realm.world.sites.end()) {
        return site->second.kind;
    }
    return OwnerAt(realm, tile) ? SiteKind::Village : SiteKind::None;
}

Player* OwnerAt(Realm& realm, int tile) {
    if (const auto site = realm.world.sites.find(tile); site != realm.world.sites.end()) {
        // An unoccupied site ends the search with null, without going through the players.
        return site->second.owner.empty() ? nullptr : &realm.PlayerById(site->second.owner);
    }
    // Goes through the players one by one, so asking about open water costs a look at each of
    // them.
    const auto found = std::ranges::find(realm.world.players, tile, [](auto& entry) { return entry.second.tile; });
    return found == realm.world.players.end() ? nullptr : &found->second;
}

bool IsFree(Realm& realm, int tile) {
    return realm.terrain.IsSea(tile) && KindAt(realm, tile) == SiteKind::None;
}

int FreeTileNear(Realm& realm, int tile, int range) {
    constexpr int TRIES_BEFORE_WIDENING = 50;

    const auto near = [](int centre, int reach) {
        // Stays off the edge rows and columns, so that the neighbours tested below are still on
        // the map and do not wrap to another row.
        return base::Random::Range(std::max(centre - reach, 1), std::min(centre + reach + 1, MAP_SIZE - 1));
    };
    for (int tries = 0;; ++tries) {
        // After every 50 misses the reach grows by one: with a range of 6, tries 0 to 49 look
        // within 6 and tries 50 to 99 within 7. The loop ends only once a tile is found.
        const int reach = range + tries / TRIES_BEFORE_WIDENING;
        const int row = near(tile / MAP_SIZE, reach);
        const int found = row * MAP_SIZE + near(tile % MAP_SIZE, reach);
        // With room around it, so that pictures and labels do not overlap.
        if (std::ranges::all_of(std::array{0, -1, 1, -MAP_SIZE, MAP_SIZE, -MAP_SIZE - 1, MAP_SIZE + 1},
                                [&](int step) { return IsFree(realm, found + step); })) {
            return found;
        }
    }
}

bool AreAllies(const Player& one, const Player& other) {
    // Players are their own allies, which keeps them from attacking their own tiles. Two players
    // without an alliance both have an empty id, and that must not make them allies.
    return &one == &other || (!one.alliance_id.empty() && one.alliance_id == other.alliance_id);
}

bool HasShield(Realm& realm, const Player& player) {
    return !realm.TimersOf(player, "shield").empty();
}

Json TileRecord(Realm& realm, int tile) {
    const SiteKind kind = KindAt(realm, tile);
    if (kind == SiteKind::None) {
        return nullptr;
    }
    const Player* owner = OwnerAt(realm, tile);
    Json record = {{"type", kind}, {"maptile_id", tile}, {"sector_id", SectorOf(tile)}};
    // Village is what KindAt returns when it finds a player there, so the owner can be
    // dereferenced; for a site the owner may be null.
    record.update(kind == SiteKind::Village ? VillageFields(realm, *owner)
                                            : SiteFields(realm.world.sites.at(tile), owner));
    if (owner) {
        record["user_id"] = owner->id;
    }
    return record;
}

Json TileTexts(Realm& realm, int tile) {
    Json texts = TileRecord(realm, tile);
    if (const Player* owner = OwnerAt(realm, tile)) {
        texts["user_info"] = {{"user_id", owner->id},
                              {"user_name", owner->name},
                              {"alliance_tag", owner->alliance_tag},
                              {"alliance_name", owner->alliance_name},
                              {"hero_id", owner->leader}};
    }
    for (Json& value : texts) {
        // The client gets each field as text: level 3 becomes "3", and `user_info` becomes a
        // string that holds JSON. Strings are passed over, as dump() would put quotes around them.
        if (!value.is_string()) {
            value = value.dump();
        }
    }
    return texts;
}

void Respawn(Realm& realm, SiteKind kind, int nearTile) {
    const Ring& ring =
        *std::ranges::find_if(RINGS, [&](const Ring& one) { return Distance(nearTile, HOME_WATERS) <= one.range; });
    const int tile = FreeTileNear(realm, nearTile, SETTLING_RANGE);
    realm.world.sites[tile] = NewSite(realm, kind, ring.highestLevel);
    realm.world.latest_sites.push_front(tile);
    // Newest in front, so trimming drops the oldest beyond 50.
    realm.world.latest_sites.resize(std::min(realm.world.latest_sites.size(), LATEST_SITES_KEPT));
    realm.PushToAll(realm.Update("SPAWNED_TILES_UPDATE", {{"removed_tiles", Json::array()}, {"added_tiles_no", 1}}));
}

void RequireNothingAtSea(const Player& player) {
    Require(player.troops.marching.empty(), "A fleet is still out");
}

void Teleport(Realm& realm, Player& player, int tile) {
    // Before the move, while the player's tile is still the one the visitors were heading for.
    const std::vector<std::string> turnedBack = TurnBackVisitors(realm, player);
    for (auto& [id, rally] : realm.world.rallies) {
        if (rally.tile == player.tile) {
            // The rally and its timer both hold the tile and must change together. This has to
            // come before `player.tile` changes, because the old tile is what picks the rallies.
            realm.world.timers.at(rally.timer_id).kwargs["dest_tile_id"] = rally.tile = tile;
        }
    }
    player.tile = tile;
    realm.PushToAll(realm.Update("TELEPORT", {{"user_id", player.id},
                                              {"index", tile},
                                              {"village_data", TileRecord(realm, tile)},
                                              {"incoming_marches", turnedBack}}));
}

// Settle is the new-player hook, so the ports that Populate creates get their tiles through it
// just as real players do.
Rules MapRules() {
    return {
        .endpoints =
            {
                {"/world/dispatch", Dispatch},
                {"/world/get-tiles", Tiles},
                {"/world/get_latest_spawned_tiles", LatestSites},
                {"/world/teleport", TeleportTo},
            },
        .onNewWorld = Populate,
        .onNewPlayer = Settle,
        .onDeletePlayer = Leave,
    };
}

}  // namespace sandbox
