/*
 * Holds one player's statistics as plain records grouped by category, the shape that a
 * `GetStatisticsRequest` asks for. `StatisticsData` at the end nests the category records, so a
 * figure is reached by section and then by name. Totals and ratios are stored next to the counts
 * they relate to, and nothing here recomputes them. Numbers start at zero, so a figure that was
 * not filled in reads the same as a real zero.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json.h"

namespace tidecrown {

/// What a player's public profile shows. A text that was never set is not reported to the server.
struct UserPropertiesData {
    std::string user_name;
    std::string alliance_tag;
    // An empty optional means never set, which differs from a text that was set to an empty
    // string.
    std::optional<std::string> user_language;
    int kingdom_id = 0;
    std::optional<std::string> motto;
};
JSON_FIELDS(UserPropertiesData, user_name, alliance_tag, user_language, kingdom_id, motto);

/// `global_power` is the sum of the other four.
struct PowerStatisticsData {
    // Code that changes one part has to change this total as well: parts of 100, 50, 30 and 20 go
    // with 200 here, and raising the first to 110 needs 210.
    std::int64_t global_power = 0;
    std::int64_t troop_power = 0;
    std::int64_t building_power = 0;
    std::int64_t research_power = 0;
    std::int64_t hero_power = 0;
};
JSON_FIELDS(PowerStatisticsData, global_power, troop_power, building_power, research_power, hero_power);

/// Human troops are the regular units, mythical troops the traps.
struct CombatStatisticsData {
    // An `int`, whereas battle reports add up lost power in 64 bits, so a value taken from there
    // has to fit before it is stored.
    int enemy_power_destroyed = 0;
    int enemy_troops_killed = 0;
    int troops_lost = 0;
    float troops_KDR = 0;
    int human_troops_killed = 0;
    int human_troops_lost = 0;
    int enemy_mythical_troops_killed = 0;
    int mythical_troops_lost = 0;
    int enemy_troops_hospitalized = 0;
    int my_troops_hospitalized = 0;
    int enemy_cities_destroyed = 0;
    int my_city_destroyed = 0;
    int battles_won = 0;
    int battles_lost = 0;
    // Not derived on reading: adding to `battles_won` or `battles_lost` leaves this as it was
    // until it is assigned.
    float battle_win_loss_ratio = 0;
    int attacks_won = 0;
    int attacks_lost = 0;
    int defenses_won = 0;
    int defenses_lost = 0;
    int attack_rallies_won = 0;
    int attack_rallies_lost = 0;
    float attack_rallies_win_loss_ratio = 0;
    int players_scouted = 0;
    int monsters_killed = 0;
};
JSON_FIELDS(CombatStatisticsData, enemy_power_destroyed, enemy_troops_killed, troops_lost, troops_KDR,
            human_troops_killed, human_troops_lost, enemy_mythical_troops_killed, mythical_troops_lost,
            enemy_troops_hospitalized, my_troops_hospitalized, enemy_cities_destroyed, my_city_destroyed, battles_won,
            battles_lost, battle_win_loss_ratio, attacks_won, attacks_lost, defenses_won, defenses_lost,
            attack_rallies_won, attack_rallies_lost, attack_rallies_win_loss_ratio, players_scouted, monsters_killed);

/// Kept by the server alone.
struct HeroStatisticsData {
    int enemy_heroes_captured = 0;
    int enemy_heroes_banished = 0;
    int enemy_heroes_escaped = 0;
    int my_heroes_captured = 0;
    int my_heroes_banished = 0;
    int my_heroes_escaped = 0;
    int bounties_claimed = 0;
};
JSON_FIELDS(HeroStatisticsData, enemy_heroes_captured, enemy_heroes_banished, enemy_heroes_escaped, my_heroes_captured,
            my_heroes_banished, my_heroes_escaped, bounties_claimed);

/// Shipments to other players of "Resource1" to "Resource4", in that order.
struct ResourceHelpStatisticData {
    // 64 bits wide, like `resources_sent` below, so shipments can add up past the 2,147,483,647
    // that a 32-bit `int` holds.
    std::int64_t marble_sent = 0;
    std::int64_t wine_sent = 0;
    std::int64_t iron_sent = 0;
    std::int64_t silver_sent = 0;
};
JSON_FIELDS(ResourceHelpStatisticData, marble_sent, wine_sent, iron_sent, silver_sent);

struct MiscellaneousStatisticsData {
    int resources_collected = 0;
    std::int64_t resources_sent = 0;
    int alliance_help = 0;
    int events_participated = 0;
    int messages_corrected = 0;
};
JSON_FIELDS(MiscellaneousStatisticsData, resources_collected, resources_sent, alliance_help, events_participated,
            messages_corrected);

/// Figures that the game uses and no profile shows.
struct NonDisplayableStatisticsData {
    int max_level_killed_npc = 0;
    std::string hero_id;
};
JSON_FIELDS(NonDisplayableStatisticsData, max_level_killed_npc, hero_id);

/// A player's statistics, by category.
struct StatisticsData {
    // Held by value, so a default-constructed `StatisticsData` already has its sections, with
    // zeros and empty texts.
    UserPropertiesData user_properties;
    PowerStatisticsData power;
    CombatStatisticsData combat;
    HeroStatisticsData hero;
    ResourceHelpStatisticData resource;
    MiscellaneousStatisticsData miscellaneous;
    NonDisplayableStatisticsData non_displayable;
};
JSON_FIELDS(StatisticsData, user_properties, power, combat, hero, resource, miscellaneous, non_displayable);

}  // namespace tidecrown
