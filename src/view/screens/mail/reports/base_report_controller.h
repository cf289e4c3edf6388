#pragma once

#include "model/social/mail/mailing_manager.h"
#include "view/ui/components/pax_event.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class VGComponent;

/// The reports that a report screen pages through, and the one it shows. Made new for each screen.
class BaseReportModel final : public base::Object {
public:
    /// The index names the report when the list holds it, else the first.
    void SetReportsList(const MailingManager::Reports& reports, const base::Ref<ReportResponseData>& currentReport);
    [[nodiscard]] int CurrentReportIndex() const { return currentReportIndex; }
    /// Ignores an index outside the list.
    void SetCurrentReportIndex(int index);
    [[nodiscard]] base::Ref<ReportResponseData> GetReportOfIndex(int index) const { return reportsList.at(index); }
    [[nodiscard]] int Count() const { return static_cast<int>(reportsList.size()); }

    MailingManager::Reports reportsList;

private:
    int currentReportIndex = 0;
};

/// What every report screen does: page to the report before or after it in the mailbox's list, delete it, and
/// show on the sea map the tiles that its pins name.
class BaseReportController : public BreadcrumbsController {
public:
    /// The report to show.
    static constexpr const char* REPORT_DATA = "reportData";
    /// The list that it was picked from, newest first.
    static constexpr const char* LIST_REPORTS_DATA = "listReportsData";
    /// An int on a pin: a tile, or below 0 for none.
    static constexpr const char* SHARE_LOCATION_DATA = "shareLocationData";

    /// The name of the screen that shows this report; empty for a kind that has none.
    [[nodiscard]] static std::string ScreenOf(const ReportResponseData& report);

    void PrepareModel() override;
    void InitObjects() override;

protected:
    [[nodiscard]] const base::Ref<ReportResponseData>& Report() const { return _report; }
    void OnButtonDelete();
    void OnButtonShare();
    void OnSaveButton();
    void OnPinButton(const base::Ref<ButtonComponent>& button);
    void BindPin(std::string_view path, int tileIndex);
    /// The save star of the victory bar, which stays hidden.
    void BindHiddenSave(std::string_view path);
    /// Fills the status bar's date and time.
    void ShowDate();
    void OpenReportPanel();
    [[nodiscard]] ParametersRef NextControllerParameters(const base::Ref<ReportResponseData>& report) const;

    base::Ref<VGComponent> vgroup;
    ComponentRef screenName;
    ComponentRef statusBar;
    ComponentRef statusBarText;
    base::Ref<ButtonComponent> leftButton;
    base::Ref<ButtonComponent> rightButton;
    base::Ref<BaseReportModel> baseModel;

private:
    void OnOlderReport();
    void OnNewerReport();
    void Delete();

    base::Ref<ReportResponseData> _report;
};

}  // namespace tidecrown
