/*
 * Plays the mailbox, reports and banners through a running game that talks to a sandbox server,
 * where a second player writes the mails. The fixture's helpers put something on the server, nudge
 * the game to fetch events and wait until the mail manager holds it. The tests then compare that
 * state with the HUD badges and banners. Several of them relaunch or restart the game, to tell
 * what is stored from what lives in memory.
 */
#include "app/flow/game_flow.h"
#include "model/economy/items/consumable_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/login/login_manager.h"
#include "model/network/messages/city_messages.h"
#include "model/network/online_constants.h"
#include "model/network/online_manager.h"
#include "model/network/requests_manager.h"
#include "model/social/mail/mailing_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "support/player.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr const char* MAIL_BADGE = "HUDRoot/BottomBar/MenuBar/Buttons/MenuIcon2/NotificationIcon";
constexpr const char* BOOSTS_BADGE = "HUDRoot/BottomBar/MenuBar/Buttons/MenuIcon4/NotificationIcon";

class SocialMailJourney : public testing::Test {
protected:
    static MailingManager& Mail() { return *Game().mail; }

    /// Empty while the badge is hidden.
    std::string Badge(std::string_view path) const { return player.Find(path) ? player.TextOf(path) : ""; }

    /// Events come over their link, or with the next answer while it is not yet up.
    void DeliverEvents() {
        // The reply to this request is not looked at. It is sent so that there is a next answer
        // for waiting events to travel with.
        sandbox.AwaitEvents();
        Game().online->LoginManager().UpdateLoginData(OnlineConstants::LIST_OUTBOX_MAILS());
    }

    void FriendWrites(std::string_view subject) {
        sandbox.Act(
            friendId, "/mailbox/send_mail",
            fmt::format(R"({{"destinations": [["{}", ""]], "subject": "{}", "content": "Fair winds"}})", me, subject));
    }

    /// Returns the mail's id once it has arrived.
    int ReceiveMail(std::string_view subject) {
        // The count is taken before the friend writes, so that a mail already in the inbox cannot
        // end the wait. The returned id is right as long as the newest mail sorts first in the
        // map.
        const size_t before = Mail().Inbox.mails.size();
        FriendWrites(subject);
        DeliverEvents();
        player.WaitUntil([&] { return Mail().Inbox.mails.size() > before; }, "the mail");
        return Mail().Inbox.mails.begin()->first;
    }

    // The created value sets the report's place in the list, whatever the order of arrival.
    // Waiting for the id means that a caller can check the badge or read the report straight away.
    void PushReport(std::string_view id, std::string_view type, int created) {
        sandbox.Push("REPORT",
                     fmt::format(R"({{"_id": "{}", "user_id": "{}", "type": "{}", "created": {},
                                      "data": {{"result": "success"}}}})",
                                 id, me, type, created),
                     me);
        DeliverEvents();
        player.WaitUntil([&] { return Mail().reportsData.contains(id); }, "the report");
    }

    /// As after a lost connection: with neither a pause nor a quit.
    void Restart() {
        // The game is still playing when this call returns, so the wait for it to leave that state
        // must come first. Without it WaitUntilPlaying could be met by the old session.
        GameFlow::Instance().RestartGame(false);
        player.WaitUntil([] { return !GameFlow::Instance().IsInPlayingState(); }, "the restart");
        player.WaitUntilPlaying();
    }

    // The order of these members matters: the player needs the sandbox, and the player's id can be
    // read once the game runs. Destruction goes the other way, so the sandbox outlives the player.
    test::Sandbox sandbox;
    test::Player player{sandbox};
    const std::string me = Game().user->serverUserId();
    const std::string friendId = sandbox.AddPlayer("Nestor");
};

// In a subject sent by the server, the title stands before the bar, so "Greetings|Artemis" reads
// as "Greetings".
TEST_F(SocialMailJourney, AMailIsAnnouncedReadSavedAndDeletedAndNothingCachedIsDownloadedAgain) {
    const int first = ReceiveMail("Greetings|Artemis");
    EXPECT_TRUE(player.Sees("New Mail"));
    const int second = ReceiveMail("Again|Perseus");
    EXPECT_EQ(Badge(MAIL_BADGE), "2");
    EXPECT_EQ(Mail().GetMail(first)->Subject(), "Greetings");
    EXPECT_EQ(Mail().GetMail(first)->HeroId(), "Perseus");
    player.Screenshot("mail_banner");

    // Reading one of two unread mails takes the badge from 2 to 1. The second stays unread on
    // purpose, so that the restart has a count to bring back.
    Mail().ReadMessage({first});
    Mail().SaveMails(MailTabs::InboxTab, {first});
    player.WaitUntil([&] { return Mail().IsMailSaved(first); }, "the saved mail");
    EXPECT_EQ(Badge(MAIL_BADGE), "1");

    // The request log is emptied first, so a mail download found below can only come from the
    // restart.
    sandbox.ClearRequests();
    Restart();
    EXPECT_THAT(sandbox.Requests("/get_mails"), IsEmpty());
    EXPECT_FALSE(player.Sees("New Mail"));
    EXPECT_EQ(Badge(MAIL_BADGE), "1");
    EXPECT_TRUE(Mail().IsMailSaved(first));

    // The first mail is in the inbox and among the saved mails, so it is removed from both. The
    // relaunch then shows that neither mail comes back.
    Mail().DeleteMessages({first, second}, {}, MailTabs::InboxTab);
    Mail().RemoveSavedMails({first});
    player.Settle();
    EXPECT_EQ(Badge(MAIL_BADGE), "");
    player.Relaunch();
    EXPECT_FALSE(Mail().GetMail(first));
    EXPECT_FALSE(Mail().GetMail(second));
}

// The bar separates title and hero in a stored subject, so one typed by the player is turned into
// a slash: "North|South" is stored as "North/South|Hector".
TEST_F(SocialMailJourney, ASentMailKeepsItsWholeTitleAndTheNextLoginAnnouncesTheInboxOnly) {
    Mail().SendMessage("At dawn", "North|South", friendId, "Nestor");
    player.Settle();
    ASSERT_THAT(Mail().MailList<OutboxMailResponseData>(), SizeIs(1));
    EXPECT_EQ(sandbox.StoredPlayer(friendId).At("inbox").AsArray().at(0).At("subject").AsString(),
              "North/South|Hector");

    player.CloseWindow();
    FriendWrites("Agreed");
    sandbox.EditPlayer(R"({"notifications": []})", me);  // the login alone must find it
    player.Relaunch();
    player.WaitForText("New Mail");
    // Counting starts after the inbox mail's banner has been seen, so any banner within the next
    // four seconds, such as one for the sent mail, fails the test.
    int further = 0;
    NotificationManager::SubscribeToNotifShow([&] { ++further; });
    player.Wait(4s);
    EXPECT_EQ(further, 0);
    const auto sent = Mail().GetMailList<OutboxMailResponseData>(0, 10);
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0]->Subject(), "North/South");
    EXPECT_EQ(sent[0]->GetDisplayableName(), "Nestor");
}

// The server answers the deletion with an error code. The success callback must then stay silent,
// and the mail must still be found.
TEST_F(SocialMailJourney, ARefusedRequestLeavesTheBoxAsItWas) {
    const int id = ReceiveMail("Keep me");
    sandbox.Force({.path = "/delete_mail", .code = 11});
    Mail().DeleteMessages({id}, [] { ADD_FAILURE() << "reported as deleted"; }, MailTabs::InboxTab);
    player.Settle();
    EXPECT_TRUE(Mail().GetMail(id));
}

TEST_F(SocialMailJourney, AReportCountsUntilItIsReadAndARestartBringsNothingBack) {
    PushReport("battle", "march:attack", 20);
    player.WaitForText("Battle Over");
    // A shipment report is listed but does not count: the badge stays at 1 with two reports, and
    // reading the battle alone empties it.
    PushReport("shipment", "march:resource", 30);
    EXPECT_EQ(Badge(MAIL_BADGE), "1");
    Mail().ReadReportData("battle");
    EXPECT_EQ(Badge(MAIL_BADGE), "");

    // This report arrives last but has the lowest created value, so the keys run 30, 20, 10. The
    // badge shows 1 for it alone, as the battle stays read across the relaunch.
    PushReport("scouting", "march:scout", 10);
    player.Relaunch();
    EXPECT_THAT(Mail().reportsData.Keys(), ElementsAre("shipment", "battle", "scouting"));
    EXPECT_EQ(Badge(MAIL_BADGE), "1");

    Mail().RemoveReportData("scouting");
    Restart();
    EXPECT_THAT(Mail().reportsData.Keys(), ElementsAre("shipment", "battle"));
    EXPECT_EQ(Badge(MAIL_BADGE), "");
}

TEST_F(SocialMailJourney, FinishedTrainingAndABoostShowBannersAndTheBoostsBadgeLastsAsItDoes) {
    Requests().SendTrainAction({.troops = {{"HOPLITE_T1", 2}}}, [](const auto&) {});
    player.WaitForText("Troops ready for orders: 2.");

    // The item is added on the server, so the game is relaunched to load it before it is used.
    sandbox.EditPlayer(R"({"items": {"ITM_SHIELD_8H": 1}})", me);
    player.Relaunch();
    ConsumableManager::UseItem("ITM_SHIELD_8H", 1, nullptr, ItemType::Shield, ShopItemAction::USE,
                               [](const auto&...) {}, {});
    player.WaitForText("is now active.");
    EXPECT_EQ(Badge(BOOSTS_BADGE), "1");
    player.Screenshot("boost_banner");
    // Nine hours outlast the eight-hour shield, so the badge must have gone by itself.
    player.LetTimePass(9h);
    EXPECT_EQ(Badge(BOOSTS_BADGE), "");
    EXPECT_FALSE(player.Sees("is now active."));
}

}  // namespace
}  // namespace tidecrown
