/*
 * Checks the order and the bounds of a mailbox, whose mails are stored by id but read by time,
 * newest first.
 */
#include "model/social/mail/mailbox.h"

#include "support/test_support.h"

namespace tidecrown {
namespace {

using Box = Mailbox<InboxMailResponseData>;
using testing::ElementsAre;
using testing::IsEmpty;

std::vector<int> Ids(const Box::List& mails) {
    std::vector<int> ids;
    std::ranges::transform(mails, std::back_inserter(ids), [](const auto& mail) { return mail->mail_id; });
    return ids;
}

TEST(Mailbox, PagesAndStepsGoByTimeAndStopAtTheEnds) {
    Box box("unused");
    for (const auto& [id, time] : {std::pair{1, 20.0}, {2, 10.0}, {3, 30.0}}) {
        const auto mail = base::Make<InboxMailResponseData>();
        mail->mail_id = id;
        mail->time = time;
        box.mails[id] = mail;
    }
    // Times 20, 10 and 30 for ids 1, 2 and 3 give the order 3, 1, 2. An end past the last mail is
    // cut off.
    EXPECT_THAT(Ids(box.Page(0, 99, false)), ElementsAre(3, 1, 2));
    // The range is taken newest first and then turned round: from place 1 on there are 1 and 2,
    // returned as 2 and 1.
    EXPECT_THAT(Ids(box.Page(1, 3, true)), ElementsAre(2, 1));
    EXPECT_THAT(box.Page(-1, 2, false), IsEmpty());
    EXPECT_THAT(box.Page(5, 9, false), IsEmpty());

    // A step of 1 leads to the next older mail, -1 to the next newer.
    EXPECT_EQ(box.Following(1, 1)->mail_id, 2);
    EXPECT_EQ(box.Following(1, -1)->mail_id, 3);
    EXPECT_FALSE(box.Following(3, -1));
    EXPECT_FALSE(box.Following(2, 1));
    EXPECT_FALSE(box.Following(7, -1));
}

}  // namespace
}  // namespace tidecrown
