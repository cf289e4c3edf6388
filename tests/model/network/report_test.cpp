/*
 * Checks how reports, game events and rewards turn raw server messages into results, totals and
 * texts. Messages are decoded from JSON or filled by hand, then asked for derived values, which
 * they partly look up in the shared design data. Tests therefore register the units, items and
 * materials they need beforehand, and use unregistered codes to show what happens when a lookup
 * fails.
 */
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/materials_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/events/game_event_instance_data.h"
#include "model/game/game_manager.h"
#include "model/network/messages/cargo_rewards.h"
#include "model/network/messages/game_event_messages.h"
#include "model/network/messages/item_instance.h"
#include "model/network/messages/report_messages.h"
#include "model/network/online_constants.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using base::json::Decode;

// Registers a unit under its code, replacing one already there. The name differs from the code, so
// a test can tell which of the two was used.
void AddUnit(const std::string& code, int power, int tier = 1) {
    const auto unit = base::Make<UnitData>();
    unit->name = code + " name";
    unit->power = power;
    unit->tier = tier;
    Design().unitsData->units[code] = unit;
}

TEST(Report, TheResultFollowsTheStatedOutcomeAndThenTheWinners) {
    OnlineConstants::UserId = "me";
    Game().CreateManagers();
    // "failed" overrides the winners. "Success" in either case and "arrived" settle a
    // reinforcement alone; "victory" and "defeat" are ignored in favour of the winners. With no
    // winners the result is a draw. In the last two rows the player is not the attacker and so
    // stands with the host, winning when the host wins.
    const struct {
        const char* type;
        const char* result;
        const char* attacker;
        std::vector<std::string> winners;
        BattleResult expected;
    } cases[] = {
        {"march:attack", "failed", "me", {"me"}, BattleResult::FAILED},
        {"march:reinforce", "Success", "me", {}, BattleResult::SUCCESS},
        {"march:reinforce", "arrived", "me", {}, BattleResult::SUCCESS},
        {"march:reinforce", "victory", "me", {}, BattleResult::DRAW},
        {"march:attack", "success", "me", {}, BattleResult::DRAW},
        {"march:attack", "defeat", "me", {"me"}, BattleResult::VICTORY},
        {"march:attack", "victory", "me", {"host"}, BattleResult::DEFEAT},
        {"march:attack", "", "foe", {"host"}, BattleResult::VICTORY},
        {"march:attack", "", "foe", {"foe"}, BattleResult::DEFEAT},
    };
    for (const auto& [type, result, attacker, winners, expected] : cases) {
        ReportResponseData report;
        report.user_id = "me";
        report.type = type;
        report.data = {
            .result = result,
            .info = {.main_defender_user_id = "host", .winners = winners, .attackers = {{.user_id = attacker}}}};
        EXPECT_EQ(report.GetResult(), expected) << type << ' ' << result << ' ' << attacker;
    }
}

TEST(Report, TheKindAndTheSubtypeComeFromItsTypeText) {
    // The part before the colon gives the kind and the part after it the march subtype. A bare
    // march counts as an attack. A shield report gets no subtype although "scout" is a known one,
    // and an unknown kind yields NONE for both.
    const std::tuple<const char*, ReportType, MarchType> cases[] = {
        {"march:scout", ReportType::MARCH, MarchType::SCOUT},
        {"Gather:gather_static", ReportType::GATHER, MarchType::GATHER_STATIC},
        {"shield:scout", ReportType::SHIELD, MarchType::NONE},
        {"march", ReportType::MARCH, MarchType::ATTACK},
        {"novel:scout", ReportType::NONE, MarchType::NONE},
    };
    for (const auto& [type, kind, subtype] : cases) {
        ReportResponseData report;
        report.type = type;
        EXPECT_EQ(report.ReportType(), kind) << type;
        EXPECT_EQ(report.ReportSubtype(), subtype) << type;
    }
}

TEST(Report, TotalsSurviveHugeBattlesAndUnknownUnits) {
    AddUnit("A", 3);
    // Each count fits into 32 bits but their sum does not: 2,000,000,000 twice plus 5 is
    // 4,000,000,005, and power 3 makes 12,000,000,000. The unknown unit counts as lost troops but
    // adds no power. A null list and absent defenders count as zero.
    const auto info = Decode<ReportInfo>(R"({"attackers":[{"lost_troops":{"A":2000000000,"GONE":5}},
        {"lost_troops":{"A":2000000000},"injured_troops":null}]})");
    EXPECT_EQ(info.GetAttackersArmyLostCount(), 4'000'000'005);
    EXPECT_EQ(info.GetAttackersPowerLost(), 12'000'000'000);
    EXPECT_EQ(info.GetDeffendersPowerLost(), 0);
}

TEST(GameEvent, TheFirstChallengeThatFillsAPlaceholderWins) {
    AddUnit("A", 1, 2);
    AddUnit("B", 1, 3);
    // The first challenge names unit A, so tier 2, its name and its amount stand, and B with tier
    // 3 and amount 7 is ignored. The second challenge still fills the placeholders the first left
    // open.
    const auto event = Decode<GameEventResponseData>(R"({"challenge":{
        "1":{"Type":"train","Unit Name":"A","Amount":"0042"},
        "2":{"Unit Name":"B","Amount":"7","Building Name":"BLDNOVEL","Value":"1.5"}}})");
    std::vector<std::string> filled;
    for (const TextParameter& parameter : ChallengeTextParameters(event)) {
        filled.push_back(parameter.name + parameter.text);
    }
    // The type shows the unit's name rather than "train", the amount loses its leading zeros, and
    // a building code without design data appears as it is. The order of the parameters is checked
    // too.
    EXPECT_THAT(filled, testing::ElementsAre("{Tier}2", "{Type}A name", "{Unit Name}A name", "{Amount}42",
                                             "{Building Name}BLDNOVEL", "{Value}1.5"));
}

TEST(Rarities, ItemsCountFromOneCargoFromZeroAndNeitherLeavesItsList) {
    const auto item = Decode<base::Ref<HeroItem>>(R"({"levels":[{},{}]})");
    Design().heroItemsData->heroItems["I"] = item;
    // Item levels count from 1, so level 2 is the second entry, levels[1]. Levels 0 and 3 fall
    // just outside the list and, like an unknown code, give no level.
    EXPECT_EQ(ItemInstance("i", "I", 2).ItemLevel(), item->levels[1]);
    for (const ItemInstance& unknown :
         {ItemInstance("i", "I", 0), ItemInstance("i", "I", 3), ItemInstance("i", "X", 1)}) {
        EXPECT_FALSE(unknown.ItemLevel());
    }

    const auto material = Decode<base::Ref<MaterialItem>>(R"({"code":"M","levels":[{}]})");
    // The link from the level back to its item is set by hand, as the JSON above does not contain
    // it.
    material->levels[0]->baseItem = material;
    Design().materialsData->materials["M"] = material;
    const auto materialsIn = [](const char* code, int rarity) {
        return TimedQuestsRewards{.material_rewards = {{code, rarity, 5}}}.ToLoots().GetNumberOfLoots();
    };
    // Cargo rarities count from 0, so 0 is the sole level and yields all 5 pieces. Rarity 1,
    // rarity -1 and an unknown code add no loot instead of reading past the list.
    EXPECT_EQ(materialsIn("M", 0), 5);
    EXPECT_EQ(materialsIn("M", 1) + materialsIn("M", -1) + materialsIn("X", 0), 0);
}

}  // namespace
}  // namespace tidecrown
