/*
 * Checks that what a player did two seconds earlier is not lost when the game is killed. Most
 * tests act, wait those two seconds, relaunch after a kill and read the state that the new launch
 * loaded. The last one needs no relaunch: it reads the player that the sandbox stores, to see that
 * the change was sent. A plain relaunch, where there is one, only prepares the starting state.
 */
#include "app/flow/game_flow.h"
#include "layouts/HUD.h"
#include "layouts/PushNotificationsPanel.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/login/login_manager.h"
#include "model/network/online_constants.h"
#include "model/network/online_manager.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/social/chat/chat_manager.h"
#include "model/social/mail/mailing_manager.h"
#include "platform/device.h"
#include "platform/folders.h"
#include "platform/preferences.h"
#include "support/player.h"
#include "view/screens/mail/mail_panel_model.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

/// A desktop game is never paused, and may be killed at any moment: what the player did a second or two before
/// must be on disk.
class KillJourney : public testing::Test {
protected:
    // Asks the game for its mail at each call, so that after a relaunch a test reads the mail of
    // the game now running.
    static MailingManager& Mail() { return *Game().mail; }

    // Returns only once the report is in the mail's own data, so the two seconds that a test
    // counts afterwards start with the report already received. The doubled braces are how fmt
    // writes single ones.
    void PushReport(std::string_view id, int created) {
        sandbox.Push("REPORT", fmt::format(R"({{"_id": "{}", "user_id": "{}", "type": "march:attack", "created": {},
                                      "data": {{"result": "success"}}}})",
                                           id, Game().user->serverUserId(), created));
        sandbox.AwaitEvents();
        Game().online->LoginManager().UpdateLoginData(OnlineConstants::LIST_OUTBOX_MAILS());
        player.WaitUntil([&] { return Mail().reportsData.contains(id); }, "the report");
    }

    test::Sandbox sandbox;
    test::Player player{sandbox};
};

// Does without the fixture, whose player starts with the default options: this one must start with
// the terms not yet accepted, and cannot wait for play while they stand in the way.
TEST(KillJourneyOfANewcomer, TermsAcceptedTwoSecondsBeforeAKillStayAccepted) {
    test::Sandbox sandbox;
    test::Player player(sandbox, {.acceptedTerms = false, .waitUntilPlaying = false});
    player.TapText("Accept");
    player.WaitUntilPlaying();
    player.Wait(2s);

    player.RelaunchAfterKill();
    player.WaitUntilPlaying();
    EXPECT_FALSE(player.Sees("Accept"));
}

TEST_F(KillJourney, AReportDeletedOrReceivedTwoSecondsBeforeAKillStaysSo) {
    PushReport("battle", 20);
    PushReport("raid", 30);
    player.Relaunch();
    // The newest comes first: the raid was created at 30 and the battle at 20. With both present
    // after a relaunch, the deletion below concerns a report that the game has already loaded
    // again.
    ASSERT_THAT(Mail().reportsData.Keys(), ElementsAre("raid", "battle"));

    UI().GetModel<MailPanelModel>()->DeleteReports({"battle"});
    player.Settle();
    PushReport("scouting", 40);
    Mail().ReadReportsData({"raid"});
    PlayerPrefsManager::SetBool("SoundFx", false);
    player.Wait(2s);

    player.RelaunchAfterKill();
    EXPECT_THAT(Mail().reportsData.Keys(), ElementsAre("scouting", "raid"));
    EXPECT_TRUE(Mail().reportsData.ValueOr("raid")->read);
    // The default is the opposite of what was stored, so a setting lost in the kill would read as
    // true and fail here.
    EXPECT_FALSE(PlayerPrefsManager::GetBool("SoundFx", true));
}

TEST_F(KillJourney, APrivateMessageTwoSecondsBeforeAKillIsStillThere) {
    const std::string friendId = sandbox.AddPlayer("Nestor");
    // Nestor was added while the game was running; the relaunch starts it with him already there.
    player.Relaunch();
    Game().chat->SendPrivateChatMessage(friendId, "Fair winds", "Nestor", "");
    player.Wait(2s);

    player.RelaunchAfterKill();
    // Conversations are kept by the friend's id. Only the presence of this one is checked, not its
    // text.
    ASSERT_TRUE(Game().chat->PrivateChatMessages.contains(friendId));
}

TEST_F(KillJourney, APushOptionSwitchedWhileItsPanelIsOpenIsOnTheServerTwoSecondsLater) {
    using Push = CNST_PushNotificationsPanel;
    player.Tap(CNST_HUD::PATH_MENU_EXTEND_ICON);
    player.WaitForScreen(PaxUINames::EXTENDED_MENU_POPUP);
    player.TapText("Notifications");
    player.WaitForScreen(PaxUINames::PUSH_NOTIFICATIONS_PANEL);
    // The lists are nested: the first row of the categories is itself searched for its list of
    // notifications, and the first row of that is taken.
    const auto firstOfTheCity = UI().CurrentController()
                                    ->Find<ListComponent>(Push::PATH_CATEGORIES_LIST)
                                    ->GetRow(0)
                                    ->Find<ListComponent>(Push::PATH_NOTIFICATIONS_LIST)
                                    ->GetRow(0);
    // Stops the test if another notification comes first, since the tap would then switch an
    // option other than the one read back below.
    ASSERT_EQ(firstOfTheCity->Find(Push::PATH_NOTIFICATION_TEXT)->GetText(), "Construction finished");
    player.TapNode(&firstOfTheCity->Find(Push::PATH_SOUND_CHECK_BOX)->GetNode());
    player.Wait(2s);

    // A kill would close the panel without a word to the server.
    const base::json::Value options = sandbox.StoredPlayer().At("account").At("push_options");
    // Points into options, which must stay alive as long as this is used. It is null when the
    // server has no such entry.
    const base::json::Value* construction = options.Find("CONSTRUCTION");
    ASSERT_NE(construction, nullptr) << "nothing sent yet";
    EXPECT_EQ(construction->AsInt64(), 1) << "the text without its sound";
}

}  // namespace
}  // namespace tidecrown
