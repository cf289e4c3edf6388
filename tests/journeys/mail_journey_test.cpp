#include "core/game_manager.h"
#include "core/user_manager.h"
#include "layouts/HUD.h"
#include "layouts/MailPanel.h"
#include "social/mail/mailing_manager.h"
#include "support/player.h"
#include "ui/screens/base_controller.h"
#include "ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using Mailbox = CNST_MailPanel;

class MailJourney : public testing::Test {
protected:
    static MailingManager& Mail() { return *Game().mail; }

    static base::Ref<ListComponent> Rows() {
        return UI().CurrentController()->Find<ScrollListComponent>(Mailbox::PATH_SCROLLVIEW)->List();
    }
    static std::vector<std::string> RowSubjects() {
        std::vector<std::string> subjects;
        const base::Ref<ListComponent> rows = Rows();
        for (int i = 0; i < rows->Count(); ++i) {
            subjects.push_back(rows->GetRow(i)->Find("PlayerNameText")->GetText());
        }
        return subjects;
    }
    void TapRow(int index) { player.TapNode(&Rows()->GetRow(index)->GetNode()); }
    void TapInRow(int index, const char* part) { player.TapNode(&Rows()->GetRow(index)->Find(part)->GetNode()); }

    void OpenMailbox() {
        player.Tap(CNST_HUD::PATH_MENU_ICON2);
        player.WaitForScreen(PaxUINames::MAIL_PANEL);
    }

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

    void FriendWrites(std::string_view subject) {
        sandbox.Act(friendId, "/mailbox/send_mail",
                    fmt::format(R"({{"destinations": [["{}", ""]], "subject": "{}", "content": "Fair winds"}})", me,
                                subject));
    }

    test::Sandbox sandbox;
    const std::string friendId = sandbox.AddPlayer("Nestor");
    test::Player player{sandbox};
    const std::string me = Game().user->serverUserId();
};

TEST_F(MailJourney, ThirtyFiveMailsPageTwentyRowsAtATimeAndTheReaderStaysInItsBatch) {
    for (int i = 0; i < 35; ++i) {
        FriendWrites(fmt::format("Letter {:02}", i));
        sandbox.AdvanceClock(1);
    }
    OpenMailbox();
    player.Tap(Mailbox::PATH_INBOX_TAB);
    player.WaitUntil([] { return Game().mail->Inbox.mails.size() == 35; }, "the mails");
    player.WaitUntil([] { return Rows()->Count() == 10; }, "ten rows");
    EXPECT_EQ(RowSubjects().front(), "Letter 34");
    player.Screenshot("mailbox_inbox");

    Pull(true);
    ASSERT_EQ(Rows()->Count(), 20);
    Pull(true);
    EXPECT_EQ(Rows()->Count(), 20);
    EXPECT_EQ(RowSubjects().front(), "Letter 24");
    EXPECT_EQ(RowSubjects().back(), "Letter 05");
    Pull(true);
    Pull(true);
    std::vector<std::string> seen = RowSubjects();
    EXPECT_EQ(seen.back(), "Letter 00");
    Pull(false);
    Pull(false);
    Pull(false);
    EXPECT_EQ(RowSubjects().front(), "Letter 34");
    EXPECT_EQ(Rows()->Count(), 20);
    std::vector<std::string> top = RowSubjects();
    std::ranges::sort(top);
    EXPECT_EQ(std::ranges::adjacent_find(top), top.end());
}

}  // namespace
}  // namespace tidecrown
