/*
 * Plays the mailbox, the composer, the reader and the report screens through the running game
 * against a sandbox server. The fixture owns the sandbox, a second account named Circe and the
 * player; Circe's deeds are either posted straight to the sandbox or played by moving the player
 * to her device. Mails and reports that reach the client land in the mail manager, and the tests
 * check them through list rows, screen texts, the manager's stores and the requests the sandbox
 * logged. Boxes, rows and screens change only after events have been handled, so most steps wait
 * for a visible result before the next one.
 */
#include <regex>

#include "app/flow/game_flow.h"
#include "base/text.h"
#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "layouts/BattleReport.h"
#include "layouts/ChatPanel.h"
#include "layouts/GatheringReport.h"
#include "layouts/HUD.h"
#include "layouts/MailPanel.h"
#include "layouts/MessageReceived.h"
#include "layouts/ScoutReport.h"
#include "layouts/ShieldReport.h"
#include "layouts/WriteMessage.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/kingdom_user_action_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/map/text_utils.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/tiles/npc_data.h"
#include "model/network/local_config.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/march_messages.h"
#include "model/network/requests_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/chat/chat_manager.h"
#include "model/social/mail/mailing_manager.h"
#include "model/social/notifications/notification_data.h"
#include "model/social/notifications/notification_manager.h"
#include "model/text/lm.h"
#include "platform/device.h"
#include "platform/xmpp.h"
#include "support/player.h"
#include "view/content/sprite_assets.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/screens/mail/mail_texts.h"
#include "view/screens/mail/share_reports_and_location_panel.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using Mailbox = CNST_MailPanel;
using Reader = CNST_MessageReceived;
using Composer = CNST_WriteMessage;

// Used twice: the constructor writes it into Circe's account and OnCircesPhone moves the player to
// it. The two must agree, or the move would not log in as Circe.
constexpr const char* CIRCES_PHONE = "0000000000000000000000000000c12c";
constexpr int ROW = 512;
// A scout needs an academy and the research; a fleet needs its ships.
constexpr const char* WAR_PORT = R"({"researches": {"RSCH_SCOUTING": 1}, "buildings": [
    {"slot": 0, "code": "BLDTOWNHALL", "level": 1}, {"slot": 2, "code": "BLDACADEMY", "level": 1}],
    "troops": {"alive": {"HOPLITE_T1": 400, "ARCHER_T1": 200}}})";

/// The player, and Circe, who acts through the sandbox or plays on her own phone.
class MailJourney : public testing::Test {
protected:
    // The members below are already built when this body runs, so Circe's account exists and can
    // be edited. Her device id becomes CIRCES_PHONE followed by the client's user identifier,
    // which is what lets a later move to that phone open her account.
    MailJourney() {
        const std::string circesDevice = CIRCES_PHONE + LocalConfig::USER_IDENTIFIER();
        sandbox.EditPlayer(fmt::format(R"({{"account": {{"device_id": "{}"}}}})", circesDevice), circe);
        WatchBanners();
    }

    static MailingManager& Mail() { return *Game().mail; }

    // Stores each banner as "title: text". The entries pile up in one list across device changes
    // until a test clears it.
    void WatchBanners() {
        NotificationManager::OnNotifShow().Add([this](const base::Ref<NotificationData>& banner) {
            banners.push_back(banner->notifTitle + ": " + banner->notifText);
        });
    }

    // The assertion shows that the move ended in Circe's account. A failed ASSERT leaves only this
    // helper: the failure is recorded, the listener is not added, and the calling test runs on.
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
        // Read after Settle, because the alliance has to exist before Circe can join it by its id.
        const std::string allianceId = Game().alliance->UserAlliance()->id;
        sandbox.Act(circe, "/clans/smart_join", fmt::format(R"({{"clan_id":"{}"}})", allianceId));
        player.Settle();
    }

    // Looks the list up afresh on each call, in whichever controller is current, so the mailbox
    // must be the screen on top. Wait for it before asking for rows.
    static base::Ref<ListComponent> Rows() {
        return UI().CurrentController()->Find<ScrollListComponent>(Mailbox::PATH_SCROLLVIEW)->List();
    }
    // Reads one named child from each listed row, top to bottom. On mail rows the default part
    // holds the subject, and in the outbox ActionText holds the recipient; on report rows the same
    // parts hold the report's own wording. Only rows now in the list count, which can be fewer
    // than the mails in the box.
    static std::vector<std::string> RowTexts(const char* part = "PlayerNameText") {
        std::vector<std::string> texts;
        const base::Ref<ListComponent> rows = Rows();
        for (int i = 0; i < rows->Count(); ++i) {
            texts.push_back(rows->GetRow(i)->Find(part)->GetText());
        }
        return texts;
    }
    void TapRow(int index) { player.TapNode(&Rows()->GetRow(index)->Find("PlayerNameText")->GetNode()); }
    // Reaches a control inside the row that does something other than open it, such as the Icon
    // that stars a mail or the UncheckedBox that ticks it.
    void TapInRow(int index, const char* part) { player.TapNode(&Rows()->GetRow(index)->Find(part)->GetNode()); }

    void OpenMailbox() {
        player.Tap(CNST_HUD::PATH_MENU_ICON2);
        player.WaitForScreen(PaxUINames::MAIL_PANEL);
    }
    // A badge that is not found gives an empty string and its text is not asked for, so a wait can
    // poll it before it appears.
    std::string Badge(std::string_view path) const { return player.Find(path) ? player.TextOf(path) : ""; }

    /// Pulls the list past its bottom, or past its top.
    void Pull(bool pastBottom) {
        const auto scroll = UI().CurrentController()->Find<ScrollListComponent>(Mailbox::PATH_SCROLLVIEW);
        // Goes to the edge first, 0 being the bottom and 1 the top, so that the drag pulls past
        // the end of the list and does not merely scroll within it. The short wait lets this
        // movement finish before the finger goes down.
        scroll->ScrollTo(pastBottom ? 0 : 1, 0.1F);
        player.Wait(0.5s);
        const engine::Rect view = scroll->GetRect().ScreenRect();
        const engine::Vec2 middle(view.x + view.width / 2, view.y + view.height / 2);
        // The drag runs 45 percent of the height to either side of the middle. In a view 400 high
        // that is 180 each way: 360 in all, starting and ending 20 inside the edges, so the touch
        // stays on the list.
        const float reach = view.height * 0.45F;
        player.Drag(middle - engine::Vec2(0, pastBottom ? reach : -reach),
                    middle + engine::Vec2(0, pastBottom ? reach : -reach));
        player.Settle();
    }

    // The sea

    void EnterSea() {
        // ChangeGameState takes no target state, so it is called only when the kingdom is not
        // already the current one.
        if (GameFlow::Instance().CurrentState() != GameFlowState::KINGDOM) {
            GameFlow::Instance().ChangeGameState();
        }
        player.WaitUntil([] { return GameFlow::Instance().CurrentState() == GameFlowState::KINGDOM; }, "the sea");
        // Being in the kingdom state is not enough: the helpers below search the map's tiles, so
        // the home sector has to be loaded as well.
        player.WaitUntil([] { return Game().kingdom->IsSectorPreloaded; }, "the home sector");
    }
    static KingdomMapController& Map() { return *Game().kingdom->MapController; }

    // Returns the start itself when it is free sea, otherwise steps up one index at a time. There
    // is no upper bound, so callers must start where free sea lies ahead.
    static int FreeSeaFrom(int tile) {
        while (Map().GetTileType(tile) != TileType::SEA || Map().IsTileOcupied(tile)) {
            ++tile;
        }
        return tile;
    }

    /// Circe moves her port next to the player's.
    int BringCirceNear() {
        // The search starts 3 * 512 = 1536 indexes above the player's own tile and may move
        // further up if that tile is land or taken.
        const int target = FreeSeaFrom(Game().user->tileIndex() + 3 * ROW);
        sandbox.Act(circe, "/world/teleport", fmt::format(R"({{"maptile_id": {}}})", target));
        // The tile returned is the one asked for. Callers still wait until the map names Circe as
        // its user before they sail there.
        player.Settle();
        return target;
    }

    // Finds the closest tile whose data is an Element of exactly this level. The optional fits
    // narrows the choice further, for example to raiders the player has no hero for.
    template <class Element>
    int Closest(int level, const std::function<bool(const Element&)>& fits = {}) {
        base::Ref<TileData> found;
        const auto matches = [&](const base::Ref<TileData>& tile) {
            // As gives null for a tile of another kind, so the level is read only after that
            // check. An empty fits counts as false and lets any element of the level through.
            const auto element = tile.As<Element>();
            return element && element->level == level && (!fits || fits(*element));
        };
        Map().FindClosestTileData(matches, [&](const base::Ref<TileData>& tile) { found = tile; }, 60);
        // The search answers through a callback that writes to the local found. Waiting here makes
        // sure the tile is there before its index is read, and that the callback has run before
        // the local goes out of scope.
        player.WaitUntil([&] { return static_cast<bool>(found); }, "a target");
        return found->TileIndex();
    }

    void Send(int tile, MarchType type, MapElementType target) {
        // 60 and 40 make a fleet of 100, the number the battle test later expects on the report.
        // The account must own at least these troops, which WAR_PORT grants.
        const MarchRequestData fleet{.dest_tile_id = tile,
                                     .troops = {{"HOPLITE_T1", 60}, {"ARCHER_T1", 40}},
                                     .dest_kingdom_id = Game().user->KingdomId()};
        Game().kingdom->UserActionController->SendMarch(fleet, type, target, {}, {});
        player.Settle();
    }

    /// Until a report of that type is stored.
    base::Ref<ReportResponseData> SailUntilReport(std::string_view type) {
        // Takes the first stored report of the type, so a test that needs two of one kind cannot
        // tell them apart with this helper.
        const auto find = [&]() -> base::Ref<ReportResponseData> {
            for (const base::Ref<ReportResponseData>& report : Mail().reportsData.Values()) {
                if (report->type == type) {
                    return report;
                }
            }
            return nullptr;
        };
        // Looks before each step, so a report that is already there costs no game time. At most 60
        // steps of 10 seconds pass, 600 seconds in all, before the search gives up.
        for (int step = 0; step < 60 && !find(); ++step) {
            player.LetTimePass(10s);
        }
        const base::Ref<ReportResponseData> report = find();
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // The result may therefore be null, and callers assert on it before they use it.
        EXPECT_TRUE(report) << "no report " << type;
        return report;
    }

    /// The Reports tab's row of that report.
    int RowOf(const std::string& reportId) {
        const base::Ref<ListComponent> rows = Rows();
        for (int i = 0; i < rows->Count(); ++i) {
            // Report rows carry their report as a custom parameter, and matching on its id does
            // not depend on the row's wording or place. The Reports tab must be showing, since
            // mail rows are known by a messageId instead. Without a match the failure is recorded
            // and 0 is returned.
            if (rows->GetRow(i)->GetCustomParameter<ReportResponseData>("reportData")->_id == reportId) {
                return i;
            }
        }
        ADD_FAILURE() << "no row for " << reportId;
        return 0;
    }

    // No tab is tapped here: the mailbox is expected to open on its reports. The first wait is for
    // rows to exist, because RowOf searches just once and does not wait.
    void OpenReport(const std::string& reportId, std::string_view screen) {
        OpenMailbox();
        player.WaitUntil([] { return Rows()->Count() > 0; }, "the reports");
        TapRow(RowOf(reportId));
        player.WaitForScreen(screen);
        player.Settle();
    }

    static const base::Ref<engine::Sprite>& ShownSprite(std::string_view path) {
        return UI().CurrentController()->Find(path)->FindComponent<engine::Image>()->GetSprite();
    }

    /// A report about `owner`'s march reaches the player; `data` is the rest of its "data".
    void PushReport(const std::string& id, const std::string& owner, std::string_view type, int created,
                    std::string_view result, std::string_view data) {
        // The given data follows "result" inside the same object, so it must be bare JSON members
        // without outer braces, such as "info": {}. Doubled braces in the format text come out as
        // single ones. The owner can differ from the receiver: the report is delivered to the
        // player even when the march it tells of is Circe's.
        sandbox.Push("REPORT",
                     fmt::format(R"({{"_id": "{}", "user_id": "{}", "type": "{}", "created": {},
                                      "data": {{"result": "{}", {}}}}})",
                                 id, owner, type, created, result, data),
                     me);
        sandbox.AwaitEvents();
        // Ends only when the mail manager has kept the report. A report that the manager drops
        // would never satisfy this wait, so such a one has to be pushed without this helper.
        player.WaitUntil([&] { return Mail().reportsData.contains(id); }, id);
    }

    // Posts the mail to the sandbox as the sender, without the composer. The subject goes into the
    // JSON as it stands, so it must not contain quotes or backslashes.
    void Writes(const std::string& from, const std::string& to, std::string_view subject) {
        sandbox.Act(
            from, "/mailbox/send_mail",
            fmt::format(R"({{"destinations": [["{}", ""]], "subject": "{}", "content": "Fair winds"}})", to, subject));
        sandbox.AwaitEvents();
        player.Settle();
    }

    std::vector<std::string> banners;
    // The order of these members matters. The sandbox comes first, Circe's account is added to it,
    // and then the player starts on it; the values below are read from the game that the player
    // has started.
    test::Sandbox sandbox;
    const std::string circe = sandbox.AddPlayer("Circe");
    test::Player player{sandbox};
    // Taken at the start and kept, because Game().user is Circe while the player is on her phone.
    // OnMyPhone needs the first device's id to find the way back, and the tests go on using me and
    // myName during her turn.
    const std::string me = Game().user->serverUserId();
    const std::string myName = Game().user->villageName();
    const std::string myPhone = platform::Device::UniqueId();
};

TEST_F(MailJourney, AMemberPickedFromTheSuggestionsIsWrittenToAndAnswersFromTheReader) {
    LeadAlliance();
    OpenMailbox();
    player.Tap(Mailbox::PATH_NEW_MAIL_BUTTON);
    player.WaitForScreen(PaxUINames::WRITE_MESSAGE);
    // Founding the alliance may already have raised banners. Without this the wait after sending
    // would end at once, and front() would be an older banner.
    banners.clear();
    player.Tap(Composer::PATH_QUERY);
    // Odd capitals on purpose: "cIR" has to suggest Circe, so the match must ignore case.
    player.Type("cIR");
    player.TapText("Circe");
    player.TypeInto(Composer::PATH_SUBJECT_INPUT_FIELD, "Wine at dusk");
    const auto counter = [&] { return player.TextOf(Composer::PATH_NUMBER_OF_CHARACTERS_USED); };
    // "Wine at dusk" is 12 characters long, its two spaces included.
    EXPECT_EQ(counter(), "12/40") << "the subject always shows its count";
    // 500 of 512 is close enough to the limit for the counter to show. The 24 characters typed
    // next replace this text, and the counter goes away again.
    player.TypeInto(Composer::PATH_INPUT_FIELD, std::string(500, 'a'));
    EXPECT_EQ(counter(), "500/512");
    player.TypeInto(Composer::PATH_INPUT_FIELD, "Bring the good amphorae.");
    EXPECT_EQ(counter(), "") << "the text shows its count only near its limit";
    player.Screenshot("mail_composer");
    player.Tap(Composer::PATH_SEND_BUTTON);
    player.WaitUntil([&] { return !banners.empty(); }, "the banner");
    EXPECT_THAT(banners.front(), testing::HasSubstr("Circe"));
    player.WaitForScreen(PaxUINames::MAIL_PANEL);
    player.Tap(Mailbox::PATH_OUTBOX_TAB);
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"Wine at dusk"});
    EXPECT_EQ(RowTexts("ActionText"), std::vector<std::string>{"Circe"});

    OnCircesPhone();
    // This mail was sent before she logged in, so the badge counts what came while she was away.
    // The next one arrives during play and has to raise the badge without a restart.
    EXPECT_EQ(Badge(CNST_HUD::PATH_HUDROOT_BOTTOMBAR_MENUBAR_BUTTONS_MENUICON2_NOTIFICATIONICON), "1");
    Writes(me, circe, "Second thoughts");  // while she plays
    player.WaitUntil(
        [&] { return Badge(CNST_HUD::PATH_HUDROOT_BOTTOMBAR_MENUBAR_BUTTONS_MENUICON2_NOTIFICATIONICON) == "2"; },
        "the badge to rise");

    OpenMailbox();
    player.Tap(Mailbox::PATH_INBOX_TAB);
    player.WaitUntil([] { return Rows()->Count() == 2; }, "two mails");
    EXPECT_EQ(Badge(Mailbox::PATH_NOTIFICATION_NUMBER), "2");
    // The newest mail is on top: row 0 is "Second thoughts" and row 1 is the one about wine.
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
    // Two were unread and one has been opened, so one is left. The row's messageId then leads to
    // the stored mail, which must carry the read mark itself.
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
    // The subject being answered already begins with "Re: ", and a second answer must not put
    // another one in front.
    EXPECT_EQ(player.TextOf(Composer::PATH_SUBJECT_INPUT_FIELD), "Re: Wine at dusk");
}

TEST_F(MailJourney, ThirtyFiveMailsPageTwentyRowsAtATimeAndTheReaderStaysInItsBatch) {
    for (int i = 0; i < 35; ++i) {
        // The two-digit number makes the order of the texts the same as the order of sending, so
        // "Letter 34" sorts after "Letter 09" and a plain string comparison can check the
        // sequence.
        Writes(circe, me, fmt::format("Letter {:02}", i));
        // Moves the sandbox clock between mails so that no two share a time, which would leave
        // their order open.
        sandbox.AdvanceClock(1);
    }
    OpenMailbox();
    player.Tap(Mailbox::PATH_INBOX_TAB);
    player.WaitUntil([] { return Game().mail->Inbox.mails.size() == 35; }, "the mails");
    // All 35 mails are stored by now, yet the list starts with ten rows; the others come in as it
    // is pulled.
    player.WaitUntil([] { return Rows()->Count() == 10; }, "ten rows");
    EXPECT_EQ(RowTexts().front(), "Letter 34");
    player.Screenshot("mailbox_inbox");

    std::set<std::string> seen;
    // Checks the list as it stands after a pull: at most 20 rows, in falling order. The subjects
    // are also collected in a set, so rows that two batches share count once.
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
    // 35 different subjects mean that no mail was skipped between batches. The ten rows shown at
    // first were not collected, so the newest mails must still have been listed after a pull.
    EXPECT_EQ(seen.size(), 35U);
    // The last batch came up from the bottom: its oldest mail is the last of it.
    TapRow(Rows()->Count() - 1);
    player.WaitForScreen(PaxUINames::MESSAGE_RECEIVED);
    EXPECT_TRUE(player.Sees("Letter 00"));
    // Left steps to an older mail and Right to a newer one. Letter 00 is the oldest, so only Right
    // has somewhere to go.
    EXPECT_FALSE(UI().CurrentController()->Find<ButtonComponent>(Reader::PATH_LEFT_BUTTON)->GetEnabledState());
    EXPECT_TRUE(UI().CurrentController()->Find<ButtonComponent>(Reader::PATH_RIGHT_BUTTON)->GetEnabledState());
    player.PressBack();
    player.WaitForScreen(PaxUINames::MAIL_PANEL);

    player.Tap(Mailbox::PATH_INBOX_TAB);
    // Goes down to the oldest mails again without checking anything, because it is the way back up
    // that the next loop looks at.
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
    // The mirror of the check at the other end: Letter 34 is the newest, so Right is off and Left
    // leads to Letter 33.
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
    // Row 3 is the oldest mail, "Keep me". The mailbox is closed straight after the tap on its
    // star, so the mail has to be saved without a change of tab.
    TapInRow(3, "Icon");
    player.PressBack();
    player.Settle();
    player.WaitUntil([] { return Game().mail->SavedMails.mails.size() == 1; }, "the saved mail");

    OpenMailbox();
    player.Tap(Mailbox::PATH_INBOX_TAB);
    // Rows 1 and 2 are the two mails to drop. Ticking them brings up the bottom bar with the
    // delete button, and the bar must go again once they are deleted.
    TapInRow(1, "UncheckedBox");
    TapInRow(2, "UncheckedBox");
    EXPECT_TRUE(player.Find(Mailbox::PATH_BOTTOM_BAR));
    player.Screenshot("mailbox_ticked");
    player.Tap(Mailbox::PATH_BUTTON_DELETE);
    player.TapText("OK");
    player.WaitUntil([] { return Rows()->Count() == 2; }, "the rows to go");
    EXPECT_FALSE(player.Find(Mailbox::PATH_BOTTOM_BAR));

    // After a relaunch the boxes no longer come from the earlier session, so the checks below show
    // that both the star and the deletions were stored.
    player.Relaunch();
    WatchBanners();
    OpenMailbox();
    player.Tap(Mailbox::PATH_SAVED_TAB);
    player.WaitUntil([] { return Rows()->Count() == 1; }, "the saved tab");
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"Keep me"});
    player.Tap(Mailbox::PATH_INBOX_TAB);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Leave me", "Keep me"}));
}

TEST_F(MailJourney, AStarredMailStaysInTheInboxAfterARestartAndIsReadThereOnTheServer) {
    Writes(circe, me, "Keep me");
    OpenMailbox();
    player.Tap(Mailbox::PATH_INBOX_TAB);
    player.WaitUntil([] { return Rows()->Count() == 1; }, "the mail");
    TapInRow(0, "Icon");
    // Here the tab is changed after the star, unlike in the test above, and the saved mail must
    // show up at once.
    player.Tap(Mailbox::PATH_SAVED_TAB);
    player.WaitUntil([] { return Rows()->Count() == 1; }, "the saved mail");

    player.Relaunch();
    OpenMailbox();
    player.Tap(Mailbox::PATH_INBOX_TAB);
    player.WaitUntil([] { return Rows()->Count() == 1; }, "the starred mail in the inbox");
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"Keep me"});
    player.Screenshot("mailbox_starred_after_restart");
    TapRow(0);
    player.WaitForScreen(PaxUINames::MESSAGE_RECEIVED);
    player.Settle();
    // The server holds a starred mail in two lists, the inbox and the saved mails. It was opened
    // from the inbox only, and both copies must be marked as read. The Settle before this gives
    // the request time to arrive.
    const auto stored = sandbox.StoredPlayer(me);
    EXPECT_EQ(stored.At("inbox").AsArray().at(0).At("read").AsBool(), true);
    EXPECT_EQ(stored.At("saved_mail").AsArray().at(0).At("read").AsBool(), true);
}

TEST_F(MailJourney, AnEmptyBoxSaysSoUntilAMailArrives) {
    OpenMailbox();
    player.Tap(Mailbox::PATH_INBOX_TAB);
    player.WaitForText(LM::_("MAIL_EMPTY_INBOX"));
    player.Screenshot("mailbox_empty");
    player.Tap(Mailbox::PATH_OUTBOX_TAB);
    player.WaitForText(LM::_("MAIL_EMPTY_SENT"));
    // Returns to the inbox while it is still empty, so that the mail arrives under an open tab.
    // The notice has to give way to the row without the tab being tapped again.
    player.Tap(Mailbox::PATH_INBOX_TAB);
    Writes(circe, me, "Hello");
    player.WaitUntil([] { return Rows()->Count() == 1; }, "the mail");
    EXPECT_FALSE(player.Find(Mailbox::PATH_EMPTY));
}

TEST_F(MailJourney, BothSidesReadOneBattleMirroredAndAPinShowsTheTile) {
    sandbox.EditPlayer(WAR_PORT, me);
    sandbox.EditPlayer(WAR_PORT, circe);
    // The edits change the accounts in the sandbox. The running game has to start again to play
    // with the new buildings, research and troops.
    player.Relaunch();
    WatchBanners();
    EnterSea();
    const int port = BringCirceNear();
    player.WaitUntil([&] { return Game().kingdom->GetUserIdByTile(port) == circe; }, "Circe's port");
    Send(port, MarchType::ATTACK, MapElementType::VILLAGE);
    const base::Ref<ReportResponseData> mine = SailUntilReport("march:attack");
    ASSERT_TRUE(mine);

    using Battle = CNST_BattleReport;
    OpenReport(mine->_id, PaxUINames::BATTLE_REPORT);
    EXPECT_TRUE(mine->read) << "a report opened is read";
    player.Screenshot("battle_report");
    // Columns 1 and 3 are the two sides of the battle, the reader's own side first. The four cells
    // are kept as text because the player's screens are gone by the time Circe reads her copy.
    const std::array<std::string, 4> seen = {player.TextOf(Battle::PATH_ROOT_SCROLLVIEW_VGGROUP_TROOPS_ROW1_COLUMN1),
                                             player.TextOf(Battle::PATH_ROOT_SCROLLVIEW_VGGROUP_TROOPS_ROW1_COLUMN3),
                                             player.TextOf(Battle::PATH_ROOT_SCROLLVIEW_VGGROUP_TROOPS_ROW2_COLUMN1),
                                             player.TextOf(Battle::PATH_ROOT_SCROLLVIEW_VGGROUP_TROOPS_ROW2_COLUMN3)};
    EXPECT_EQ(seen[0], "100");
    EXPECT_TRUE(player.Sees("Circe"));
    // The pin beside the second player stands for Circe's port. Tapping it must close the report
    // and the mailbox behind it, and bring the camera to that tile.
    player.Tap(Battle::PATH_ROOT_SCROLLVIEW_VGGROUP_HEADER_PLAYERCELL_PLAYER2_SMALLPINICON);
    player.WaitUntil([] { return !UI().IsPanelOpen(); }, "the screens to close");
    player.Settle();
    const engine::Vec3 tile = Map().mapInfo.GetWorldPosition(port);
    const engine::Vec3 onScreen = KingdomCamera::Instance()->mainCamera.Lock()->WorldToViewport(tile);
    // Viewport coordinates run from 0 to 1 across the screen, so 0.5 on both axes is its centre.
    // The port may be off by 0.05, a twentieth of the screen.
    EXPECT_NEAR(onScreen.x, 0.5, 0.05);
    EXPECT_NEAR(onScreen.y, 0.5, 0.05);

    OnCircesPhone();
    base::Ref<ReportResponseData> hers;
    player.WaitUntil(
        [&] {
            for (const base::Ref<ReportResponseData>& report : Mail().reportsData.Values()) {
                // Runs again on each poll until her copy has arrived. Reports of other types leave
                // hers as it was.
                hers = report->type == "march:attack" ? report : hers;
            }
            return static_cast<bool>(hers);
        },
        "her report");
    EXPECT_EQ(hers->user_id, me) << "both copies are about the attacker's march";
    OpenReport(hers->_id, PaxUINames::BATTLE_REPORT);
    // Her own side stands first on her screen, so the columns change places within each row: her
    // column 1 equals the player's column 3, and the other way round.
    EXPECT_EQ(player.TextOf(Battle::PATH_ROOT_SCROLLVIEW_VGGROUP_TROOPS_ROW1_COLUMN1), seen[1]);
    EXPECT_EQ(player.TextOf(Battle::PATH_ROOT_SCROLLVIEW_VGGROUP_TROOPS_ROW1_COLUMN3), seen[0]);
    EXPECT_EQ(player.TextOf(Battle::PATH_ROOT_SCROLLVIEW_VGGROUP_TROOPS_ROW2_COLUMN1), seen[3]);
    EXPECT_EQ(player.TextOf(Battle::PATH_ROOT_SCROLLVIEW_VGGROUP_TROOPS_ROW2_COLUMN3), seen[2]);
    // The second slot names the opponent of whoever is reading, so here it must hold the player's
    // name where the player saw Circe's.
    EXPECT_EQ(player.TextOf(Battle::PATH_ROOT_SCROLLVIEW_VGGROUP_HEADER_PLAYERCELL_PLAYER2_PLAYERCONTAINER_PLAYERNAME),
              myName);
    player.Screenshot("battle_report_defender");
}

TEST_F(MailJourney, ARaiderWhoseHeroThePlayerLacksShowsItsOwnPortrait) {
    sandbox.EditPlayer(WAR_PORT, me);
    player.Relaunch();
    EnterSea();
    // Only a raider whose code is missing among the player's heroes will do, as its portrait then
    // cannot come from a hero the player owns.
    const int raider = Closest<NPCData>(1, [](const NPCData& npc) { return !Game().heroes->GetHero(npc.code); });
    // Read before the fleet sails, while the tile still holds the raider.
    const std::string code = Map().GetTileData<NPCData>(raider)->code;
    Send(raider, MarchType::ATTACK, MapElementType::NPC);
    const base::Ref<ReportResponseData> report = SailUntilReport("march:attack");
    ASSERT_TRUE(report);
    OpenReport(report->_id, PaxUINames::BATTLE_REPORT);
    const base::Ref<engine::Sprite> portrait = SpriteAssets::GetSprite(MailTexts::HeroPortrait(code)->Path());
    // Should the raider's portrait be the general chat avatar, finding it on the screen would
    // prove nothing about this raider.
    ASSERT_NE(MailTexts::HeroPortrait(code), Sprites::CHAT_AVATAR);
    player.WaitUntil([&] { return ShownSprite(CNST_BattleReport::PATH_PLAYER_ICON2) == portrait; }, "the portrait");
}

TEST_F(MailJourney, EachSideOpensItsScoutGatheringAndShieldReportAndPagesInTheMailboxsOrder) {
    sandbox.EditPlayer(WAR_PORT, me);
    sandbox.EditPlayer(WAR_PORT, circe);
    player.Relaunch();
    WatchBanners();
    EnterSea();
    const int port = BringCirceNear();
    player.WaitUntil([&] { return Game().kingdom->GetUserIdByTile(port) == circe; }, "Circe's port");
    Game().kingdom->UserActionController->SendScout(port, MapElementType::VILLAGE, nullptr, {}, {}, {});
    player.Settle();
    const base::Ref<ReportResponseData> scouting = SailUntilReport("march:scout");
    ASSERT_TRUE(scouting);

    const int spot = Closest<GatherData>(1);
    Send(spot, MarchType::GATHER_OUTWARD, MapElementType::GATHERING);
    // The recall applies to a fleet already at the spot, so the test first waits for the map to
    // name the player there and then lets 60 seconds pass. The report comes after the recall,
    // while SailUntilReport moves the clock on.
    player.WaitUntil([&] { return Game().kingdom->GetUserIdByTile(spot) == me; }, "the fleet at the spot");
    player.LetTimePass(60s);
    Requests().RequestRecallGatherAction({.tile_id = spot});
    const base::Ref<ReportResponseData> gathering = SailUntilReport("gather:gather_static");
    ASSERT_TRUE(gathering);

    Game().consumables->UseUtilityItem("ITM_SHIELD_8H", 1, ShopItemAction::USE, ItemType::Shield, {}, {});
    player.Settle();
    base::Ref<ReportResponseData> shield;
    player.WaitUntil(
        [&] {
            for (const base::Ref<ReportResponseData>& report : Mail().reportsData.Values()) {
                // Picks the report by its parsed kind and not by its type text. The other two
                // reports are already stored and leave shield untouched.
                shield = report->ReportType() == ReportType::SHIELD ? report : shield;
            }
            return static_cast<bool>(shield);
        },
        "the shield's report");

    OpenMailbox();
    player.Screenshot("mailbox_reports");
    // The reports were earned in the order scouting, gathering, shield. Newest first therefore
    // puts the shield in row 0, and each tap on Left moves to the next older report, even though
    // that means a different screen each time.
    ASSERT_EQ(RowOf(shield->_id), 0);
    TapRow(0);
    player.WaitForScreen(PaxUINames::SHIELD_REPORT);
    EXPECT_TRUE(player.Sees("Shield up"));
    player.Tap(CNST_ShieldReport::PATH_LEFT_BUTTON);
    player.WaitForScreen(PaxUINames::GATHERING_REPORT);
    EXPECT_TRUE(player.Sees("Goods collected"));
    player.Screenshot("gathering_report");
    player.Tap(CNST_GatheringReport::PATH_LEFT_BUTTON);
    player.WaitForScreen(PaxUINames::SCOUT_REPORT);
    EXPECT_TRUE(player.Sees("Scouting succeeded"));
    EXPECT_TRUE(player.Sees("Circe"));
    player.Screenshot("scout_report");
    player.PressBack();
    player.WaitForScreen(PaxUINames::MAIL_PANEL);
    // A single Back leads from the third report to the mailbox, not through the reports paged
    // before it, and the Reports tab is still the chosen one.
    EXPECT_EQ(UI().CurrentParameters()->GetInteger("MailTabSelection"), static_cast<int>(MailTabs::ReportsTab));
    // Tapped in the list or stepped to, each report shown is read.
    EXPECT_TRUE(shield->read);
    EXPECT_TRUE(gathering->read);
    EXPECT_TRUE(scouting->read);

    TapRow(RowOf(scouting->_id));
    player.WaitForScreen(PaxUINames::SCOUT_REPORT);
    player.Tap(CNST_ScoutReport::PATH_BUTTON_DELETE);
    player.TapText("OK");
    player.WaitForScreen(PaxUINames::MAIL_PANEL);
    // The report must be gone at once, and still be gone when the relaunched game has loaded its
    // reports. The gathering report shows that nothing more was deleted.
    EXPECT_FALSE(Mail().reportsData.contains(scouting->_id));
    player.Relaunch();
    EXPECT_FALSE(Mail().reportsData.contains(scouting->_id));
    EXPECT_TRUE(Mail().reportsData.contains(gathering->_id));

    // Circe has a copy of the same scouting, which must outlast the player's deletion. Its screen
    // tells the event from the scouted side.
    OnCircesPhone();
    base::Ref<ReportResponseData> scouted;
    player.WaitUntil(
        [&] {
            for (const base::Ref<ReportResponseData>& report : Mail().reportsData.Values()) {
                scouted = report->type == "march:scout" ? report : scouted;
            }
            return static_cast<bool>(scouted);
        },
        "her copy");
    OpenReport(scouted->_id, PaxUINames::SCOUT_REPORT);
    EXPECT_TRUE(player.Sees("You were scouted"));
    EXPECT_TRUE(player.Sees(myName + " scouted your city."));
    player.Screenshot("scouted_report");
}

TEST_F(MailJourney, APlaceSharedIntoTheAllianceChatReachesAnotherMember) {
    LeadAlliance();
    EnterSea();
    const std::string allianceId = Game().alliance->UserAlliance()->id;
    // Circe listens over a chat connection of her own. She enters the room before anything is
    // shared, so that the message reaches her as it is sent.
    const auto peer = sandbox.ChatAs(circe);
    peer->EnterRoom(Game().chat->GetRoomJid("alliance", allianceId), "sandbox_user-" + circe, false);
    player.Settle();
    const int tile = Game().user->tileIndex();

    // As the map's popups open it.
    ShareReportsAndLocationPanel::Show(tile);
    player.WaitForScreen(PaxUINames::SHARE_REPORTS_AND_LOCATION);
    // A tap beside the panel dismisses it and must leave no popup or panel behind. That is why the
    // panel is shown a second time below.
    player.TapAt({20, 300});
    player.Settle();
    EXPECT_FALSE(UI().IsPopUpOpen());
    EXPECT_FALSE(UI().IsPanelOpen());

    ShareReportsAndLocationPanel::Show(tile);
    player.WaitForScreen(PaxUINames::SHARE_REPORTS_AND_LOCATION);
    player.TapText("In the alliance chat");
    player.WaitForScreen(PaxUINames::CHAT_PANEL);
    EXPECT_EQ(UI().CurrentParameters()->GetInteger(ShareReportsAndLocationPanel::SELECTED_TAB),
              ShareReportsAndLocationPanel::ALLIANCE_TAB);
    EXPECT_FALSE(UI().IsPopUpOpen());
    const std::string description = TextUtils::GetShareLocationFormatedData(tile);
    std::string heard;
    player.WaitUntil(
        [&] {
            for (const platform::XmppEvent& event : peer->TakeEvents()) {
                // Adds up the text over several polls, because the shared place need not be in the
                // first events taken.
                heard += event.text;
            }
            return base::Contains(heard, description);
        },
        "the shared place");
    // The place travels as JSON inside a JSON string, so its quotes arrive with a backslash before
    // them. For tile 7 the text heard contains \"location\":7, backslashes included.
    EXPECT_THAT(heard, testing::HasSubstr(fmt::format("\\\"location\\\":{}", tile)));
}

TEST_F(MailJourney, EachReportRowSaysWhatHappenedAndOpensItsScreen) {
    // One pushed report and what its row must show. The three texts are the ActionText,
    // PlayerNameText and StatusText, in that order, and an empty screen means that the row has
    // none to open. The data passes through fmt at run time, so braces meant for the JSON are
    // doubled.
    struct Case {
        const char* type;
        const char* result;
        const char* data;  // the rest of "data", with {0} for the player and {1} for Circe
        std::vector<std::string> texts;
        const char* screen;
    };
    // The neighbours differ in small ways that matter. The second case says "defeat" but lists no
    // winners, and its row reads "Draw". A scout report with wio_type 1 is about the player's own
    // city, while the last one, with wio_type 2, gives no texts and no screen, just like the
    // unknown "novel:thing".
    const Case cases[] = {
        {"march:attack",
         "victory",
         R"("target": {{"wio_type": 1, "details": {{"user_name": "Circe"}}}},
            "info": {{"winners": ["{0}"], "attackers": [{{"user_id": "{0}"}}]}})",
         {"Battle against", "Circe", "Victory"},
         "BattleReport"},
        {"march:attack",
         "defeat",
         R"("target": {{"wio_type": 1, "details": {{"user_name": "Circe"}}}},
            "info": {{"attackers": [{{"user_id": "{0}"}}]}})",
         {"Battle against", "Circe", "Draw"},
         "BattleReport"},
        {"march:rally_attack",
         "victory",
         R"("target": {{"wio_type": 1, "details": {{"user_name": "Circe"}}}},
            "info": {{"winners": ["{0}"], "attackers": [{{"user_id": "{0}"}}]}})",
         {"Alliance battle against", "Circe", "Victory"},
         "BattleReport"},
        {"village",
         "failed",
         R"("target": {{"wio_type": 1, "details": {{"user_name": "Circe"}}}},
            "info": {{"attackers": [{{"user_id": "{0}"}}]}})",
         {"Attack attempt against", "Circe", "The attack failed"},
         "BattleReport"},
        {"village:attack", "success", R"("info": {{}})", {"", "", ""}, "BattleReport"},
        {"march:scout",
         "success",
         R"("target": {{"wio_type": 1}}, "info": {{"report_owner_username": "Circe"}})",
         {"You were scouted by", "Circe", "Their scouts saw your city"},
         "ScoutReport"},
        {"gather:gather_static",
         "success",
         R"("target": {{"wio_type": 4, "details": {{"code": "NOWHERE",
            "level": 3}}}})",
         {"You gathered at", "Lv. 3 ", "Your fleet came home with goods"},
         "GatheringReport"},
        {"shield:shield",
         "success",
         R"("info": {{"status": 2}})",
         {"Shield alert", "Your shield has run out", "Your city is unprotected"},
         "ShieldReport"},
        {"novel:thing", "success", R"("info": {{}})", {"", "", ""}, ""},
        {"march:scout",
         "success",
         R"("target": {{"wio_type": 2, "details": {{"code": "Perseus", "level": 1}}}})",
         {"", "", ""},
         ""},
    };
    const std::string circeId = circe;
    // The counter is both the time and the id: the ten cases become r100, r110 and so on up to
    // r190. Later steps rely on this, since r160 is the gathering, r170 the shield and r180 the
    // unknown kind. A new case in the middle shifts the ids after it.
    int created = 100;
    for (const Case& each : cases) {
        const std::string id = fmt::format("r{}", created);
        // Scout reports are given Circe as their owner, because they tell of her scouts coming to
        // the player. The others belong to the player. Wrapping the literal in a string makes the
        // comparison one of text and not of pointers.
        PushReport(id, each.type == std::string("march:scout") ? circeId : me, each.type, created, each.result,
                   fmt::format(fmt::runtime(each.data), me, circeId));
        created += 10;
    }
    // A fleet that anchored as planned is no news; one that was turned away is kept.
    for (const auto& [id, info] : {std::pair("anchored", "{}"), {"turned away", R"({"reason": "occupied"})"}}) {
        // Pushed directly, because PushReport waits for its report to be stored and the "anchored"
        // one is not kept.
        sandbox.Push("REPORT",
                     fmt::format(R"({{"_id": "{}", "user_id": "{}", "type": "march:encamp_outward", "created": 95,
                                      "data": {{"result": "success", "info": {}}}}})",
                                 id, me, info),
                     me);
    }
    sandbox.AwaitEvents();
    // The report that is kept was pushed second. Once it is stored the first has had its turn too,
    // so its absence means that it was dropped and not that it is late.
    player.WaitUntil([&] { return Mail().reportsData.contains("turned away"); }, "the report of the camp turned away");
    EXPECT_FALSE(Mail().reportsData.contains("anchored"));
    OpenMailbox();
    player.Screenshot("mailbox_reports_rows");
    // Starts again from 100 with the same step of 10, which gives each case the id it was pushed
    // under.
    created = 100;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.type);
        const std::string id = fmt::format("r{}", created);
        created += 10;
        const ComponentRef row = Rows()->GetRow(RowOf(id));
        EXPECT_EQ(std::vector<std::string>({row->Find("ActionText")->GetText(), row->Find("PlayerNameText")->GetText(),
                                            row->Find("StatusText")->GetText()}),
                  each.texts);
        // A row without a screen does not have the parameter at all, so its presence is checked
        // before it is read.
        EXPECT_EQ(row->HasParameter("reportScreen") ? row->GetCustomParameter<std::string>("reportScreen") : "",
                  each.screen);
    }
    // Rows that have a screen open it; the unknown kind's row takes no tap.
    TapRow(RowOf("r170"));
    player.WaitForScreen(PaxUINames::SHIELD_REPORT);
    player.PressBack();
    player.WaitForScreen(PaxUINames::MAIL_PANEL);
    TapRow(RowOf("r180"));
    // The tap on the unknown kind must change nothing: the mailbox is still open and still the
    // current screen.
    EXPECT_TRUE(UI().IsPanelOfTypeOpen<BaseController>());
    EXPECT_EQ(UI().CurrentUIObject(), PaxUINames::MAIL_PANEL);

    // The strip above each side's name says which side it is, or is not there.
    for (const auto& [id, screen] :
         {std::pair{"r100", PaxUINames::BATTLE_REPORT}, {"r160", PaxUINames::GATHERING_REPORT}}) {
        TapRow(RowOf(id));
        player.WaitForScreen(screen);
        for (const char* side : {"Player1", "Player2"}) {
            const ComponentRef strip = UI().CurrentController()
                                           ->Find(fmt::format("Root/Scrollview/VGGroup/Header/PlayerCell/{}", side))
                                           ->TryGetChild("TypePlayer");
            // The strip may be missing or hidden, but one that is visible must have something to
            // say. The pattern matches an empty text as well as one made only of plain spaces and
            // no-break spaces; the two bytes C2 A0 are a no-break space in UTF-8.
            EXPECT_TRUE(!strip || !strip->GetNode().IsActiveInScene() ||
                        !std::regex_match(strip->GetText(), std::regex("( |\xC2\xA0)*")))
                << screen << " " << side;
        }
        player.PressBack();
        player.WaitForScreen(PaxUINames::MAIL_PANEL);
    }

    // One that comes while the tab is shown goes on top, and is the newest one to page from.
    sandbox.Push("REPORT",
                 fmt::format(R"({{"_id": "late", "user_id": "{}", "type": "shield:shield", "created": 900,
                                  "data": {{"result": "success", "info": {{"status": 0}}}}}})",
                             me),
                 me);
    sandbox.AwaitEvents();
    // 900 is later than the 190 of the newest case, so this report must take row 0 while the tab
    // stays open.
    player.WaitUntil([] { return Rows()->GetRow(0)->Find("PlayerNameText")->GetText() == "You raised a shield"; },
                     "the new row");
    TapRow(0);
    player.WaitForScreen(PaxUINames::SHIELD_REPORT);
    // Nothing is newer than this report, so Right is off, while the older ones can be reached with
    // Left.
    EXPECT_FALSE(
        UI().CurrentController()->Find<ButtonComponent>(CNST_ShieldReport::PATH_RIGHT_BUTTON)->GetEnabledState());
    EXPECT_TRUE(
        UI().CurrentController()->Find<ButtonComponent>(CNST_ShieldReport::PATH_LEFT_BUTTON)->GetEnabledState());
}

TEST_F(MailJourney, TheDeleteButtonInsideEveryKindOfReportDeletesIt) {
    // A report to push and the screen it opens. The id also serves as the trace text, so a failure
    // names its case.
    struct Case {
        const char* id;
        const char* type;
        const char* result;
        const char* data;  // with {0} for the player
        const char* screen;
    };
    // Each kind of report screen, and each of the battle and scout screens' two button blocks.
    const Case cases[] = {
        {"won battle", "march:attack", "victory",
         R"("target": {{"wio_type": 1, "details": {{"user_name": "Circe"}}}},
            "info": {{"winners": ["{0}"], "attackers": [{{"user_id": "{0}"}}]}})",
         PaxUINames::BATTLE_REPORT},
        {"failed attack", "village", "failed",
         R"("target": {{"wio_type": 1, "details": {{"user_name": "Circe"}}}},
            "info": {{"attackers": [{{"user_id": "{0}"}}]}})",
         PaxUINames::BATTLE_REPORT},
        {"scouted", "march:scout", "success", R"("target": {{"wio_type": 1}}, "info": {{}})", PaxUINames::SCOUT_REPORT},
        {"own scout", "march:scout", "success",
         R"("target": {{"wio_type": 1, "details": {{"user_name": "Circe"}}}}, "info": {{}})", PaxUINames::SCOUT_REPORT},
        {"gathered", "gather:gather_static", "success",
         R"("target": {{"wio_type": 4, "details": {{"code": "NOWHERE", "level": 3}}}})", PaxUINames::GATHERING_REPORT},
        {"shield", "shield:shield", "success", R"("info": {{"status": 0}})", PaxUINames::SHIELD_REPORT},
    };
    int created = 100;
    for (const Case& each : cases) {
        // "scouted" and "own scout" have the same type and open the same screen. Making Circe the
        // owner of the first turns it into a report about her scouts, which brings up the other of
        // the screen's two button blocks. The ids are compared as string_view, by text.
        PushReport(each.id, std::string_view(each.id) == "scouted" ? circe : me, each.type, created, each.result,
                   fmt::format(fmt::runtime(each.data), me));
        created += 10;
    }
    for (const Case& each : cases) {
        SCOPED_TRACE(each.id);
        OpenReport(each.id, each.screen);
        player.TapText("Delete");
        player.TapText("OK");
        player.WaitForScreen(PaxUINames::MAIL_PANEL);
        player.Settle();
        EXPECT_FALSE(Mail().reportsData.contains(each.id));
        // The report must leave the open list as well as the manager's store, without the mailbox
        // being opened again.
        for (int i = 0; i < Rows()->Count(); ++i) {
            EXPECT_NE(Rows()->GetRow(i)->GetCustomParameter<ReportResponseData>("reportData")->_id, each.id);
        }
        const std::vector<test::LoggedRequest> deletes = sandbox.Requests("/reports/delete");
        ASSERT_FALSE(deletes.empty());
        // The latest request must name this report and no other: for "shield" the list is exactly
        // ["shield"]. The assertion before it guards back() against an empty log.
        EXPECT_EQ(base::json::Encode(deletes.back().body.At("report_ids")), fmt::format(R"(["{}"])", each.id));
        // Closes the mailbox, because OpenReport starts the next case from the menu button of the
        // HUD.
        UI().Close();
        player.Settle();
    }
}

TEST_F(MailJourney, TheReaderFindsAGoneWriterAndTheComposerKeepsOnlyAKnownRecipient) {
    Writes(circe, me, "From afar");
    OpenMailbox();
    player.Tap(Mailbox::PATH_INBOX_TAB);
    player.WaitUntil([] { return Rows()->Count() == 1; }, "the mail");
    // Kept while the row is on screen, since the mail is looked up by this id later, when the
    // reader covers the list.
    const int id = Rows()->GetRow(0)->GetCustomParameter<int>("messageId");
    TapRow(0);
    player.WaitForScreen(PaxUINames::MESSAGE_RECEIVED);
    player.Tap(Reader::PATH_ITEM_ICON);
    // The profile is asked for by the writer's user id, not by the name shown on the mail.
    EXPECT_EQ(sandbox.Requests("/statistics/get_user_statistics").back().body.At("user_id").AsString(), circe);
    EXPECT_FALSE(player.Sees("That player is no longer in this kingdom."));
    player.WaitForScreen(PaxUINames::PUBLIC_PROFILE_PANEL);  // the writer's profile
    player.PressBack();
    player.WaitForScreen(PaxUINames::MESSAGE_RECEIVED);

    // Its writer has left the kingdom since.
    Mail().GetMail(id).As<InboxMailResponseData>()->sender = "gone";
    // The same tap now carries an unknown sender, and the reader must answer with a notice instead
    // of a profile. The sender is put back afterwards, so that the reply below has somebody to go
    // to.
    player.Tap(Reader::PATH_ITEM_ICON);
    player.WaitForText("That player is no longer in this kingdom.");
    player.TapText("OK");
    Mail().GetMail(id).As<InboxMailResponseData>()->sender = circe;

    player.Tap(Reader::PATH_REPLAY_TO_SENDER_BUTTON);
    player.WaitForScreen(PaxUINames::WRITE_MESSAGE);
    EXPECT_EQ(player.TextOf(Composer::PATH_QUERY), "Circe");
    // The reply has filled in Circe as the recipient. Typing another name over hers must drop her
    // as well; otherwise the mail would still go to Circe under the name "Nobody".
    player.TypeInto(Composer::PATH_QUERY, "Nobody");
    player.TypeInto(Composer::PATH_INPUT_FIELD, "Are you there?");
    player.Tap(Composer::PATH_SEND_BUTTON);
    player.WaitForText("Choose somebody to write to.");
    player.TapText("OK");
    // The refusal happens in the composer: not a single send request may have reached the server.
    EXPECT_TRUE(sandbox.Requests("/mailbox/send_mail").empty());

    // The full name typed by hand is enough to choose her again, without a tap on a suggestion.
    player.TypeInto(Composer::PATH_QUERY, "Circe");
    player.Tap(Composer::PATH_SEND_BUTTON);
    player.WaitUntil([&] { return !sandbox.Requests("/mailbox/send_mail").empty(); }, "the mail to go");
    // Destinations is a list of lists, and the first item of its first entry is the recipient. It
    // must be Circe's user id, although only her name was typed.
    EXPECT_EQ(sandbox.Requests("/mailbox/send_mail")
                  .back()
                  .body.At("destinations")
                  .AsArray()
                  .at(0)
                  .AsArray()
                  .at(0)
                  .AsString(),
              circe);
}

}  // namespace
}  // namespace tidecrown
