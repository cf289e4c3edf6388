/*
 * Loads a chest with three content sets and checks how the model groups their rewards by
 * probability and tells the chance of a single set.
 */
#include <gmock/gmock.h>

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/chests_data.h"
#include "support/design_data.h"
#include "view/screens/shop/chest_popups.h"

namespace tidecrown {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

TEST(ChanceToDropModel, SetsOfOneProbabilityShareAGroupAndTheLeastLikelyComesFirst) {
    // Sets 1 and 3 share 0.05, so their rewards merge into one group. There b, found in both,
    // appears once, and the amounts play no part.
    test::LoadTable(*Design().chestsData, R"({"C": {"content": {
        "1": {"Probability": 0.05, "Content": {"Shards": {"a": 1}, "ShopItems": {"b": 1}}},
        "2": {"Probability": 0.25, "Content": {"Resources": {"c": 100}}},
        "3": {"Probability": 0.05, "Content": {"ShopItems": {"b": 3, "d": 1}}}}}})");
    ChanceToDropModel model;
    model.SetChest("C");
    EXPECT_THAT(model.GetRewards(),
                ElementsAre(Pair(0.05F, ElementsAre("a", "b", "d")), Pair(0.25F, ElementsAre("c"))));
    EXPECT_FLOAT_EQ(model.GetSetProbability("2"), 0.25F);
    // An unknown set gives 0 instead of an error.
    EXPECT_FLOAT_EQ(model.GetSetProbability("4"), 0);

    // A chest that the tables lack has nothing to show.
    model.SetChest("LOST");
    EXPECT_THAT(model.GetRewards(), IsEmpty());
    // Set 1 had 0.05 in chest C, so nothing of the earlier chest remains.
    EXPECT_FLOAT_EQ(model.GetSetProbability("1"), 0);
}

}  // namespace
}  // namespace tidecrown
