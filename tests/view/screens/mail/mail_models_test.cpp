/*
 * Checks the title that a mail template gives a reply, and how the report model finds and keeps
 * its current index in a list of reports.
 */
#include <gtest/gtest.h>

#include "view/screens/mail/reports/base_report_controller.h"
#include "view/screens/mail/write_message_controller.h"

namespace tidecrown {
namespace {

using Template = WriteMessageController::MailTemplate;

TEST(MailTemplate, AReplyGetsOneReInFrontOfItsTitle) {
    // A title that already begins with "Re:", with or without a space after it, stays as it is; an
    // empty one still gets the prefix.
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"Wine at dusk", true, "Re: Wine at dusk"},
        {"Re: Wine at dusk", true, "Re: Wine at dusk"},
        {"Re:Wine", true, "Re:Wine"},
        {"Wine at dusk", false, "Wine at dusk"},
        {"", true, "Re: "},
    };
    for (const auto& [title, reply, expected] : cases) {
        const Template mail(title, "", "Circe", "c1", reply, false);
        EXPECT_EQ(mail.title, expected) << title;
        EXPECT_EQ(mail.DestinationId(), "c1");
    }
}

TEST(BaseReportModel, TheIndexNamesTheReportByIdentityAndStaysInsideTheList) {
    const auto report = [](const char* id) {
        auto made = base::Make<ReportResponseData>();
        made->_id = id;
        return made;
    };
    const MailingManager::Reports list = {report("a"), report("b"), report("c")};
    BaseReportModel model;
    model.SetReportsList(list, list[2]);
    EXPECT_EQ(model.CurrentReportIndex(), 2);
    // The list's places are 0 to 2. An index outside them is ignored, not moved to the nearest
    // end: -1 below leaves 2 in place.
    model.SetCurrentReportIndex(3);
    EXPECT_EQ(model.CurrentReportIndex(), 2);
    model.SetCurrentReportIndex(-1);
    EXPECT_EQ(model.CurrentReportIndex(), 2);
    model.SetCurrentReportIndex(0);
    EXPECT_EQ(model.GetReportOfIndex(model.CurrentReportIndex())->_id, "a");

    model.SetReportsList(list, report("b"));  // an equal copy is another report
    // A match by _id would have given 1 here.
    EXPECT_EQ(model.CurrentReportIndex(), 0);
}

}  // namespace
}  // namespace tidecrown
