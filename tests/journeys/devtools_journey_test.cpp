#include <gmock/gmock.h>

#include "core/flow/game_flow.h"
#include "core/game_manager.h"
#include "economy/energy_manager.h"
#include "economy/resources/rss.h"
#include "engine/gui/immediate_gui.h"
#include "engine/input/event_system.h"
#include "layouts/HUD.h"
#include "support/player.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using Hud = CNST_HUD;

/// A sandbox in its developer mode, unless a test starts its own.
class DevToolsJourney : public testing::Test {
protected:
    std::optional<test::Sandbox> developerSandbox;
    test::Sandbox& Sandbox() { return developerSandbox ? *developerSandbox : developerSandbox.emplace(true); }
};

TEST_F(DevToolsJourney, WithTheSettingOffThereIsNoPanelAndNoGrant) {
    test::Sandbox sandbox;
    test::Player player(sandbox, {.waitUntilPlaying = false});
    bool sawButton = false;
    player.WaitUntil([&] {
        sawButton |= player.SeesControl("DBG");
        return GameFlow::Instance().IsInPlayingState();
    });
    player.WaitUntilPlaying();
    EXPECT_FALSE(sawButton);
    player.Hold(Hud::PATH_MENU_EXTEND_ICON, 1.5s);
    EXPECT_TRUE(engine::ImmediateGui::ShownControls().empty());

    const auto answer = sandbox.Act({}, "/debug/users/give_hc", R"({"hc_amount": 10})");
    EXPECT_NE(answer.At("code").AsDouble(), 0);
}

TEST_F(DevToolsJourney, TheHeldMenuButtonOpensThePanelWhoseGrantsReachTheHud) {
    test::Sandbox& sandbox = Sandbox();
    test::Player player(sandbox);
    player.Hold(Hud::PATH_MENU_EXTEND_ICON, 1.2s);
    ASSERT_TRUE(player.SeesControl("Get some free money (HC): "));
    EXPECT_FALSE(engine::EventSystem::IsEnabled());

    const double gold = RSS::CurHC();
    player.TypeIntoFieldAfter("Get some free money (HC): ", "250");
    player.TapControl("GO!", 1);
    player.Settle();
    EXPECT_EQ(RSS::CurHC(), gold + 250);

    const double allianceCurrency = RSS::Cur(RSS::ALLIANCE_CURRENCY);
    player.TypeIntoFieldAfter("Get some alliance currency: ", "40");
    player.TapControl("GO!", 2);
    player.Settle();
    EXPECT_EQ(RSS::Cur(RSS::ALLIANCE_CURRENCY), allianceCurrency + 40);

    player.Screenshot("devtools_grants");
    sandbox.Force({.path = "/debug/users/give_hc", .code = 5});
    player.TypeIntoFieldAfter("Get some free money (HC): ", "1");
    player.TapControl("GO!", 1);
    EXPECT_TRUE(player.SeesControl("Error: 5"));
}

}  // namespace
}  // namespace tidecrown
