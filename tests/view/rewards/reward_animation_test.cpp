/*
 * Sends rewards flying as icons and checks their order, their places and the moment at which they
 * are claimed. The flights run on a real loop: a reward is shown, time is played, and then the
 * icons beneath the screens' node and the player's balances are read. The balances stay as they
 * were until the icons arrive, so each check depends on how long was played before it. The last
 * two tests need no flight and check the layout and the star row alone.
 */
#include "view/rewards/reward_animation.h"

#include "app/behaviour_table.h"
#include "base/clock.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/loop/loop.h"
#include "model/designdata/types/loots.h"
#include "model/economy/resources/rss.h"
#include "model/economy/rewards/rewards_manager.h"
#include "support/content_folders.h"
#include "support/economy_fixture.h"
#include "view/rewards/rewards_animation_manager.h"
#include "view/ui/components/display/stars_rate.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using engine::Vec2;
using testing::ElementsAre;

// Ten entries that make nine icons, since the zero alliance_currency gets none; the fractions are
// there to show how amounts are rounded.
const Loots TREASURE{
    .ShopItems = {{"PACK", 1}, {"BOOST", 1}},
    .RegularMaterials = {{"BRONZE_1", 2.5}, {"BRONZE_2", 3.5}},
    .RegularGears = {{"plain", {"HELM", 1}}, {"fine", {"HELM", 2}}},
    .Resources = {{"Resource1", 100}, {"alliance_currency", 0}, {"hard_currency", 1500}},
    .Shards = {{"Ajax", 4}},
};

/// The real template and clip on a bare canvas.
class RewardFlight : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        AddGameBehaviours();
        const auto root = engine::Node::Create("Root");
        root->Add<engine::Canvas>();
        screens = engine::Node::Create("Screens", root);
        UI().SetCanvas(screens->Add<engine::Canvas>());
        engine::RectTransform::Of(*screens).Stretch();
        Game().rewards->Init();
        Game().rewardsAnimations->Init();
    }

    // The animations are not moved by the loop here, so each step hands them its frame time. It
    // stops at the first frame at or past the end, which may overrun by a part of a frame.
    void Play(double seconds) {
        for (const double end = base::Clock::Time() + seconds; base::Clock::Time() < end;) {
            loop.Step();
            Game().rewardsAnimations->OnUpdate(base::Clock::DeltaTime());
        }
    }

    [[nodiscard]] std::vector<base::Ref<ItemAnimation>> Icons() const {
        return screens->GetAllInChildren<ItemAnimation>();
    }

    engine::Loop loop{{.resources = test::AllResources()}};
    base::Ref<engine::Node> screens;
};

TEST_F(RewardFlight, TheMostPreciousComeFirst) {
    std::vector<std::string> ids;
    for (const RewardItemInfo& icon : RewardsAnimationManager::BuildRewardInfo(TREASURE, {})) {
        ids.push_back(icon.item->Id());
    }
    EXPECT_THAT(ids, ElementsAre("hard_currency", "Ajax", "HELM_2", "HELM_1", "BRONZE_2", "BRONZE_1", "BOOST", "PACK",
                                 "Resource1"));
}

TEST_F(RewardFlight, EightIconsRestInRowsAndTheWholeRewardIsClaimedOnceWhenTheyArrive) {
    Game().rewardsAnimations->ShowRewards(TREASURE, {0, -400});
    Play(0.8);
    std::vector<std::string> amounts;
    for (const base::Ref<ItemAnimation>& icon : Icons()) {
        amounts.push_back(icon->GetNode().GetInChildren<engine::Text>()->GetText());
    }
    // Eight of the nine icons are shown; Resource1, the last in order, has none, yet its 100 is
    // claimed below. 3.5 reads 4 and 2.5 reads 2.
    ASSERT_THAT(amounts, ElementsAre("1.5K", "4", "1", "1", "4", "2", "1", "1"));
    // The fifth icon opens the second row of four: places are 127 apart, so it lies 1.5 * 127 =
    // 190.5 left of the middle.
    EXPECT_EQ(engine::RectTransform::Of(Icons()[4]->GetNode()).AnchoredPosition(), Vec2(-190.5, -63.5));
    EXPECT_EQ(RSS::CurHC(), 0);

    Play(3);
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(RSS::Cur("Resource1"), 100);
}

TEST_F(RewardFlight, AReusedIconFliesAgainWithoutItsOldRarity) {
    const auto showsRarity = [this] {
        return Icons().at(0)->GetNode().Find("Rarity")->Get<engine::Image>()->IsEnabled();
    };
    Game().rewardsAnimations->ShowRewards({.RegularMaterials = {{"BRONZE_2", 1}}}, {});
    EXPECT_TRUE(showsRarity());
    // The first flight has to end before its icon can serve again.
    Play(3);
    Game().rewardsAnimations->ShowRewards({.Resources = {{"Resource1", 5}}}, {});
    EXPECT_FALSE(showsRarity());
    Play(3);
    EXPECT_EQ(RSS::Cur("Resource1"), 5);
}

TEST_F(RewardFlight, WithoutAnElementItIsClaimedAtOnceAndAResetClaimsNothing) {
    // Without a place to fly from, the claim happens within the call, with no time played.
    Game().rewardsAnimations->ShowRewardsRectTransform(TREASURE, nullptr);
    EXPECT_EQ(RSS::Cur("Resource1"), 100);
    Game().rewardsAnimations->ShowRewards(TREASURE, {});
    Game().rewardsAnimations->Reset();
    Play(3);
    EXPECT_TRUE(Icons().empty());
    // Still 100 and not 200: the flight that was reset never pays out.
    EXPECT_EQ(RSS::Cur("Resource1"), 100);
}

TEST(RewardLayout, EachRowIsCentred) {
    EXPECT_EQ(RewardAnimation::GetMidPosition(1, 1), Vec2(0, 0));
    // Places count from 1. Five icons make a row of two above a row of three, so the third starts
    // the lower row at -127.
    EXPECT_EQ(RewardAnimation::GetMidPosition(2, 5), Vec2(63.5, 63.5));
    EXPECT_EQ(RewardAnimation::GetMidPosition(3, 5), Vec2(-127, -63.5));
}

TEST(StarRow, LightsTheFirstStars) {
    engine::Loop loop;
    const auto row = engine::Node::Create()->Add<StarsRate>();
    row->stars = {engine::Node::Create()->Add<engine::Image>(), engine::Node::Create()->Add<engine::Image>()};
    // More stars than the row has must do no harm, and the lower rate after it must dim the second
    // star again.
    row->SetStarsRate(9);
    row->SetStarsRate(1);
    EXPECT_EQ(row->stars[0]->GetColor(), row->visibleStarColor);
    EXPECT_EQ(row->stars[1]->GetColor(), row->invisibleStarColor);
}

}  // namespace
}  // namespace tidecrown
