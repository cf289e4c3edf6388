#include "core/game_manager.h"
#include "core/user_manager.h"
#include "layouts/HUD.h"
#include "layouts/MailPanel.h"
#include "layouts/MessageReceived.h"
#include "layouts/WriteMessage.h"
#include "network/local_config.h"
#include "platform/device.h"
#include "social/alliance/alliance_data.h"
#include "social/alliance/alliance_manager.h"
#include "social/mail/mailing_manager.h"
#include "social/notifications/notification_data.h"
#include "social/notifications/notification_manager.h"
#include "support/player.h"
#include "ui/screens/base_controller.h"
#include "ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using Mailbox = CNST_MailPanel;
using Reader = CNST_MessageReceived;
using Composer = CNST_WriteMessage;

constexpr const char* CIRCES_PHONE = "circe-phone";

/// The player, and Circe, who acts through the sandbox or plays on her own phone.
class MailJourney : public testing::Test {
protected:
    MailJourney() {
        const std::string circesDevice = CIRCES_PHONE + LocalConfig::USER_IDENTIFIER();
        sandbox.EditPlayer(fmt::format(R"({{"account": {{"device_id": "{}"}}}})", circesDevice), circe);
        WatchBanners();
    }

    static MailingManager& Mail() { return *Game().mail; }

    void WatchBanners() {
        NotificationManager::OnNotifShow().Add([this](const base::Ref<NotificationData>& banner) {
            banners.push_back(banner->notifTitle + ": " + banner->notifText);
        });
    }

    void OnCircesPhone() {
        player.MoveToDevice(CIRCES_PHONE);
        ASSERT_EQ(Game().user->serverUserId(), circe);
        WatchBanners();
    }
    void OnMyPhone() {
        player.MoveToDevice(myPhone);
        ASSERT_EQ(Game().user->serverUserId(), me);
        WatchBanners();
    }

    /// The player founds the Argonauts, and Circe joins them.
    void LeadAlliance() {
        Game().alliance->CreateAlliance({"Argonauts", "We row", "ARG", "OPEN", {}, "Onward", ""});
        player.Settle();
        const std::string allianceId = Game().alliance->UserAlliance()->id;
        sandbox.Act(circe, "/clans/smart_join", fmt::format(R"({{"clan_id":"{}"}})", allianceId));
        player.Settle();
    }

    static base::Ref<ListComponent> Rows() {
        return UI().CurrentController()->Find<ScrollListComponent>(Mailbox::PATH_SCROLLVIEW)->List();
    }
    static std::vector<std::string> RowTexts(const char* part = "PlayerNameText") {
        std::vector<std::string> texts;
        const base::Ref<ListComponent> rows = Rows();
        for (int i = 0; i < rows->Count(); ++i) {
            texts.push_back(rows->GetRow(i)->Find(part)->GetText());
        }
        return texts;
    }
    void TapRow(int index) { player.TapNode(&Rows()->GetRow(index)->Find("PlayerNameText")->GetNode()); }
    void TapInRow(int index, const char* part) { player.TapNode(&Rows()->GetRow(index)->Find(part)->GetNode()); }

    void OpenMailbox() {
        player.Tap(CNST_HUD::PATH_MENU_ICON2);
        player.WaitForScreen(PaxUINames::MAIL_PANEL);
    }
    std::string Badge(std::string_view path) const { return player.Find(path) ? player.TextOf(path) : ""; }

    /// Pulls the list past its bottom, or past its top.
    void Pull(bool pastBottom) {
        const auto scroll = UI().CurrentController()->Find<ScrollListComponent>(Mailbox::PATH_SCROLLVIEW);
        scroll->ScrollTo(pastBottom ? 0 : 1, 0.1F);
        player.Wait(0.5s);
        const engine::Rect view = scroll->GetRect().ScreenRect();
        const engine::Vec2 middle(view.x + view.width / 2, view.y + view.height / 2);
        const float reach = view.height * 0.45F;
        player.Drag(middle - engine::Vec2(0, pastBottom ? reach : -reach),
                    middle + engine::Vec2(0, pastBottom ? reach : -reach));
        player.Settle();
    }

    void Writes(const std::string& from, const std::string& to, std::string_view subject) {
        sandbox.Act(
            from, "/mailbox/send_mail",
            fmt::format(R"({{"destinations": [["{}", ""]], "subject": "{}", "content": "Fair winds"}})", to, subject));
        sandbox.AwaitEvents();
        player.Settle();
    }

    std::vector<std::string> banners;
    test::Sandbox sandbox;
    const std::string circe = sandbox.AddPlayer("Circe");
    test::Player player{sandbox};
    const std::string me = Game().user->serverUserId();
    const std::string myPhone = platform::Device::UniqueId();
};

TEST_F(MailJourney, AMemberPickedFromTheSuggestionsIsWrittenToAndAnswersFromTheReader) {
    LeadAlliance();
    OpenMailbox();
    player.Tap(Mailbox::PATH_NEW_MAIL_BUTTON);
    player.WaitForScreen(PaxUINames::WRITE_MESSAGE);
    banners.clear();
    player.Tap(Composer::PATH_QUERY);
    player.Type("cIR");
    player.TapText("Circe");
    player.TypeInto(Composer::PATH_SUBJECT_INPUT_FIELD, "Wine at dusk");
    player.TypeInto(Composer::PATH_INPUT_FIELD, "Bring the good amphorae.");
    player.Screenshot("mail_composer");
    player.Tap(Composer::PATH_SEND_BUTTON);
    player.WaitUntil([&] { return !banners.empty(); }, "the banner");
    EXPECT_THAT(banners.front(), testing::HasSubstr("Circe"));
    player.WaitForScreen(PaxUINames::MAIL_PANEL);
    player.Tap(Mailbox::PATH_OUTBOX_TAB);
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"Wine at dusk"});
    EXPECT_EQ(RowTexts("ActionText"), std::vector<std::string>{"Circe"});

    OnCircesPhone();
    EXPECT_EQ(Badge(CNST_HUD::PATH_HUDROOT_BOTTOMBAR_MENUBAR_BUTTONS_MENUICON2_NOTIFICATIONICON), "1");
    Writes(me, circe, "Second thoughts");  // while she plays
    player.WaitUntil(
        [&] { return Badge(CNST_HUD::PATH_HUDROOT_BOTTOMBAR_MENUBAR_BUTTONS_MENUICON2_NOTIFICATIONICON) == "2"; },
        "the badge to rise");

    OpenMailbox();
    player.Tap(Mailbox::PATH_INBOX_TAB);
    player.WaitUntil([] { return Rows()->Count() == 2; }, "two mails");
    EXPECT_EQ(Badge(Mailbox::PATH_NOTIFICATION_NUMBER), "2");
    TapRow(1);
    player.WaitForScreen(PaxUINames::MESSAGE_RECEIVED);
    EXPECT_TRUE(player.Sees("Bring the good amphorae."));
    player.Screenshot("mail_reader");
    player.Tap(Reader::PATH_REPLAY_TO_SENDER_BUTTON);
    player.WaitForScreen(PaxUINames::WRITE_MESSAGE);
    EXPECT_EQ(player.TextOf(Composer::PATH_SUBJECT_INPUT_FIELD), "Re: Wine at dusk");
    player.TypeInto(Composer::PATH_INPUT_FIELD, "They are on board.");
    player.Tap(Composer::PATH_SEND_BUTTON);
    player.WaitUntil([&] { return !banners.empty(); }, "the banner");
    OpenMailbox();
    player.Tap(Mailbox::PATH_INBOX_TAB);
    EXPECT_EQ(Badge(CNST_HUD::PATH_HUDROOT_BOTTOMBAR_MENUBAR_BUTTONS_MENUICON2_NOTIFICATIONICON), "1");
    EXPECT_TRUE(Mail().GetMail(Rows()->GetRow(1)->GetCustomParameter<int>("messageId"))->IsRead());

    OnMyPhone();
    OpenMailbox();
    player.Tap(Mailbox::PATH_INBOX_TAB);
    player.WaitUntil([] { return Rows()->Count() == 1; }, "the answer");
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"Re: Wine at dusk"});
    TapRow(0);
    player.WaitForScreen(PaxUINames::MESSAGE_RECEIVED);
    player.Tap(Reader::PATH_REPLAY_TO_SENDER_BUTTON);
    player.WaitForScreen(PaxUINames::WRITE_MESSAGE);
    EXPECT_EQ(player.TextOf(Composer::PATH_SUBJECT_INPUT_FIELD), "Re: Wine at dusk");
}

TEST_F(MailJourney, ThirtyFiveMailsPageTwentyRowsAtATimeAndTheReaderStaysInItsBatch) {
    for (int i = 0; i < 35; ++i) {
        Writes(circe, me, fmt::format("Letter {:02}", i));
        sandbox.AdvanceClock(1);
    }
    OpenMailbox();
    player.Tap(Mailbox::PATH_INBOX_TAB);
    player.WaitUntil([] { return Game().mail->Inbox.mails.size() == 35; }, "the mails");
    player.WaitUntil([] { return Rows()->Count() == 10; }, "ten rows");
    EXPECT_EQ(RowTexts().front(), "Letter 34");
    player.Screenshot("mailbox_inbox");

    std::set<std::string> seen;
    const auto look = [&] {
        const std::vector<std::string> rows = RowTexts();
        EXPECT_LE(rows.size(), 20U);
        EXPECT_TRUE(std::ranges::is_sorted(rows, std::greater<>())) << "newest first";
        seen.insert(rows.begin(), rows.end());
    };
    for (int pull = 0; pull < 4; ++pull) {
        Pull(true);
        look();
    }
    EXPECT_EQ(RowTexts().back(), "Letter 00");
    EXPECT_EQ(seen.size(), 35U);
    // The last batch came up from the bottom: its oldest mail is the last of it.
    TapRow(Rows()->Count() - 1);
    player.WaitForScreen(PaxUINames::MESSAGE_RECEIVED);
    EXPECT_TRUE(player.Sees("Letter 00"));
    EXPECT_FALSE(UI().CurrentController()->Find<ButtonComponent>(Reader::PATH_LEFT_BUTTON)->GetEnabledState());
    EXPECT_TRUE(UI().CurrentController()->Find<ButtonComponent>(Reader::PATH_RIGHT_BUTTON)->GetEnabledState());
    player.PressBack();
    player.WaitForScreen(PaxUINames::MAIL_PANEL);

    player.Tap(Mailbox::PATH_INBOX_TAB);
    for (int pull = 0; pull < 4; ++pull) {
        Pull(true);
    }
    for (int pull = 0; pull < 4; ++pull) {
        Pull(false);
        look();
    }
    EXPECT_EQ(RowTexts().front(), "Letter 34");
    EXPECT_EQ(Rows()->Count(), 20);
    TapRow(0);
    player.WaitForScreen(PaxUINames::MESSAGE_RECEIVED);
    EXPECT_FALSE(UI().CurrentController()->Find<ButtonComponent>(Reader::PATH_RIGHT_BUTTON)->GetEnabledState());
    player.Tap(Reader::PATH_LEFT_BUTTON);
    EXPECT_TRUE(player.Sees("Letter 33"));
}

TEST_F(MailJourney, AStarLastsWithoutAChangeOfTabAndDeletedMailsStayGone) {
    for (const char* subject : {"Keep me", "Drop me", "Drop me too", "Leave me"}) {
        Writes(circe, me, subject);
        sandbox.AdvanceClock(1);
    }
    OpenMailbox();
    player.Tap(Mailbox::PATH_INBOX_TAB);
    player.WaitUntil([] { return Rows()->Count() == 4; }, "the mails");
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Leave me", "Drop me too", "Drop me", "Keep me"}));
    TapInRow(3, "Icon");
    player.PressBack();
    player.Settle();
    player.WaitUntil([] { return Game().mail->SavedMails.mails.size() == 1; }, "the saved mail");

    OpenMailbox();
    player.Tap(Mailbox::PATH_INBOX_TAB);
    TapInRow(1, "UncheckedBox");
    TapInRow(2, "UncheckedBox");
    EXPECT_TRUE(player.Find(Mailbox::PATH_BOTTOM_BAR));
    player.Screenshot("mailbox_ticked");
    player.Tap(Mailbox::PATH_BUTTON_DELETE);
    player.TapText("OK");
    player.WaitUntil([] { return Rows()->Count() == 1; }, "the rows to go");
    EXPECT_FALSE(player.Find(Mailbox::PATH_BOTTOM_BAR));

    player.Relaunch();
    WatchBanners();
    OpenMailbox();
    player.Tap(Mailbox::PATH_SAVED_TAB);
    player.WaitUntil([] { return Rows()->Count() == 1; }, "the saved tab");
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"Keep me"});
    player.Tap(Mailbox::PATH_INBOX_TAB);
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"Leave me"});
}

}  // namespace
}  // namespace tidecrown
