/*
 * Follows timers from start to completion, cancellation or replacement, and research from its
 * timer to its level and modifiers. The Timers fixture writes what listeners hear into one list of
 * texts, so tests can compare both the events and their order. StartTimer creates or moves a timer
 * and Tick advances time until due timers complete. The research tests use the same path: a
 * completed timer raises the level, which in turn decides what is unlocked.
 */
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/researches_data.h"
#include "model/economy/modifiers/modifiers_manager.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_flow_state.h"
#include "support/economy_fixture.h"

namespace tidecrown {
namespace {

using testing::Contains;
using testing::ElementsAre;

class Timers : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        Game().timers->SubscribeToTimerCreate(Note("create "));
        Game().timers->SubscribeToTimerComplete(Note("complete "));
        Game().timers->SubscribeToTimerCancel(Note("cancel "));
    }

    // Builds a listener that adds its word and the timer's id to the shared list, for example
    // "create job".
    base::Action<const base::Ref<TimerCalv>&> Note(std::string what) {
        return [this, what](const base::Ref<TimerCalv>& timer) { events.push_back(what + timer->TimerId()); };
    }

    std::vector<std::string> events;
};

// Priority comes before age: the march completes first although it started after both jobs. Age is
// counted from the start, not the end, so the old job, due at second 5, goes before the new one,
// due at second 2.
TEST_F(Timers, DueTimersCompleteByPriorityThenAgeWhileListenersChangeTheList) {
    StartTimer("old job", "craft:task", 5);
    Tick(1);
    StartTimer("new job", "craft:task", 1);
    StartTimer("doomed", "craft:task", 1);
    StartTimer("overdue", "march:attack", -1, {}, "stranger");
    StartTimer("later", "march:attack", 99);
    // Cancels a timer that is due in the same pass. The manager must notice this while it works
    // through the due ones, or doomed would be completed after its cancellation.
    Game().timers->SubscribeToTimerComplete([](const base::Ref<TimerCalv>& timer) {
        if (timer->TimerId() == "new job") {
            Game().timers->CancelTimer("doomed");
        }
    });
    events.clear();

    Tick(10);
    // The second completion must leave the events alone and show up as a log line.
    Game().timers->CompleteTimer("old job");
    EXPECT_THAT(events, ElementsAre("complete overdue", "complete old job", "complete new job", "cancel doomed"));
    EXPECT_EQ(TimersManager::Timers().size(), 1);
    EXPECT_THAT(test::Logged(), Contains("Attempting to complete nonexistent timer: old job"));
}

// A known id gives back the same object and raises no second create event. The length stays 100
// with 10 seconds left, so the progress jumps to 1 - 10 / 100 = 0.9, while the relative progress
// starts from its old value and reaches 1 when the time is up.
TEST_F(Timers, AKnownIdOnlyMovesTheEndAndTheBarCatchesUpSmoothly) {
    const base::Ref<TimerCalv> timer = StartTimer("job", "craft:task", 100);
    Tick(10);
    const float before = timer->GetRelativeProgress();

    EXPECT_EQ(StartTimer("job", "craft:task", 10), timer);
    EXPECT_THAT(events, ElementsAre("create job"));
    EXPECT_FLOAT_EQ(timer->GetProgress(), 0.9F);
    EXPECT_EQ(timer->GetRelativeProgress(), before);

    Tick(1);
    EXPECT_GT(timer->GetRelativeProgress(), before);
    EXPECT_LT(timer->GetRelativeProgress(), 0.3F);
    Tick(9);
    EXPECT_EQ(timer->GetRelativeProgress(), 1);
    // A length of 0 counts as finished instead of dividing by zero.
    EXPECT_EQ(StartTimer("no length", "craft:task", 0)->GetProgress(), 1);
}

// Neither a cancel nor a complete event is raised for the replaced boost, so a listener that waits
// for one of them hears nothing. Boosts of other categories stay.
TEST_F(Timers, ANewBoostSilentlyReplacesTheOneOfItsCategory) {
    StartTimer("wine", "boost_timer:task", 9, R"({"category": "WINE"})");
    StartTimer("iron", "boost_timer:task", 9, R"({"category": "IRON"})");
    events.clear();
    StartTimer("more wine", "boost_timer:task", 9, R"({"category": "WINE"})");
    EXPECT_THAT(events, ElementsAre("create more wine"));
    EXPECT_FALSE(Game().timers->HasTimer("wine"));
    EXPECT_TRUE(Game().timers->HasTimer("iron"));
}

// Timers started without an owner belong to the player. The rally's own timer is the waiting one,
// and the joining one is listed under the ally as a member. The shield query ignores the ally's
// shield, while the category query finds it whoever owns it.
TEST_F(Timers, QueriesTellOwnersAndRalliesApart) {
    const std::string rally = R"({"rally_id": "r"})";
    const auto joining = StartTimer("join", "march:rally_join", 9, rally, "ally");
    const auto waiting = StartTimer("wait", "march:rally_wait", 9, rally);
    const auto foreignShield = StartTimer("shield", "shield:task", 9, {}, "ally");

    EXPECT_EQ(TimersManager::GetRallyTimer("r"), waiting);
    EXPECT_FALSE(TimersManager::GetRallyTimer("other"));
    EXPECT_THAT(TimersManager::GetRallyMembersTimers("r").Keys(), ElementsAre("ally"));
    EXPECT_THAT(Game().timers->GetTimersByType(TimerOwner::my_user, {TimerType::march}), ElementsAre(waiting));
    EXPECT_FALSE(Game().timers->GetShieldTimer());
    EXPECT_EQ(TimersManager::GetTimerByBoostCategory("Peace_SHIELD"), foreignShield);
    EXPECT_TRUE(waiting->CanBeCanceled());
    EXPECT_FALSE(joining->CanBeCanceled());
    EXPECT_TRUE(joining->IsSeenInState(GameFlowState::KINGDOM));
    EXPECT_FALSE(foreignShield->IsSeenInState(GameFlowState::VILLAGE));
}

// 330 seconds are too long to be free until FREE adds 60 to the period. A craft of one second is
// still not free, so the kind of timer decides before the time left does.
TEST_F(Timers, OnlyBuildingIsFreeAndModifiersLengthenTheFreePeriod) {
    const auto upgrade = StartTimer("upgrade", "building_upgrade:task", 330);
    EXPECT_FALSE(upgrade->IsFree());
    Game().modifiers->UpdateModifiers({{"FREE", 60}}, true);
    EXPECT_TRUE(upgrade->IsFree());
    EXPECT_FALSE(StartTimer("craft", "craft:task", 1)->IsFree());
}

using Research = EconomyTest;

TEST_F(Research, ATimerRaisesTheLevelOnceAndKeepsEveryLevelUpToIt) {
    ResearchManager& research = *Game().research;
    research.OnCompleteResearch("RSCH_SCOUTING", 1, true, {});
    // The timer names the level it starts from: level 1 here leads to level 2, which is also the
    // id reported as in use.
    StartTimer("study", "research_research:task", 5,
               R"({"research_code": "RSCH_SCOUTING", "level": 1, "modifier_differences": {"ATTACK": 0.1}})");
    const ResearchLevelId first{"RSCH_SCOUTING", 1};
    const ResearchLevelId second{"RSCH_SCOUTING", 2};
    EXPECT_THAT(Game().timers->GetUsedDesignDatIds(std::type_identity<ResearchData>{}), Contains(second));

    Tick(5);
    // The second pass would show a completion that is applied twice: the live ATTACK would then be
    // 0.2 instead of the 0.1 that the timer carried.
    Tick(5);
    EXPECT_EQ(research.GetResearchLevel("RSCH_SCOUTING"), 2);
    EXPECT_TRUE(research.IsResearchMastered(*Design().researchData->GetResearchData("RSCH_SCOUTING")));
    EXPECT_THAT(research.GetUsedDesignDatIds({}), ElementsAre(first, second));
    EXPECT_EQ(research.GetReseachesPower(), 12);
    EXPECT_EQ(research.GetCompletedResearchesModifiers().at("ATTACK"), 0.2);
    EXPECT_THAT(Game().modifiers->GetModfiersValues().Values(), ElementsAre(ModifierValues{{"ATTACK", 0.1}}));
}

TEST_F(Research, IsUnlockedByEveryResearchAndBuildingThatItNames) {
    const ResearchData& construction = *Design().researchData->GetResearchData("RSCHCONSTRUCTION");
    Game().research->OnCompleteResearch("RSCH_SCOUTING", 2, true, {});
    EXPECT_FALSE(Game().research->IsResearchUnlocked(construction));
    Build(1, BuildingId::BLDFARM, 1);
    EXPECT_TRUE(Game().research->IsResearchUnlocked(construction));
    // A completion sets the level it names, even a lower one, and with it the unlock is lost
    // again.
    Game().research->OnCompleteResearch("RSCH_SCOUTING", 1, true, {});
    EXPECT_FALSE(Game().research->IsResearchUnlocked(construction));
}

}  // namespace
}  // namespace tidecrown
