/*
 * Drives the heroes manager from login data and shard deliveries, and checks the presets, skills
 * and support that follow. InitHeroes takes the login answer as JSON, and GameDataLoaded then
 * completes the set-up before a test uses the active preset. Shards enter through the resources
 * manager, which leads to unlocks and level-ups in the heroes manager. The preset tests start from
 * one prepared leader and work on the live active preset, so their changes also show in the
 * manager's answers.
 */
#include "base/numbers.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/network/messages/player_records.h"
#include "support/economy_fixture.h"

namespace tidecrown {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

using NewHeroes = EconomyTest;

// The 9 shards are kept but unlock nothing. With 26 more there are 35: the unlock takes 10 and
// leaves 25, and level 2 takes 20 and leaves 5. The availability event must come before the level
// events.
TEST_F(NewHeroes, OneDeliveryOfShardsUnlocksAFirstLeaderAndPaysForEveryLevelItCovers) {
    HeroesManager& heroes = *Game().heroes;
    InitHeroes("{}");
    heroes.GameDataLoaded();
    std::vector<std::string> events;
    heroes.onHeroAvilablityChanged.Add([&] { events.emplace_back("available"); });
    heroes.SubscribeToHeroLevelUp(&heroes, [&](const base::Ref<HeroData>& hero, int level, int shards, int points) {
        events.push_back(fmt::format("{} {}: {} shards, {} points", hero->hero_id, level, shards, points));
    });

    Game().resources->AddShards("Ajax", 9);
    EXPECT_FALSE(heroes.HasHero());
    Game().resources->AddShards("Ajax", 26);
    EXPECT_THAT(events, ElementsAre("available", "Ajax 1: 25 shards, 0 points", "Ajax 2: 5 shards, 3 points"));
    EXPECT_EQ(heroes.activePreset->GetAvailablePoints(), 5);

    // Ajax now has 5 + 1000 = 1005 shards, yet just 30 are spent and 975 stay. Iris is unlocked by
    // the same delivery, but the active preset remains that of Ajax, who came first.
    Game().resources->AddShards({{"Ajax", 1000}, {"Iris", 10}});
    EXPECT_EQ(Game().resources->GetShards("Ajax"), 975);
    EXPECT_THAT(heroes.presets.Keys(), ElementsAre("PRESET_Ajax_1", "PRESET_Ajax_2", "PRESET_Iris_1"));
    EXPECT_EQ(heroes.activePreset->presetId, "PRESET_Ajax_1");
    EXPECT_EQ(heroes.GetHero("Iris")->teamSkills, (SkillLevels{{"AID", 2}}));

    // The leader already leads: no request goes out, and the answer comes at once.
    bool led = false;
    heroes.SetCityLeader(heroes.activePreset, [&](const HeroSetLeaderResponseData&) { led = true; }, {});
    EXPECT_TRUE(led);
}

// A null status leaves the leader in the city, while a string in its place means that the leader
// is away. The active hero "Unknown" must not disturb the answer.
TEST_F(NewHeroes, TheLeaderIsAwayWhenTheLoginGivesAnyStatus) {
    InitHeroes(R"({"Ajax": {"is_active": true, "status": {"status": null}}, "Unknown": {"is_active": true}})");
    EXPECT_TRUE(Game().heroes->IsHeroInCity());
    InitHeroes(R"({"Ajax": {"is_active": true, "status": {"status": ""}}})");
    EXPECT_FALSE(Game().heroes->IsHeroInCity());
}

TEST_F(NewHeroes, ALevelOutsideTheTablesIsRefusedByName) {
    // What the player has is counted level by level, so that such a level would be counted to the billions.
    for (const std::string_view extreme : {"-2147483648", "2147483647", "-1"}) {
        // Pairs a login answer with the text that the warning must contain. Doubled braces are
        // literal ones for fmt: with -1 the first answer is {"Ajax": {"level": -1}} and the
        // warning must contain "level (-1". The three answers put the bad number in the hero's
        // level, a team skill and a preset's skill tree.
        const std::pair<std::string, std::string> heroes[] = {
            {fmt::format(R"({{"Ajax": {{"level": {}}}}})", extreme), fmt::format("level ({}", extreme)},
            {fmt::format(R"({{"Iris": {{"level": 1, "team_skills": {{"AID": {}}}}}}})", extreme),
             fmt::format("team_skills.AID ({}", extreme)},
            {fmt::format(R"({{"Ajax": {{"level": 1, "presets": {{"A": {{"skill_tree": {{"STRIKE": {}}}}}}}}}}})",
                         extreme),
             fmt::format("presets.A.skill_tree.STRIKE ({}", extreme)},
        };
        for (const auto& [answer, named] : heroes) {
            // A fresh manager per answer makes the empty hero list the result of this answer
            // alone. A bad number deep in a preset drops the whole hero, not just the skill.
            Game().heroes = base::Make<HeroesManager>();
            InitHeroes(answer);
            EXPECT_THAT(Game().heroes->heroes, testing::IsEmpty()) << answer;
            EXPECT_THAT(test::Logged(base::LogType::Warning), testing::Contains(testing::HasSubstr(named)));
        }
        // The dereference needs ParseInt to succeed, which holds as the strings are whole numbers
        // within the 32-bit range, its two ends included.
        Game().research->Init({{{"RSCH_SCOUTING", *base::ParseInt(extreme)}}});
        EXPECT_EQ(Game().research->GetResearchLevel("RSCH_SCOUTING"), 0) << extreme;
        EXPECT_THAT(test::Logged(base::LogType::Warning),
                    testing::Contains(testing::HasSubstr(fmt::format("researches.RSCH_SCOUTING ({}", extreme))));
    }
    // The counterpart: ordinary levels in the same places are accepted, so the checks above do not
    // pass merely because everything is refused.
    InitHeroes(R"({"Ajax": {"level": 1, "presets": {"A": {"skill_tree": {"STRIKE": 1}}}}})");
    EXPECT_THAT(Game().heroes->heroes.Keys(), ElementsAre("Ajax"));
    Game().research->Init({{{"RSCH_SCOUTING", 2}}});
    EXPECT_EQ(Game().research->GetResearchLevel("RSCH_SCOUTING"), 2);
}

/// Ajax leads, with a helmet and Iris's support, and with a supporter and an item that the player lacks.
class Presets : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        InitHeroes(R"({
            "Ajax": {"type": "Ajax", "level": 1, "skill_points": 5, "is_active": true, "active_preset": "A",
                "presets": {"A": {"skill_tree": {"STRIKE": 1}, "support_heroes": {"0": "Iris", "1": "Nobody"},
                                  "equipment": {"layout": {"Helmet": {"0": "helm", "1": "lost"}}}}}},
            "Iris": {"type": "Iris", "level": 2, "team_skills": {"AID": 2}}})");
        // The player gets "helm" but not "lost", which the layout names as well. The preset is
        // fetched last, once GameDataLoaded has run.
        Game().craftingMechanic->Init({.hero_items = {{"helm", {"", "HELM", 2}}}});
        Game().heroes->GameDataLoaded();
        preset = Game().heroes->activePreset;
    }

    // Looks the skill up through the preset's hero, so it can be used only after SetUp has filled
    // the preset.
    base::Ref<HeroSkillData> Skill(const char* code) const { return preset->hero->heroData->GetHeroSkill(code); }

    base::Ref<HeroPreset> preset;
};

// The absent "Nobody" adds no entry, so IRIS is the single key. The sources add up under one
// modifier: 0.5 + 1 + 15 = 16.5, exact in binary, so equality is enough.
TEST_F(Presets, TotalsAddGearSkillsAndSupportByKinAndSkipWhatIsAbsent) {
    EXPECT_EQ(preset->GetSupportHeroesModifiers().Keys(), std::vector<std::string>{"IRIS"});
    EXPECT_EQ(preset->GetAllModifiers(), (ModifierValues{{"ATTACK", 0.5 + 1 + 1.5 * 10}}));

    // Removing the item also takes it out of the preset's slot. The id "lost" stays listed, but
    // gives no modifiers because the player has no such item.
    Game().craftingMechanic->RemoveItem("helm");
    EXPECT_THAT(preset->GetItemsBySlotType("Helmet"), ElementsAre("lost"));
    EXPECT_TRUE(preset->GetEquipmentModifiers().empty());
}

// FURY starts with two unmet needs, each with the value 2. Mastering STRIKE is not enough: the
// skill stays locked until LevelUp takes Ajax from level 1 to 2. For a mastered skill, the next
// level stays at the maximum.
TEST_F(Presets, ASkillNeedsTheHerosLevelAndOtherSkills) {
    EXPECT_EQ(preset->GetMissingDependencies(*Skill("FURY")).Values(), (std::vector{2, 2}));
    preset->AssignPoint(Skill("STRIKE"), 2);
    EXPECT_TRUE(preset->IsSkillMastered(*Skill("STRIKE")));
    EXPECT_EQ(preset->GetNextSkillLevel(*Skill("STRIKE")), Skill("STRIKE")->GetMaxLevel());
    EXPECT_EQ(preset->GetAvailablePoints(), 3);
    EXPECT_FALSE(preset->IsSkillUnlocked(*Skill("FURY")));
    preset->hero->LevelUp();
    EXPECT_TRUE(preset->IsSkillUnlocked(*Skill("FURY")));

    // A skill at level 2 reports level 1 too, as the two STRIKE entries show. The superset match
    // leaves room for other ids.
    EXPECT_THAT(Game().heroes->GetUsedDesignDatIds({}),
                IsSupersetOf<HeroSkillLevelId>({{"Ajax", "STRIKE", 1}, {"Ajax", "STRIKE", 2}, {"Iris", "AID", 1}}));
}

// Iris already supports from slot 0, "first" is not a number, slot 1 names a hero whom the player
// lacks, and slot 2 is vacant. The errors are read right after the calls, so the refusals must
// arrive before these return, one for each call.
TEST_F(Presets, SenselessSupportChangesAreRefusedWithoutAsking) {
    const base::Ref<Hero> iris = Game().heroes->GetHero("Iris");
    std::vector<int> errors;
    const auto onError = [&](int code) { errors.push_back(code); };
    preset->AddSupportHero(iris, "0", {}, onError);
    preset->AddSupportHero(iris, "first", {}, onError);
    preset->RemoveSupportHero("1", {}, onError);
    preset->SwapSupportHero(iris, "2", {}, onError);
    EXPECT_EQ(errors, std::vector(4, HeroPreset::REFUSED));
}

}  // namespace
}  // namespace tidecrown
