#pragma once

#include "model/text/text_parameters.h"
#include "view/screens/mail/reports/base_report_controller.h"

namespace tidecrown {

/// A gathering trip, kept by the screen manager's model for the report being shown.
class GatheringReportModel final : public base::Object {
public:
    void SetData(const base::Ref<ReportResponseData>& data);
    /// The spot's localised name; empty when the design data lacks it.
    [[nodiscard]] std::string GetResourceName() const;
    /// The trip came home with what it gathered.
    [[nodiscard]] bool IsSuccessful() const { return failReason == FailureReason::None; }

    base::Ref<ReportResponseData> report;
    MarchType typeGather = MarchType::NONE;
    FailureReason failReason = FailureReason::None;
    std::string rssName;
};

/// What a fleet brought home from a resource spot, or why it brought nothing.
class GatheringReportController final : public BaseReportController {
public:
    static constexpr const char* RESOURCE_LEVEL = "{Level}";
    static constexpr const char* RESOURCE_NAME = "{ResourceName}";

    void PrepareModel() override;
    void InitObjects() override;

private:
    void ShowLoot();
    [[nodiscard]] TextParameters SpotParameters() const;

    base::Ref<GatheringReportModel> model;
};

}  // namespace tidecrown
