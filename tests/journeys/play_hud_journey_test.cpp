/*
 * Checks the HUD over the city: resource stocks, task rows, the warning frame of an incoming
 * attack and the bottom bar. The fixture gives each test its own sandbox and a player running
 * against it. State is brought about through the sandbox or by direct requests and then read back
 * from what the HUD draws. Passing time is simulated by LetTimePass, so hours of training or
 * marching cost no real wait.
 */
#include "app/flow/game_flow.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "layouts/HUD.h"
#include "model/economy/resources/rss.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/city_messages.h"
#include "model/network/requests_manager.h"
#include "support/player.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/widgets.h"

namespace {

using namespace std::chrono_literals;
using namespace tidecrown;
using Hud = CNST_HUD;

constexpr const char* IDLE_BARRACKS = "Train troops";

class PlayHudJourney : public testing::Test {
protected:
    // Sends the order straight to the server without opening the barracks. A refusal fails the
    // test through the error callback, and Settle lets the answer arrive before the caller looks
    // at the HUD.
    void Train(int hoplites) {
        Requests().SendTrainAction(
            {.troops = {{"HOPLITE_T1", hoplites}}}, [](const auto&) {},
            [](int code) { ADD_FAILURE() << "refused with " << code; });
        player.Settle();
    }

    // Has to stand before the player, which is built from it; members are constructed in this
    // order and destroyed in reverse.
    test::Sandbox sandbox;
    test::Player player{sandbox};
};

TEST_F(PlayHudJourney, TheStocksRise) {
    // A stock this low is meant to have room to grow during the half hour that follows.
    sandbox.EditPlayer(R"({"resources": {"Resource1": 10}})");
    player.Relaunch();
    const std::string stocks = player.TextOf(Hud::PATH_RESOURCES);
    player.Screenshot("hud_city");
    player.LetTimePass(30min);
    EXPECT_NE(player.TextOf(Hud::PATH_RESOURCES), stocks);
}

TEST_F(PlayHudJourney, AJobTakesThePlaceOfItsIdleRowAndCountsDown) {
    ASSERT_TRUE(player.Sees(IDLE_BARRACKS));
    // An idle row has no time below its title, so the title stands in the middle of the row.
    const auto rows = UI().HUDController()->GetDescendant(Hud::PATH_HUDROOT_TASKS_SCROLLVIEW_TASKS).As<ListComponent>();
    const auto placeOf = [](const ComponentRef& component) {
        return engine::RectTransform::Of(component->GetNode()).ScreenRect();
    };
    int idleRows = 0;
    for (int i = 0; i < rows->Count(); ++i) {
        const auto row = rows->GetRow(i).As<TaskComponent>();
        if (row->IsVisible() && row->IsIdleTask()) {
            ++idleRows;
            // Compares the vertical centres of title and plate, with one unit allowed for
            // rounding.
            EXPECT_NEAR(placeOf(row->GetChild("TaskText")).Center().y, placeOf(row->GetChild("Plate")).Center().y, 1)
                << "row " << i;
        }
    }
    // Without an idle row the loop would have checked nothing and still passed.
    EXPECT_GT(idleRows, 0);
    Train(20);
    EXPECT_FALSE(player.Sees(IDLE_BARRACKS));
    player.WaitForText("20 troops");
    const std::string row = player.TextOf(Hud::PATH_SCROLL_VIEW);
    player.Screenshot("hud_task");
    player.LetTimePass(7s);
    EXPECT_NE(player.TextOf(Hud::PATH_SCROLL_VIEW), row);

    // The running job has to come back from the stored player and not from the memory of the old
    // session.
    player.Relaunch();
    player.WaitForText("20 troops");
    // Long enough for the training of 20 troops to end, after which the idle row takes its place
    // again.
    player.LetTimePass(2h);
    EXPECT_THAT(player.TextOf(Hud::PATH_SCROLL_VIEW), testing::Not(testing::HasSubstr("20 troops")));
    EXPECT_TRUE(player.Sees(IDLE_BARRACKS));
}

TEST_F(PlayHudJourney, AnIncomingAttackLightsTheWarningFrameUntilItLandsOrItsCaptainLeavesTheGame) {
    // The strength of the glow is the drawn alpha of the frame's first child, 0 when no attack is
    // on its way.
    const auto glow = [this] {
        const base::Ref<engine::Node> frame = player.Find(Hud::PATH_WARNING_FRAME);
        return frame->ChildrenView().front()->Get<engine::Image>()->DrawnColor().a;
    };
    const std::int64_t home = sandbox.StoredPlayer().At("tile").AsInt64();
    // Adds a raider with 50 troops, sends them all at the player's tile and waits for the glow. It
    // returns the raider's id, with which the first case deletes that account while the fleet is
    // still at sea.
    const auto attack = [&](const char* name) {
        const std::string raider = sandbox.AddPlayer(name);
        sandbox.EditPlayer(R"({"troops": {"alive": {"HOPLITE_T1": 50}}})", raider);
        sandbox.Act(raider, "/marches/attack",
                    fmt::format(R"({{"dest_tile_id":{},"troops":{{"HOPLITE_T1":50}}}})", home));
        player.WaitUntil([&] { return glow() > 0.5F; }, "the glow of the frame");
        return raider;
    };
    EXPECT_EQ(glow(), 0);

    sandbox.Act(attack("Ares"), "/game/delete_user");
    player.WaitUntil([&] { return glow() == 0; }, "the glow to fade with the fleet of a captain who left");
    EXPECT_FALSE(Game().user->userData->GetFirstIncomingMarch());

    attack("Enyo");
    player.Screenshot("hud_warning");
    // Lets the second fleet arrive, so the glow ends by the attack landing and not by a captain
    // leaving.
    player.LetTimePass(2h);
    player.WaitUntil([&] { return glow() == 0; }, "the glow to fade once the attack is over");
}

TEST_F(PlayHudJourney, TheBottomBarGoesToTheSeaMapAndBack) {
    player.Tap(Hud::PATH_MENU_ICON1);
    player.WaitUntil([] { return GameFlow::Instance().CurrentState() == GameFlowState::KINGDOM; }, "the sea map");
    player.WaitUntilPlaying();
    EXPECT_FALSE(player.Find(Hud::PATH_RESOURCES));
    EXPECT_FALSE(player.Sees(IDLE_BARRACKS));
    player.Screenshot("hud_map");

    // The same button leads both ways, to the map from the city and to the city from the map.
    player.Tap(Hud::PATH_MENU_ICON1);
    player.WaitForText(IDLE_BARRACKS);
    EXPECT_TRUE(player.Find(Hud::PATH_RESOURCES));
}

TEST_F(PlayHudJourney, APopupsVeilCoversTheBottomBar) {
    // Measured before the popup opens; TapAt then presses the bare point, whatever lies on top of
    // it.
    const engine::Vec2 mapButton =
        engine::RectTransform::Find(*player.Find(Hud::PATH_MENU_ICON1))->ScreenRect().Center();
    player.PressBack();
    ASSERT_TRUE(UI().IsPopUpOpen()) << "the city offers to leave";
    player.Screenshot("hud_under_popup");

    player.TapAt(mapButton);
    EXPECT_FALSE(UI().IsPopUpOpen()) << "a tap beside the popup closes it";
    // Time for a change of screen to show itself, had the tap reached the map button under the
    // veil.
    player.Wait(2s);
    EXPECT_EQ(GameFlow::Instance().CurrentState(), GameFlowState::VILLAGE) << "and reaches nothing below";
}

}  // namespace
