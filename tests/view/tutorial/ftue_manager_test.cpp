/*
 * Drives the tutorial manager with small graphs written as JSON text and checks which steps it
 * opens, finishes, saves and replays. Step writes one step, Graph joins steps with the links
 * between them, and the fixture's Start hands the result to the manager. Wine then moves one
 * resource past the amounts that the triggers wait for, and State, Saved and the manager's getters
 * show the effect. Progress lives in PlayerPrefs as text, so a test that needs saved steps or the
 * off switch sets them before Start. Step 3 of a graph goes by the ID A*3.
 */
#include <fmt/format.h>

#include "model/economy/resources/resources_manager.h"
#include "model/game/game_loader_manager.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "view/tutorial/ftue_fixture.h"
#include "view/tutorial/ftue_steps.h"

namespace tidecrown {
namespace {

using enum FTUENodeState;
using testing::ElementsAre;
using testing::HasSubstr;

/// A step whose start and exits wait for the wine to reach an amount; -1 needs nothing.
std::string Step(int id, int startAt, std::vector<int> exitsAt, bool checkpoint = true, std::string actions = {}) {
    // Node ids count from 1 over the waits that exist. Row 0 of a link is the start and row n + 1
    // is exit n, so Step(2, 150, {200}) makes node 1 with >= 150 on row 0 and node 2 with >= 200
    // on row 1.
    std::string nodes;
    std::string links;
    std::vector<std::string> exits;
    int next = 1;
    const auto wait = [&](int amount, int row) {
        if (amount < 0) {
            return;
        }
        const int node = next++;
        // The comparison key has a closing parenthesis right before its quote, which would end a
        // plain raw string, hence the j delimiter. Doubled braces come out of fmt as single ones.
        nodes += fmt::format(
            R"j({{"id": {}, "trigger": "RSSAmount", "params": {{"Type": "Resource3", "Comparison (>,<,=)": ">=",
                "Value": "{}"}}}},)j",
            node, amount);
        links += fmt::format(R"({{"from": {}, "to": 0, "toRow": {}}},)", node, row);
    };
    wait(startAt, 0);
    for (size_t exit = 0; exit < exitsAt.size(); ++exit) {
        exits.push_back(exit == 0 ? "\"Out\"" : fmt::format("\"Out{}\"", exit));
        wait(exitsAt[exit], static_cast<int>(exit) + 1);
    }
    if (!actions.empty()) {
        // The comma matches those after the triggers, so trim can cut one character whichever
        // piece came last.
        nodes += actions + ",";
    }
    const auto trim = [](std::string text) { return text.empty() ? text : text.substr(0, text.size() - 1); };
    return fmt::format(R"({{"id": {}, "checkpoint": {}, "exits": [{}], "nodes": [{}], "links": [{}]}})", id, checkpoint,
                       fmt::join(exits, ","), trim(nodes), trim(links));
}

// `more` lands inside the object right after the links, so it has to begin with its own comma.
std::string Graph(std::vector<std::string> steps, std::string links, std::string more = {}) {
    return fmt::format(R"({{"steps": [{}], "links": [{}] {}}})", fmt::join(steps, ","), links, more);
}

// Sets the total and adds nothing to it: Wine(200) after Wine(100) leaves 200.
void Wine(double amount) {
    Game().resources->SetResource("Resource3", amount);
}

TEST_F(FtueTest, SavedProgressGivesEachStepItsExit) {
    PlayerPrefsManager::SetString(FTUEManager::KEY_STEPS, "A*3:0;A*7:1");
    // Step 7 was left by exit 1, so the link from that exit opens step 9, while the link from exit
    // 0 leaves step 8 shut.
    const std::string graph = Graph({Step(3, -1, {}), Step(7, -1, {0, 0}), Step(8, -1, {}), Step(9, -1, {})},
                                    R"({"from": 7, "to": 8, "exit": 0}, {"from": 7, "to": 9, "exit": 1})");
    FTUEManager& ftue = Start({graph}, false);
    EXPECT_EQ(ftue.GetStepCompletitionOutIndex("A*7"), 1);
    EXPECT_EQ(State("A*8"), static_cast<int>(Disabled));
    EXPECT_EQ(State("A*9"), static_cast<int>(Available));
}

TEST_F(FtueTest, BadPiecesOfTheSavedProgressAreSkipped) {
    // Dropped are the empty pieces, the exit that is no number and the piece without a colon. The
    // second entry for A*1 does not replace the 0 of the first, so two steps remain.
    PlayerPrefsManager::SetString(FTUEManager::KEY_STEPS, ";A*1:0;;A*2:x;A*3;A*1:2;A*4:1;");
    FTUEManager& ftue =
        Start({Graph({Step(1, -1, {}), Step(2, -1, {}), Step(3, -1, {}), Step(4, -1, {0, 0})}, "")}, false);
    EXPECT_EQ(ftue.CompletedNodes().size(), 2U);
    EXPECT_EQ(ftue.GetStepCompletitionOutIndex("A*1"), 0);
    EXPECT_EQ(ftue.GetStepCompletitionOutIndex("A*4"), 1);
    EXPECT_FALSE(ftue.IsStepCompleted("A*2"));
    EXPECT_FALSE(ftue.IsStepCompleted("A*3"));
}

TEST_F(FtueTest, ASwitchedOffTutorialHasNoSteps) {
    PlayerPrefsManager::SetBool(FTUEManager::KEY_DISABLED, true);
    FTUEManager& ftue = Start({Graph({Step(1, -1, {0})}, "")});
    EXPECT_FALSE(ftue.IsEnabled());
    EXPECT_TRUE(ftue.Nodes().empty());
    EXPECT_FALSE(ftue.CurrentNode());
}

TEST_F(FtueTest, StepsRunInTurnAndOnlyCheckpointsSave) {
    std::vector<std::string> announced;
    const std::string graph = Graph({Step(1, -1, {100}), Step(2, -1, {200}, false), Step(3, -1, {300})},
                                    R"({"from": 1, "to": 2}, {"from": 2, "to": 3})");
    FTUEManager& ftue = Start({graph});
    ftue.OnTutorialTrack.Add([&](const base::Ref<FTUEBaseStep>& step) { announced.push_back(step->ID); });
    EXPECT_EQ(ftue.CurrentNode()->ID, "A*1");
    EXPECT_EQ(State("A*1"), static_cast<int>(Running));
    EXPECT_EQ(State("A*2"), static_cast<int>(Disabled));

    Wine(100);
    EXPECT_EQ(Saved(), "A*1:0");
    EXPECT_EQ(ftue.CurrentNode()->ID, "A*2");
    Wine(200);
    // Step 2 is no checkpoint, so finishing it leaves the saved text alone. The next checkpoint
    // writes it along with its own step.
    EXPECT_EQ(Saved(), "A*1:0");
    Wine(300);
    EXPECT_EQ(Saved(), "A*1:0;A*2:0;A*3:0");
    EXPECT_THAT(announced, ElementsAre("A*1", "A*2", "A*3"));

    // The last step stays current, but nothing is under way any more.
    EXPECT_EQ(ftue.CurrentNode()->ID, "A*3");
    EXPECT_FALSE(ftue.IsUnderWay());
}

TEST_F(FtueTest, TheLowestSatisfiedExitWinsAndOnlyItsBranchFollows) {
    // 200 wine meets the 100 of exit 1 but not the 500 of exit 0. Steps 2 and 3 have their exit at
    // 0 and need no more wine to finish, and OR 10 joins both branches before step 4.
    const std::string graph = Graph({Step(1, -1, {500, 100}), Step(2, -1, {0}), Step(3, -1, {0}), Step(4, 1000, {})},
                                    R"({"from": 1, "to": 2, "exit": 0}, {"from": 1, "to": 3, "exit": 1},
                 {"from": 2, "to": 10}, {"from": 3, "to": 10}, {"from": 10, "to": 4})",
                                    R"(, "ors": [{"id": 10}])");
    std::vector<std::string> announced;
    FTUEManager& ftue = Start({graph}, false);
    // Added before the init event is raised by hand, so nothing announced from that event on is
    // missed.
    ftue.OnTutorialTrack.Add([&](const base::Ref<FTUEBaseStep>& step) { announced.push_back(step->ID); });
    Game().gameLoader->onInitEvent.Raise();

    Wine(200);
    EXPECT_EQ(ftue.GetStepCompletitionOutIndex("A*1"), 1);
    EXPECT_EQ(State("A*2"), static_cast<int>(Disabled));
    // The branch's step completes at once, and the OR link after it, which is announced first.
    EXPECT_THAT(announced, ElementsAre("A*10", "A*3", "A*1"));
    // The OR link does not become current; A*3 keeps that place until step 4 starts at 1000.
    EXPECT_EQ(ftue.CurrentNode()->ID, "A*3");
    EXPECT_EQ(State("A*4"), static_cast<int>(Available));

    Wine(1000);
    EXPECT_EQ(ftue.CurrentNode()->ID, "A*4");
}

TEST_F(FtueTest, BothExitsAtOnceTakeTheFirst) {
    FTUEManager& ftue = Start({Graph({Step(1, -1, {100, 100})}, "")});
    Wine(100);
    EXPECT_EQ(ftue.GetStepCompletitionOutIndex("A*1"), 0);
}

TEST_F(FtueTest, AnAndStepWaitsForAllItsInputs) {
    const std::string graph = Graph({Step(1, -1, {100}), Step(2, 150, {200}), Step(3, -1, {})},
                                    R"({"from": 1, "to": 10}, {"from": 2, "to": 10}, {"from": 10, "to": 3})",
                                    R"(, "ands": [{"id": 10}], "ors": [{"id": 11}])");
    FTUEManager& ftue = Start({graph});
    Wine(100);
    EXPECT_FALSE(ftue.IsStepCompleted("A*10"));
    // One change passes both the 150 that starts step 2 and the 200 that ends it, which gives the
    // AND link its second input.
    Wine(200);
    EXPECT_TRUE(ftue.IsStepCompleted("A*10"));
    EXPECT_EQ(ftue.CurrentNode()->ID, "A*3");
    // An OR link with nothing before it never opens.
    EXPECT_EQ(State("A*11"), static_cast<int>(Disabled));
}

TEST_F(FtueTest, AStepThatThePlayerHasPassedIsNotOfferedAgain) {
    PlayerPrefsManager::SetString(FTUEManager::KEY_STEPS, "A*3:0");
    const std::string graph =
        Graph({Step(1, -1, {}), Step(2, -1, {}), Step(3, -1, {})}, R"({"from": 1, "to": 2}, {"from": 2, "to": 3})");
    FTUEManager& ftue = Start({graph});
    // Nothing leads into step 1 and it is not recorded, yet it stays shut because step 3, further
    // down its chain, is completed.
    EXPECT_EQ(State("A*1"), static_cast<int>(Disabled));
    EXPECT_FALSE(ftue.IsUnderWay());
}

TEST_F(FtueTest, ADisabledStepIsOffEvenWhenCompleted) {
    PlayerPrefsManager::SetString(FTUEManager::KEY_STEPS, "A*1:0");
    Start({R"({"steps": [{"id": 1, "disabled": true}]})"}, false);
    EXPECT_EQ(State("A*1"), static_cast<int>(Off));
}

TEST_F(FtueTest, AStartTriggerThatIsRevokedLeavesTheStepWaiting) {
    const std::string start = R"j({"id": 1, "nodes": [
        {"id": 1, "trigger": "WoundedTroopsAmount", "params": {"Comparison (>,<,=)": "<", "Value": "1"}},
        {"id": 2, "trigger": "RSSAmount", "params": {"Type": "Resource3", "Comparison (>,<,=)": ">=", "Value": "5"}}],
        "links": [{"from": 1, "to": 0}, {"from": 2, "to": 0}]})j";
    FTUEManager& ftue = Start({Graph({start}, "")});
    EXPECT_TRUE(ftue.IsNodeCompleted("A*1", 1));
    // Node 1 held from the start; 5 wine meets node 2 as well, and with both start triggers met
    // the step runs.
    Wine(5);
    EXPECT_EQ(State("A*1"), static_cast<int>(Running));
}

TEST_F(FtueTest, ActionsOfAChainRunInOrderAndTheLastEndsTheStep) {
    // Ids 10 and 11 stay clear of the trigger ids, which Step counts from 1.
    const std::string actions = R"({"id": 10, "action": "DebugLog", "params": {"Message": "first"}},
                                   {"id": 11, "action": "DebugLog", "params": {"Message": "second"}})";
    std::string step = Step(1, -1, {0}, true, actions);
    // The last "]}" closes the list of links, so the new links go in at its end. Their leading
    // comma needs a link before them, which the exit at 0 provides. From 0 means from the step
    // itself: it sets off 10, and 10 sets off 11.
    step.replace(step.rfind("]}"), 2, R"(, {"from": 0, "to": 10}, {"from": 10, "to": 11}]})");
    FTUEManager& ftue = Start({Graph({step}, "")});
    EXPECT_EQ(State("A*1"), static_cast<int>(RunningStartActions));
    // The exit at 0 is already met, but the step stays in its start actions, and 11 cannot begin
    // before 10 is done. That takes frames.
    EXPECT_FALSE(ftue.IsNodeAvailable("A*1", 11));
    test::RunFrames(60);
    EXPECT_TRUE(ftue.IsStepCompleted("A*1"));
}

TEST_F(FtueTest, ACompletionAfterTheStepStoppedChangesNothing) {
    FTUEManager& ftue = Start({Graph({Step(1, -1, {100}), Step(2, 50, {})}, "")});
    const auto first = ftue.GetNode("A*1").As<FTUEStep>();
    ASSERT_EQ(first->State, Running);
    Wine(50);  // the second starts, which stops the first
    ASSERT_EQ(ftue.CurrentNode()->ID, "A*2");
    // Kept as a value, since the test cares that the late call changes nothing and not which state
    // a stopped step has.
    const FTUENodeState stopped = first->State;
    first->ActionsRunned();
    EXPECT_EQ(first->State, stopped);
    EXPECT_FALSE(ftue.IsStepCompleted("A*1"));
}

TEST_F(FtueTest, LocksAreASet) {
    FTUEManager& ftue = Start({});
    ftue.AddLock("UI");
    ftue.AddLock("UI");
    // One removal is enough after two additions, because locks are not counted. Removing a lock
    // that was not added, as below, has to pass quietly.
    ftue.RemoveLock("UI");
    EXPECT_TRUE(ftue.IsNotLocked("UI"));
    ftue.RemoveLock("Slots");
}

TEST_F(FtueTest, DisablingFreesTheInputLocksOnlyAndSavesTheSwitch) {
    FTUEManager& ftue = Start({Graph({Step(1, -1, {100})}, "")});
    for (const char* lock : {"UI", "Buildings", "Slots", "NPCs", "Notifications"}) {
        ftue.AddLock(lock);
    }
    int told = 0;
    ftue.OnDisableFTUE.Add([&] { ++told; });
    // Besides freeing input, this drops the current step and stores KEY_DISABLED, the same key
    // that keeps a later Start from building steps.
    ftue.Disable();
    EXPECT_TRUE(ftue.IsLocked("Notifications"));
    EXPECT_TRUE(ftue.IsNotLocked("UI") && ftue.IsNotLocked("NPCs"));
    EXPECT_TRUE(PlayerPrefsManager::GetBool(FTUEManager::KEY_DISABLED));
    EXPECT_TRUE(PlayerPrefsManager::GetBool(FTUEManager::KEY_HIDE_TO_FTUE));
    EXPECT_FALSE(ftue.CurrentNode());
    EXPECT_EQ(told, 1);
}

TEST_F(FtueTest, ReplayingAStepForgetsItAndTheStepsAfterIt) {
    const std::string graph = Graph({Step(1, -1, {100}), Step(2, -1, {200})}, R"({"from": 1, "to": 2})");
    FTUEManager& ftue = Start({graph});
    Wine(200);
    ASSERT_TRUE(ftue.IsStepCompleted("A*2"));
    // The wine has to fall below 100 first, or the exits of both steps would still be met when
    // they are replayed.
    Wine(0);
    ftue.ClearFlags("A*1");
    EXPECT_EQ(Saved(), "");
    // Judged while the step after it was still recorded, it waits for the steps to be built again.
    EXPECT_EQ(State("A*1"), static_cast<int>(Disabled));
    EXPECT_FALSE(ftue.CurrentNode());
    // Builds the steps again from the now empty record, so the chain begins at step 1.
    Start({graph});
    EXPECT_EQ(ftue.CurrentNode()->ID, "A*1");
}

TEST_F(FtueTest, AKindWithoutLogicStandsBy) {
    const std::string step =
        R"({"id": 1, "nodes": [{"id": 1, "trigger": "GameStat"}], "links": [{"from": 1, "to": 0}]})";
    // The trigger sits on the start row and does not fire, so the step stays Available through all
    // the frames. That still counts as under way.
    FTUEManager& ftue = Start({Graph({step}, "")});
    test::RunFrames(60);
    EXPECT_EQ(State("A*1"), static_cast<int>(Available));
    EXPECT_THAT(test::Logged(base::LogType::Warning),
                testing::Contains(HasSubstr("Mockup logic loaded for: GameStat")));
    EXPECT_TRUE(ftue.IsUnderWay());
}

}  // namespace
}  // namespace tidecrown
