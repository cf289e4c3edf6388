#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "model/social/mail/mailing_manager.h"

namespace tidecrown {

/// Deletes for the mailbox, and outlives it, so that a confirmation that comes late still takes the rows away.
class MailPanelModel final : public base::Object {
public:
    void DeleteReports(const std::vector<std::string>& reportIds);
    void DeleteMessages(const std::vector<int>& mailIds, MailTabs tab);

    base::Event<const std::string&> onReportDeleted;
    base::Event<int> onMailDeleted;
};

}  // namespace tidecrown
