/*
 * Drives the quest manager through the messages it lives on: login lists decoded from JSON and
 * handed to Init, then reloads and pushed progress raised as events on the game event manager.
 * SetUp loads one literal quest table for the tests, so their expected orders, counts and
 * priorities can be read off its rows. Tests that look up quest instances log in and then reload
 * first, because the quest list is still empty after a login alone. The manager is reached through
 * Game(), so a test and its helpers work on the same state.
 */
#include "base/json.h"
#include "model/designdata/tables/quests_data.h"
#include "model/events/game_event_manager.h"
#include "model/events/quests/idle_task_helper.h"
#include "model/events/quests/quests_helper.h"
#include "model/events/quests/quests_manager.h"
#include "model/game/game_manager.h"
#include "support/design_data.h"
#include "support/economy_fixture.h"

namespace tidecrown {
namespace {

using testing::ElementsAre;

// Row order matters here, as the tests expect lists in table order. UPGRADE_HALL and
// BUILD_HOSPITAL tie on priority 1, so the recommendation has to break the tie. GONE has priority
// 0, lower than the rest, but is not available: if withdrawn rows were let in, it would be
// recommended and the tests would notice.
constexpr const char* QUESTS = R"({
"BUILD_FARM": {"id": "BUILD_FARM", "still_available": true, "display_priority": 2, "name": "QUEST_BUILD",
    "short_description": "None", "displayed_category": "BUILD", "setting": {"Type": "BUILD", "ProgressDestination": "1",
    "Building Name": "BLDFARM", "Level": "1"}},
"UPGRADE_HALL": {"id": "UPGRADE_HALL", "still_available": true, "display_priority": 1, "name": "QUEST_UPGRADE",
    "short_description": "A_SHORT_ONE", "displayed_category": "UPGRADE", "setting": {"Type": "UPGRADE",
    "ProgressDestination": "1", "Building Name": "BLDTOWNHALL", "Level": "2"}},
"BUILD_HOSPITAL": {"id": "BUILD_HOSPITAL", "still_available": true, "display_priority": 1, "name": "QUEST_BUILD",
    "short_description": "THIS_SHORT_DESCRIPTION_IS_LONGER_THAN_SIXTY_UNITS_OF_TEXT_BY_FAR_AND_AWAY",
    "displayed_category": "BUILD", "setting": {"Type": "BUILD", "ProgressDestination": "1",
    "Building Name": "BLDHOSPITAL", "Level": "1"}},
"TRAIN_SPEAR": {"id": "TRAIN_SPEAR", "still_available": true, "display_priority": 5, "name": "QUEST_TRAIN",
    "displayed_category": "TRAIN", "setting": {"Type": "TRAIN", "ProgressDestination": "10", "Unit Name": "SPEAR"}},
"GONE": {"id": "GONE", "still_available": false, "display_priority": 0, "name": "QUEST_GONE",
    "displayed_category": "MISC", "setting": {"Type": "MISC", "ProgressDestination": "1"}}})";

class Quests : public EconomyTest {
protected:
    // The base fixture goes first, since the design data and its quest table must exist before the
    // table is dereferenced and filled.
    void SetUp() override {
        EconomyTest::SetUp();
        test::LoadTable(*Design().questsData, QUESTS);
    }

    static QuestsManager& Manager() { return *Game().questsManager; }

    // Both arguments are pasted between the brackets of JSON arrays, so they must be quoted ids
    // separated by commas. An empty argument gives an empty array. The doubled braces are fmt's
    // escape for single ones.
    static void Login(std::string_view uncollected, std::string_view completed) {
        Manager().Init(base::json::Decode<QuestCompletedResponseData>(fmt::format(
            R"({{"quests": {{"uncollected_quests": [{}], "completed_quests": [{}]}}}})", uncollected, completed)));
    }

    /// A full reload, as the game events pass it on.
    static void Reload(std::string_view progression) {
        // Raising the event instead of calling the manager also tests that the manager listens to
        // it. The argument is an entry of the progression array, so "{}" stands for one entry
        // without fields, not for an empty array.
        Game().gameEventManager->OnGameEventsProgressChanged.Raise(
            base::json::Decode<GameEventsProgressResponseData>(fmt::format(R"({{"progression": [{}]}})", progression)));
    }

    // Keeps the order of the list, so that ElementsAre checks the order as well as the members.
    static std::vector<std::string> Ids(const QuestsManager::Quests& quests) {
        std::vector<std::string> ids;
        for (const auto& quest : quests) {
            ids.push_back(quest->Id);
        }
        return ids;
    }
};

TEST_F(Quests, TheLoginListsCountBeforeAnyQuestIsBuilt) {
    Login(R"("TRAIN_SPEAR")", R"("BUILD_FARM")");
    EXPECT_TRUE(Manager().HasUnclaimedRewards());
    EXPECT_EQ(Manager().GetNumberOfUnclaimedQuests(), 1);
    EXPECT_TRUE(Manager().GetQuests().empty());

    // Even an entry without fields makes the manager build its quests, and the states from the
    // login lists have to carry over to them.
    Reload("{}");
    EXPECT_THAT(Ids(Manager().GetQuests()), ElementsAre("BUILD_FARM", "UPGRADE_HALL", "BUILD_HOSPITAL", "TRAIN_SPEAR"))
        << "in the table's order, without those withdrawn";
    EXPECT_EQ(Manager().GetRecommendedQuest()->Id, "UPGRADE_HALL") << "the lowest priority, the first of equals";
    // A flag set to true leaves that kind of quest out: BUILD_FARM is dropped as completed and
    // TRAIN_SPEAR as unclaimed, which leaves the two untouched quests.
    const QuestRequestFilter open{.FilterIsAchieved = true, .FilterIsUnclaimed = true};
    EXPECT_THAT(Ids(Manager().GetQuests(&open)), ElementsAre("UPGRADE_HALL", "BUILD_HOSPITAL"));
    // BUILD has two quests but is listed once, and MISC is absent because its one quest is
    // withdrawn.
    EXPECT_THAT(Manager().GetAvailableQuestTypes(),
                ElementsAre(QuestType::BUILD, QuestType::UPGRADE, QuestType::TRAIN));
}

TEST_F(Quests, AClaimedQuestNeverWaitsForItsRewardAgain) {
    // With the same id in both lists, completed wins over uncollected.
    Login(R"("BUILD_FARM")", R"("BUILD_FARM")");
    EXPECT_EQ(Manager().GetNumberOfUnclaimedQuests(), 0) << "collected already";
    Reload(R"({"uncollected_quests": ["BUILD_FARM", "TRAIN_SPEAR"]})");
    // The reload is repeated because the first one builds the quests and the second meets quests
    // that already exist. Neither may reopen the claimed one.
    Reload(R"({"uncollected_quests": ["BUILD_FARM", "TRAIN_SPEAR"]})");
    EXPECT_FALSE(Manager().GetQuestInstanceDataById("BUILD_FARM")->IsUnclaimed) << "a reload sent before the claim";
    EXPECT_TRUE(Manager().GetQuestInstanceDataById("TRAIN_SPEAR")->IsUnclaimed);
    EXPECT_EQ(Manager().GetNumberOfUnclaimedQuests(), 1);
}

TEST_F(Quests, TheFirstReloadTakesInWhatTheServerSettledAfterTheLogin) {
    Login("", "");
    Reload(R"({"uncollected_quests": ["TRAIN_SPEAR", "GONE"], "completed_quests": ["BUILD_FARM"]})");
    EXPECT_TRUE(Manager().GetQuestInstanceDataById("TRAIN_SPEAR")->IsUnclaimed);
    EXPECT_TRUE(Manager().GetQuestInstanceDataById("BUILD_FARM")->IsCompleted);
    EXPECT_EQ(Manager().GetNumberOfUnclaimedQuests(), 1) << "a withdrawn quest waits for no reward";
    EXPECT_EQ(Manager().GetRecommendedQuest()->Id, "UPGRADE_HALL");
}

TEST_F(Quests, PushedProgressAchievesAQuestOnceItAddsUpToTheGoal) {
    Login("", "");
    // The reload sets the starting progress, while the pushes below add to it instead of replacing
    // it. After push(5) the quest stands at 9 of 10, one short of its goal.
    Reload(R"({"quests": {"TRAIN_SPEAR": {"progress": 4}}})");
    const auto push = [](int points) {
        Game().gameEventManager->OnGameEventsProgressUpdate.Raise(
            base::json::Decode<GameEventProgressUpdateResponseData>(
                fmt::format(R"({{"user_progression": {{"TRAIN_SPEAR": {}}}}})", points)));
    };
    push(5);
    EXPECT_FALSE(Manager().GetQuestInstanceDataById("TRAIN_SPEAR")->IsUnclaimed);
    push(1);
    EXPECT_TRUE(Manager().GetQuestInstanceDataById("TRAIN_SPEAR")->IsUnclaimed) << "4 + 5 + 1 reach 10";
    EXPECT_EQ(Manager().GetQuestProgressDataById("TRAIN_SPEAR")->progress, 10);
}

TEST_F(Quests, AQuestsTextsFollowItsRecord) {
    Login("", "");
    Reload("{}");
    const auto hall = Manager().GetQuestInstanceDataById("UPGRADE_HALL");
    const auto farm = Manager().GetQuestInstanceDataById("BUILD_FARM");
    const auto hospital = Manager().GetQuestInstanceDataById("BUILD_HOSPITAL");
    EXPECT_EQ(QuestsHelper::GetName(*hall), "QUEST_UPGRADE") << "a key without a text shows as it is";
    EXPECT_EQ(QuestsHelper::GetPreviewDescription(*hall), "A_SHORT_ONE");
    EXPECT_EQ(QuestsHelper::GetPreviewDescription(*farm), "") << "None is no description";
    // The cut keeps the first 60 units, up to and including "BY", and adds three dots, 63 in all.
    EXPECT_EQ(QuestsHelper::GetPreviewDescription(*hospital),
              "THIS_SHORT_DESCRIPTION_IS_LONGER_THAN_SIXTY_UNITS_OF_TEXT_BY...");
    EXPECT_EQ(QuestsHelper::GetQuestTypeName(QuestType::GATHER), "");
}

TEST_F(Quests, AnIdleQueueOffersTheFirstOpenQuestThatIsNotRecommended) {
    Login("", "");
    Reload("{}");
    // The hospital comes before the farm although the table lists the farm first, because its
    // priority is 1 against 2.
    EXPECT_EQ(IdleTaskHelper::GetFirstQuest(QuestType::BUILD)->Id, "BUILD_HOSPITAL");
    // A selected quest takes the place of the recommended one, so the hospital is now passed over
    // and the farm is next.
    Manager().SelectQuest("BUILD_HOSPITAL");
    EXPECT_EQ(IdleTaskHelper::GetFirstQuest(QuestType::BUILD)->Id, "BUILD_FARM");
    // TRAIN_SPEAR is the table's one training quest. Once it is selected nothing is left to offer,
    // and callers have to expect null.
    Manager().SelectQuest("TRAIN_SPEAR");
    EXPECT_EQ(IdleTaskHelper::GetFirstQuest(QuestType::TRAIN), nullptr);
    EXPECT_EQ(IdleTaskHelper::GetFirstQuest(QuestType::NONE), nullptr);
}

TEST_F(Quests, ResettingAnUnknownQuestFailsWithZero) {
    // Starts at -1 so that a 0 proves the callback ran. It is checked right after the call, so the
    // failure must be reported before ResetQuest returns.
    int failed = -1;
    Manager().ResetQuest("NOPE", {}, [&](int code) { failed = code; });
    EXPECT_EQ(failed, 0);
}

}  // namespace
}  // namespace tidecrown
