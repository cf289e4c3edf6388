/*
 * Feeds hand-made battle reports to AddToCombatStatistics and checks the totals, then checks
 * figures that reach the statistics manager through the running game. The battle tests share the
 * fixture's one statistics object: a second call of Fight adds to what the first left, and the
 * expectations read the sum. The tests that go through Game() call statistics->Init before they
 * read statisticsData.
 */
#include "model/economy/combat_statistics.h"

#include "model/economy/statistics_manager.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/report_messages.h"
#include "model/network/messages/statistics_data.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/mail/mailing_manager.h"
#include "support/economy_fixture.h"

namespace tidecrown {
namespace {

class CombatStatistics : public EconomyTest {
protected:
    /// The attacker loses 40 spears. The defender loses all it has: 10 spears, 4 of them injured, and 5 pits.
    void Fight(const std::string& type, const std::string& attacker, const std::string& defender,
               std::vector<std::string> winners) {
        ReportResponseData report;
        // Initial and lost troops share this table, so the garrison is wiped out whoever is named
        // as winner. The expected figures of both battle tests rest on these counts.
        const TroopTable garrison{{"SPEAR", 10}, {"PIT", 5}};
        report.user_id = ME;
        report.type = type;
        report.data.info = {
            .main_defender_user_id = defender,
            .winners = std::move(winners),
            .attackers = {{.user_id = attacker, .lost_troops = {{"SPEAR", 40}}}},
            .defenders = {{.user_id = defender,
                           .initial_troops = garrison,
                           .lost_troops = garrison,
                           .injured_troops = {{"SPEAR", 4}}}},
        };
        AddToCombatStatistics(combat, report);
    }

    /// Every figure that is not 0.
    [[nodiscard]] std::map<std::string, double> Figures() const {
        // The trip through JSON turns the struct's fields into named numbers. With the zeros
        // dropped, a test can compare the whole map, so a figure that moves by mistake fails it
        // just as a missing one does.
        auto figures = base::json::FromValue<std::map<std::string, double>>(base::json::ToValue(combat));
        std::erase_if(figures, [](const auto& figure) { return figure.second == 0; });
        return figures;
    }

    CombatStatisticsData combat;
};

// Kills include the injured: 10 spears and 5 pits make 15, though 4 of the spears also count as
// hospitalized. The KDR is 15 / 40 = 0.375, which a double holds exactly, so plain equality works.
// With one win and no defeat, the win/loss ratios are 1.
TEST_F(CombatStatistics, AWonRallyCountsTheDefendersLosses) {
    Fight("march:rally_attack", ME, "enemy", {ME});
    EXPECT_EQ(Figures(), (std::map<std::string, double>{{"enemy_power_destroyed", 25},
                                                        {"enemy_troops_killed", 15},
                                                        {"human_troops_killed", 10},
                                                        {"enemy_mythical_troops_killed", 5},
                                                        {"enemy_troops_hospitalized", 4},
                                                        {"enemy_cities_destroyed", 1},
                                                        {"troops_lost", 40},
                                                        {"human_troops_lost", 40},
                                                        {"troops_KDR", 0.375},
                                                        {"battles_won", 1},
                                                        {"attacks_won", 1},
                                                        {"attack_rallies_won", 1},
                                                        {"battle_win_loss_ratio", 1},
                                                        {"attack_rallies_win_loss_ratio", 1}}));
}

// An empty winners list is a draw and moves neither battles_lost nor battles_won. The losses of
// both fights still add up: 2 * 40 = 80 killed, 2 * 5 = 10 pits, 2 * 4 = 8 injured, and the city
// falls twice.
TEST_F(CombatStatistics, ADefeatIsLostAndADrawIsNot) {
    Fight("march:attack", "enemy", ME, {"enemy"});
    Fight("march:attack", "enemy", ME, {});
    EXPECT_EQ(combat.battles_lost, 1);
    EXPECT_EQ(combat.defenses_lost, 1);
    EXPECT_EQ(combat.battles_won, 0);
    EXPECT_EQ(combat.enemy_troops_killed, 80);
    EXPECT_EQ(combat.mythical_troops_lost, 10);
    EXPECT_EQ(combat.my_troops_hospitalized, 8);
    EXPECT_EQ(combat.my_city_destroyed, 2);
}

TEST_F(CombatStatistics, AScoutingThatTheMailFilesIsCounted) {
    Game().statistics->Init({});
    const auto report = base::Make<ReportResponseData>();
    report->type = "march:scout";
    // The test does not call AddToCombatStatistics itself: raising the mail's event is enough,
    // with just the type set in the report.
    Game().mail->onReportAdded.Raise(report);
    EXPECT_EQ(Game().statistics->statisticsData->combat.players_scouted, 1);
}

using PlayersPower = EconomyTest;

TEST_F(PlayersPower, AFinishedBuildingAddsToThePlayersPowerAndToHerAlliances) {
    Game().statistics->Init({});
    Game().alliance->SetUserAlliance(
        base::json::Decode<base::Ref<AllianceData>>(R"({"id": "c1", "alliance_global_power": 100})"));
    // Read after Init and before Build, so that the check holds whatever power the player starts
    // with. The alliance starts at a known 100 instead.
    const std::int64_t before = Game().statistics->statisticsData->power.global_power;
    Build(2, BuildingId::BLDFARM, 1);
    EXPECT_EQ(Game().statistics->statisticsData->power.global_power, before + 10);
    EXPECT_EQ(Game().alliance->UserAlliance()->alliance_global_power, 110);
}

}  // namespace
}  // namespace tidecrown
