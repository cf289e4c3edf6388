#pragma once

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

/// Everything that outlasts the process.
struct World {
    /// Throws an error that names a damaged file.
    static World Load(const std::filesystem::path& file);
    [[nodiscard]] std::string Serialize() const;

    int last_id = 0;
    double clock_offset = 0;
    std::map<std::string, Player> players;
    std::map<std::string, Timer> timers;
};
STORED_FIELDS(World, last_id, clock_offset, players, timers);

}  // namespace sandbox
