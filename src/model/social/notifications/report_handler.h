#pragma once

#include "base/ref.h"
#include "model/network/events/action_handlers.h"

namespace tidecrown {

class ReportResponseData;

/// Applies what a report of a fight, a reinforcement or a gathering carries, then files it. It stands with the
/// banners, which announce it.
class ReportActionHandler final : public BaseActionHandler {
public:
    void Handle(const OnlineEventData& data) override;
    /// Files the report in the mailbox, and announces it with a banner.
    static void CreateReportNotification(const base::Ref<ReportResponseData>& report);
};

}  // namespace tidecrown
