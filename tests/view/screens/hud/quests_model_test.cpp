/*
 * Feeds a quest table and two server messages, written as JSON, to the managers and checks how the
 * quests model sorts the result under headings. The fixture loads the table, then names the
 * uncollected quests, then raises their completion dates; the heading test only reads the list
 * that follows from these. A separate test covers the event for a changed tab.
 */
#include "view/screens/hud/quests/quests_model.h"

#include <gmock/gmock.h>

#include "base/json.h"
#include "base/text.h"
#include "model/designdata/tables/quests_data.h"
#include "model/events/game_event_manager.h"
#include "model/events/quests/quest_instance_data.h"
#include "model/events/quests/quests_manager.h"
#include "model/game/game_manager.h"
#include "support/design_data.h"
#include "support/economy_fixture.h"

namespace tidecrown {
namespace {

using testing::ElementsAre;

// Gives one member of the table's JSON object, key included, so that rows can be joined with
// commas. Doubled braces are fmt's way to write a plain one. The type fills both the displayed
// category and the setting.
std::string Quest(const std::string& id, const char* type, int priority) {
    return fmt::format(R"("{0}": {{"id": "{0}", "still_available": true, "display_priority": {1}, "name": "{0}",
        "displayed_category": "{2}", "setting": {{"Type": "{2}", "ProgressDestination": "1"}}}})",
                       id, priority, type);
}

/// Seven open quests to build, one to defeat a raider and one to gather, which the headings must keep apart though
/// neither type has a name, and six of other kinds that wait to be collected, finished at 1 to 6.
class QuestHeadings : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        std::vector<std::string> rows;
        for (int index = 1; index <= 7; ++index) {
            // The priorities fall from 9 for BUILD_1 to 3 for BUILD_7. The lowest number comes
            // first, which makes BUILD_7 the recommended quest.
            rows.push_back(Quest(fmt::format("BUILD_{}", index), "BUILD", 10 - index));
        }
        // A priority of 20 is behind that of the BUILD quests, so neither of these two can take
        // the recommended place.
        rows.push_back(Quest("DEFEAT", "DEFEAT_NPC", 20));
        rows.push_back(Quest("GATHER", "GATHER", 20));
        std::vector<std::string> done;
        std::vector<std::string> dates;
        for (int index = 1; index <= 6; ++index) {
            rows.push_back(Quest(fmt::format("DONE_{}", index), "MISC", 30));
            done.push_back(fmt::format(R"("DONE_{}")", index));
            // The date is the index itself, so DONE_6 is the latest.
            dates.push_back(fmt::format(R"("DONE_{}": {{"complete_date": {}}})", index, index));
        }
        test::LoadTable(*Design().questsData, "{" + base::Join(rows, ",") + "}");
        Game().questsManager->Init(base::json::Decode<QuestCompletedResponseData>(fmt::format(
            R"({{"quests": {{"uncollected_quests": [{}], "completed_quests": []}}}})", base::Join(done, ","))));
        // The dates arrive by this event, apart from the list of uncollected quests that Init
        // takes.
        Game().gameEventManager->OnGameEventsProgressChanged.Raise(base::json::Decode<GameEventsProgressResponseData>(
            fmt::format(R"({{"progression": [{{"quests": {{{}}}}}]}})", base::Join(dates, ","))));
    }

    static std::vector<std::string> Ids(const QuestCollectionItem& heading) {
        std::vector<std::string> ids;
        for (const auto& quest : heading.QuestList) {
            ids.push_back(quest->Id);
        }
        return ids;
    }
};

TEST_F(QuestHeadings, HoldTheRecommendedTheLatestFourDoneAndTheFourFirstOfEachType) {
    const auto headings = QuestsModel::GetCurrentQuests().QuestCollectionItemList;
    // Recommended, done, and one heading for each of the three open types.
    ASSERT_EQ(headings.size(), 5U);
    EXPECT_EQ(headings[0].ID, "Recommended Quests");
    EXPECT_THAT(Ids(headings[0]), ElementsAre("BUILD_7"));
    EXPECT_EQ(headings[1].ID, QuestsModel::DONE_CATEGORY);
    EXPECT_EQ(headings[1].Title, "QUESTS_CATEGORY_TITLE_DONE");
    // Latest first and cut to four, so DONE_2 and DONE_1 drop out.
    EXPECT_THAT(Ids(headings[1]), ElementsAre("DONE_6", "DONE_5", "DONE_4", "DONE_3"));
    EXPECT_EQ(headings[2].Title, "ButtonBuild QUESTS_TAB_QUESTS");
    // Six BUILD quests are left with priorities 4 to 9; the four lowest numbers are shown.
    EXPECT_THAT(Ids(headings[2]), ElementsAre("BUILD_6", "BUILD_5", "BUILD_4", "BUILD_3")) << "less the recommended";
    EXPECT_THAT(Ids(headings[3]), ElementsAre("DEFEAT"));
    EXPECT_THAT(Ids(headings[4]), ElementsAre("GATHER"));
    EXPECT_EQ(headings[3].Title, headings[4].Title) << "neither type has a name";
    // Since titles may coincide, the ID is what tells two headings apart.
    EXPECT_NE(headings[3].ID, headings[4].ID);
}

TEST(QuestsModel, TellsOfATabOnlyWhenItChanges) {
    QuestsModel model;
    int changes = 0;
    model.OnSelectedTabChanged.Add([&] { ++changes; });
    // A new model already stands on Quests, so this call raises nothing and only the next one is
    // counted.
    model.SetSelectedTab(QuestsModel::QuestTab::Quests);
    model.SetSelectedTab(QuestsModel::QuestTab::HowToPlay);
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace tidecrown
