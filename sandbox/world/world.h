#pragma once

#include <deque>
#include <filesystem>

#include "world/player.h"

namespace sandbox {

struct Timer {
    std::string id;
    std::string owner;
    std::string name;  // "<kind>:<sub-kind>"
    double created_at = 0;
    double eta = 0;
    Json kwargs = Json::object();  // what the client is told
    Json secret = Json::object();  // what only the rules need
    bool multiplayer = false;

    [[nodiscard]] std::string Kind() const { return name.substr(0, name.find(':')); }
};
STORED_FIELDS(Timer, id, owner, name, created_at, eta, kwargs, secret, multiplayer);

/// What stands on a tile of the sea map. The numbers are the client's.
enum class SiteKind { None = 0, Village = 1, Npc = 2, Encampment = 3, Spot = 4 };

/// Anything on the map but a village, which stands on its player's tile.
struct Site {
    SiteKind kind = SiteKind::None;
    std::string code;  // an enemy's, or a spot's resource
    int level = 0;
    int amount = 0;
    std::string lair_id;
    std::string owner;  // whose army is there
    std::string army_id;
};
STORED_FIELDS(Site, kind, code, level, amount, lair_id, owner, army_id);

struct Rally {
    std::string id;
    std::string leader;
    std::string timer_id;
    int tile = 0;
    int capacity = 0;
    std::map<std::string, std::string> armies;  // user id, army id; those on their way too
};
STORED_FIELDS(Rally, id, leader, timer_id, tile, capacity, armies);

/// Its members are the players who have its id.
struct Alliance {
    std::string id;
    std::string name;
    std::string tag;
    std::string description;
    std::string admission = "OPEN";
    std::map<std::string, std::string> attributes;
    double created_at = 0;
    std::map<std::string, std::string> applications;  // user id, message
};
STORED_FIELDS(Alliance, id, name, tag, description, admission, attributes, created_at, applications);

/// A purchase that a player started at the store.
struct StoreTransaction {
    std::string player;
    std::string trade;
    bool finished = false;  // its bundle was granted
};
STORED_FIELDS(StoreTransaction, player, trade, finished);

/// A receipt that the store backend has checked, by the backend's transaction id.
struct CheckedReceipt {
    std::string receipt_hash;
    std::string transaction_id;  // the game's, from the receipt
    std::string device_id;
};
STORED_FIELDS(CheckedReceipt, receipt_hash, transaction_id, device_id);

/// The store backend and the transactions of the game's store.
struct StoreBackend {
    std::string receipts = "ok";  // or "unreachable", "requestfail", "reject", "garbage"
    bool reachable_from_servers = true;
    std::map<std::string, StoreTransaction> transactions;  // by the game's transaction id
    std::map<std::string, CheckedReceipt> checked;
};
STORED_FIELDS(StoreBackend, receipts, reachable_from_servers, transactions, checked);

/// Everything that outlasts the process.
struct World {
    /// Throws an error that names a damaged file.
    static World Load(const std::filesystem::path& file);
    [[nodiscard]] std::string Serialize() const;

    int last_id = 0;
    double clock_offset = 0;
    std::map<std::string, Player> players;
    std::map<std::string, Timer> timers;
    std::map<int, Site> sites;
    std::deque<int> latest_sites;
    std::map<std::string, Rally> rallies;
    std::map<std::string, Alliance> alliances;
    StoreBackend store;
    /// New players start with the tutorial behind them, as tests of everything else want.
    bool new_players_know_the_tutorial = false;
    Json game_events = Json::array();   // definitions, in the client's form
    bool rate_prompt_answered = false;  // for the players who come from now on
    bool quests_judged = true;          // the mentor's quests are achieved as the players act
};
STORED_FIELDS(World, last_id, clock_offset, players, timers, sites, latest_sites, rallies, alliances, store,
              new_players_know_the_tutorial, game_events, rate_prompt_answered, quests_judged);

}  // namespace sandbox
