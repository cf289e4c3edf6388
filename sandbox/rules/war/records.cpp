/*
 * Keeps each player's battle reports and statistics. Found lays out the statistics of a new
 * player, and the other functions rely on its sections and on the highest beaten level being
 * there. FileReport stores a report and returns its event without sending it. The statistics
 * handlers let the client read any player's figures but write only the caller's.
 */
#include "rules/war/records.h"

#include "base/numbers.h"
#include "rules/rules.h"

namespace sandbox {
namespace {

constexpr size_t REPORTS_KEPT = 50;

void Found(Realm&, Player& player) {
    // Every section must exist from the start, since UpdateStatistics reaches them with at(),
    // which throws for an unknown one.
    for (const char* section :
         {"user_properties", "power", "combat", "hero", "resource", "miscellaneous", "non_displayable"}) {
        player.statistics[section] = Json::object();
    }
    player.statistics["user_properties"] = {{"user_language", "en"}, {"motto", ""}};
    player.statistics["non_displayable"] = {{"max_level_killed_npc", 0}, {"hero_id", player.leader}};
}

/// An unknown player has no name, and nothing else.
Json Statistics(const Call& call) {
    const std::string id = Optional(call.body, "user_id", call.player.id);
    if (!call.realm.world.players.contains(id)) {
        return {{"user_properties", Json::object()}};
    }
    const Player& player = call.realm.PlayerById(id);
    Json statistics = player.statistics;
    // Name, tag and kingdom are merged into the copy on reading, so they are current and override
    // anything stored under those keys.
    statistics["user_properties"].update(
        {{"user_name", player.name}, {"alliance_tag", player.alliance_tag}, {"kingdom_id", KINGDOM_ID}});
    return statistics;
}

/// Every figure arrives as text.
Json UpdateStatistics(const Call& call) {
    // Changes go to a copy that is stored at the end, so a bad section or a value that is not text
    // leaves the old figures whole.
    Json statistics = call.player.statistics;
    for (const auto& [section, figures] : call.body.at("statistics_dict").items()) {
        for (const auto& [name, value] : figures.items()) {
            const std::string text = value;
            const bool isText = section == "user_properties" || name == "hero_id";
            const auto whole = base::ParseInt64(text);
            // Whole numbers are tried first, so "12" is stored as an integer and not as 12.0. Text
            // that neither parser accepts becomes 0.
            statistics.at(section)[name] = isText  ? value
                                           : whole ? Json(*whole)
                                                   : Json(base::ParseDouble(text).value_or(0));
        }
    }
    call.player.statistics = statistics;
    return "ok";
}

Json DeleteReports(const Call& call) {
    const std::set<std::string> ids = call.body.at("report_ids");
    std::erase_if(call.player.reports, [&](const Json& report) { return ids.contains(report.at("_id")); });
    return Json::object();
}

}  // namespace

Json FileReport(Realm& realm, Player& player, const std::string& type, const std::string& result, Json target,
                Json info, const Player* subject) {
    if (!subject) {
        subject = &player;
    }
    target["kingdom_id"] = KINGDOM_ID;
    info["report_owner_username"] = subject->name;
    // The oldest report goes first: with 50 kept, one is erased and the new one makes 50 again.
    if (player.reports.size() >= REPORTS_KEPT) {
        player.reports.erase(player.reports.begin());
    }
    player.reports.push_back(
        {{"_id", realm.NewId("r")},
         {"user_id", subject->id},
         {"type", type},
         {"created", realm.Now()},
         {"data", {{"result", result}, {"target", std::move(target)}, {"info", std::move(info)}}}});
    // The new report is the last one, as it was appended just above.
    return realm.Update("REPORT", player.reports.back());
}

int HighestNpcBeaten(const Player& player) {
    return player.statistics.at("non_displayable").at("max_level_killed_npc");
}

void NoteNpcBeaten(Player& player, int level) {
    // The record only rises: after a best of 5, beating level 3 leaves it at 5.
    player.statistics["non_displayable"]["max_level_killed_npc"] = std::max(HighestNpcBeaten(player), level);
}

Rules RecordRules() {
    return {
        .endpoints =
            {
                {"/reports", [](const Call& call) { return Json(call.player.reports); }},
                {"/reports/delete", DeleteReports},
                {"/statistics/get_user_statistics", Statistics},
                {"/statistics/update_statistics", UpdateStatistics},
            },
        .onNewPlayer = Found,
    };
}

}  // namespace sandbox
