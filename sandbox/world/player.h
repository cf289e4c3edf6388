#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "json.h"

namespace sandbox {

using Counts = std::map<std::string, int>;
using Amounts = std::map<std::string, double>;

struct Building {
    int slot = 0;
    std::string code;
    int level = 0;
};
STORED_FIELDS(Building, slot, code, level);

/// Troops away from the city.
struct Army {
    Counts troops;
    bool with_hero = false;
    Amounts cargo;
    int gathered_at = -1;  // a tile
    std::string lair_id;
};
STORED_FIELDS(Army, troops, with_hero, cargo, gathered_at, lair_id);

struct Troops {
    Counts alive;  // at home
    Counts injured;
    std::map<std::string, Army> marching;  // by army id
};
STORED_FIELDS(Troops, alive, injured, marching);

struct Preset {
    Counts skills;
    std::map<std::string, std::map<std::string, std::string>> equipment;  // slot type, cell, instance id
    std::map<std::string, std::string> supporters;                        // cell, hero code
};
STORED_FIELDS(Preset, skills, equipment, supporters);

struct Hero {
    int level = 0;
    std::map<std::string, Preset> presets;
    std::string march_id;  // empty while at home
    std::string march_type;
};
STORED_FIELDS(Hero, level, presets, march_id, march_type);

struct Gear {
    std::string code;
    int rarity = 1;
};
STORED_FIELDS(Gear, code, rarity);

/// An enemy standing on one of the city's battle slots.
struct Raider {
    int slot = 0;
    std::string code;
    int level = 1;
};
STORED_FIELDS(Raider, slot, code, level);

struct Mail {
    int id = 0;
    std::string subject;
    std::string content;
    double time = 0;
    std::string sender;
    std::string sender_name;
    std::vector<std::vector<std::string>> destinations;  // user id, name
    bool read = false;
};
STORED_FIELDS(Mail, id, subject, content, time, sender, sender_name, destinations, read);

/// What the tutorial has done on the server.
struct TutorialRecord {
    std::set<std::string> granted;  // the steps whose resources were given
    bool raiders_allowed = true;
};
STORED_FIELDS(TutorialRecord, granted, raiders_allowed);

struct Account {
    std::string device_id;
    std::string platform_id;
    std::string ticket;
    double ticket_expiry = 0;
    std::string chat_password;
    std::string push_token;
    Counts push_options;
    std::map<std::string, std::vector<int>> backup;
};
STORED_FIELDS(Account, device_id, platform_id, ticket, ticket_expiry, chat_password, push_token, push_options, backup);

struct Player {
    std::string id;
    std::string name;
    Account account;
    int tile = 0;
    std::string alliance_id;
    std::string alliance_tag;
    std::string alliance_name;
    int rank = 0;  // from 1, on trial, to 5, the leader
    double joined_at = 0;
    int helps_today = 0;
    double last_help = 0;

    Amounts resources;
    Amounts protected_resources;
    double produced_until = 0;
    double energy = 0;
    double energy_time = 0;
    double created_at = 0;

    std::vector<Building> buildings;
    Counts researches;
    Troops troops;
    Counts items;
    std::vector<Raider> raiders;

    std::map<std::string, Hero> heroes;
    Counts shards;
    std::string leader;
    std::string leader_preset;
    std::map<std::string, Counts> materials;  // code, rarity as text
    std::map<std::string, Gear> gear;         // by instance id

    Json statistics = Json::object();
    std::vector<Json> reports;
    std::vector<Mail> inbox;
    std::vector<Mail> outbox;
    std::vector<Mail> saved_mail;
    std::vector<Json> notifications;  // go out with the next answer
    TutorialRecord tutorial;
    Json events = Json::object();  // points in game events, gifts, quests, the city's rewards of time
};
STORED_FIELDS(Player, id, name, account, tile, alliance_id, alliance_tag, alliance_name, rank, joined_at, helps_today,
              last_help, inbox, outbox, saved_mail, resources, protected_resources, produced_until, energy, energy_time,
              created_at, buildings, researches, troops, items, raiders, heroes, shards, leader, leader_preset,
              materials, gear, statistics, reports, notifications, tutorial, events);

}  // namespace sandbox
