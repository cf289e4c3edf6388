#pragma once

#include "view/screens/mail/reports/base_report_controller.h"

namespace tidecrown {

NAMED_ENUM(ShieldStatus, activated, cancel, expired);

/// A shield report: the shield kept by the screen manager's model, for the report being shown.
class ShieldReportModel final : public base::Object {
public:
    void SetData(const base::Ref<ReportResponseData>& data);

    base::Ref<ReportResponseData> report;
    /// Any number, as the server sent it.
    ShieldStatus shieldAction = ShieldStatus::activated;
};

/// That the city's shield was raised, lowered, or has run out, and for how long.
class ShieldReportController final : public BaseReportController {
public:
    static constexpr const char* DURATION = "{Duration}";

    void PrepareModel() override;
    void InitObjects() override;

private:
    base::Ref<ShieldReportModel> model;
    std::string _statusText;
    std::string _victoryText;
    std::string _messageText;
};

}  // namespace tidecrown
