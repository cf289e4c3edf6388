/*
 * Takes in the player's reports and mail and offers an event for newly stored reports. Reports
 * arrive as shared references and inbox entries as plain values, while the outbox and the saved
 * list are given as ints.
 */
#pragma once

#include <vector>

#include "base/log.h"
#include "core/base_manager.h"
#include "network/messages/mail_messages.h"
#include "network/messages/report_messages.h"

namespace tidecrown {

class MailingManager final : public BaseManager {
public:
    void Init(const std::vector<base::Ref<ReportResponseData>>& /*reports*/,
              const std::vector<ListMailResponseData>& /*inbox*/, const std::vector<int>& /*outbox*/,
              const std::vector<int>& /*saved*/) {
        NotBuiltYet("MailingManager::Init");
    }
    void AddReport(const base::Ref<ReportResponseData>& /*report*/) { NotBuiltYet("MailingManager::AddReport"); }
    // Takes a plain reference, so a caller that holds a base::Ref must know that it is not null
    // before it asks.
    bool IsReportTypeImplemented(const ReportResponseData& /*report*/) const {
        NotBuiltYet("MailingManager::IsReportTypeImplemented");
        return {};
    }

    /// Once for each report that is newly stored.
    base::Event<const base::Ref<ReportResponseData>&> onReportAdded;
};

}  // namespace tidecrown
