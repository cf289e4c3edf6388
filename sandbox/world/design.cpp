/*
 * Reads each design table from its JSON file on first use and hands out references into the cached
 * documents. Building, research and skill levels go through Row and then LevelOf, while Npc
 * searches a list. Tables are added to the cache but not removed, and std::map leaves its nodes in
 * place, so a reference stays good while other tables load.
 */
#include "world/design.h"

#include "base/files.h"
#include "world/realm.h"

namespace sandbox {
namespace {

// Levels come as an array or as an object keyed by number: level 3 is element 2 of the one and key
// "3" of the other.
const Json& LevelOf(const Json& levels, int level) {
    static const Json NOTHING = {{"modifiers", Json::object()}, {"extradata", Json::object()}, {"power", 0}};

    Require(level >= 0 && level <= std::ssize(levels), "There is no such level");
    return level == 0 ? NOTHING : levels.is_array() ? levels.at(level - 1) : levels.at(std::to_string(level));
}

}  // namespace

const Json& Design::Table(const std::string& name) const {
    if (!_tables.contains(name)) {
        // Text that does not parse throws before anything is stored, so the next call reads the
        // file again.
        _tables.emplace(name, Json::parse(base::ReadFile(_folder / ("import_" + name + ".json"))));
    }
    return _tables.at(name);
}

const Json& Design::Row(const std::string& table, const std::string& code) const {
    Require(Table(table).contains(code), "Not among the " + table + ": " + code);
    return Table(table).at(code);
}

double Design::CityVariable(const char* name) const {
    return Row("settings", "city_variables").at(name);
}

const Json& Design::BuildingLevel(const std::string& code, int level) const {
    return LevelOf(Row("buildings", code).at("levels"), level);
}

const Json& Design::ResearchLevel(const std::string& code, int level) const {
    return LevelOf(Row("researches", code).at("level"), level);
}

const Json& Design::SkillLevel(const std::string& hero, const std::string& skill, int level) const {
    return LevelOf(Row("heroes", hero).at("skills").at(skill).at("levels"), level);
}

// Level 0 has no empty result here: an entry must match both code and level.
const Json& Design::Npc(const std::string& code, int level) const {
    for (const Json& npc : Row("npcs", "npc_info")) {
        if (npc.at("code") == code && npc.at("level") == level) {
            return npc;
        }
    }
    throw Refusal("There is no such enemy");
}

}  // namespace sandbox
