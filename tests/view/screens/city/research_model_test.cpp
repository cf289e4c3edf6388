#include "view/screens/city/research/research_model.h"

#include <gmock/gmock.h>

#include "model/designdata/tables/researches_data.h"
#include "support/design_data.h"

namespace tidecrown {
namespace {

struct StatCase {
    const char* research;
    int level;
    const char* expected;
};

TEST(ResearchModel, WritesTheStatOfEachLevelAsTheResearchBarShowsIt) {
    test::LoadDesignData();
    const std::vector<StatCase> cases = {
        {"RSCH_TROOPATTACK", 1, "+2%"},
        {"RSCH_TROOPATTACK", 0, "+0%"},            // no level yet: the level's number, as a share
        {"RSCH_RESEARCHCOSTREDUCTION", 1, "-1%"},  // a lower cost reads as a fall
        {"RSCH_UNLOCK_ADDITIONALFLEET", 0, "+0"},  // whole modifiers count whole levels
        {"RSCH_SCOUTING", 3, "Lv. 3"},
    };
    for (const StatCase& test : cases) {
        const base::Ref<ResearchData> research = Design().researchData->GetResearchData(test.research);
        ASSERT_TRUE(research) << test.research;
        EXPECT_EQ(research->GetStat(test.level, "Lv."), test.expected) << test.research << " " << test.level;
    }
}

}  // namespace
}  // namespace tidecrown
