#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math.h"
#include "model/social/mail/mailing_manager.h"
#include "view/ui/components/pax_event.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ColorConfiguration;
class FontConfiguration;
class MailPanelModel;
class ScrollListComponent;
class TabGroupComponent;

/// The mailbox: received, sent and saved mail, and the reports, a tab each. Mail is listed ten at a
/// time, and at most twenty rows are kept: pulling past either end of the list brings the next ten.
class MailPanelController final : public BreadcrumbsController {
public:
    // Names in the bag and on the rows.
    static constexpr const char* MAIL_TAB_SELECTION = "MailTabSelection";
    static constexpr const char* MESSAGE_ID = "messageId";
    static constexpr const char* REPORT_DATA = "reportData";
    static constexpr const char* MESSAGE_COUNT = "messageList";
    static constexpr const char* MESSAGE_INDEX = "messageIndex";
    static constexpr const char* ROW_PARENT = "rowParent";
    static constexpr const char* SAVED = "saved";
    /// Mails fetched at a time.
    static constexpr int ELEMENTS_PER_INTERVAL = 10;
    static constexpr int MAX_ROWS = 2 * ELEMENTS_PER_INTERVAL;

    MailPanelController();

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

    void SetDisplayedInterval(int start, int end) {
        displayedIntervalStart = start;
        displayedIntervalEnd = end;
    }

private:
    using MailList = std::vector<base::Ref<MailResponseData>>;
    using Row = ComponentRef;

    // The panel and its tabs
    void OnMainTabPress(const base::Ref<ButtonComponent>& button);
    void ResetPanelData();
    void HandOverStarMarks();
    void InitTab();
    void ShowBadges();

    // Mail rows
    [[nodiscard]] MailList GetMails(int start, int end, bool reverse) const;
    void PopulateMailTab(const MailList& mails, int direction);
    void Reload(int direction);
    void OnUnreadMailsDownloaded(int unreadCount);
    void OnMailRowClicked(const Row& row);

    // Report rows, by the rules in mail_report_rows.cpp
    void BuildReportRow(const base::Ref<ReportResponseData>& report, const Row& row);
    void SetReportRow(const ReportResponseData& report, const Row& row);
    void SetMailBatleSuccess(const ReportResponseData& report, const Row& row, const std::string& actionText,
                             const ColorConfiguration* rowColour, const ColorConfiguration* winningStatusColour);
    void SetFailed(const ReportResponseData& report, const Row& row, const std::string& actionText);
    void SetScoutRow(const ReportResponseData& report);
    [[nodiscard]] std::string SetEnemyName(const ReportResponseData& report) const;
    void OnReportRowClicked(const Row& row);
    void AddNewReportToList(const base::Ref<ReportResponseData>& report);

    void ConfigureMailRow(const Row& row, const std::string& actionText, const std::string& player,
                          const std::string& status, bool saved, double date, bool read);

    // Ticks, stars and the bottom bar
    void OnButtonToggle(const base::Ref<ButtonComponent>& button);
    void UpdateSelectedRow(const ComponentRef& checkMark, bool ticked);
    void OnSelectAll();
    void SetBottomBar();
    void HideBottomBar();
    void RecountSelection();
    void OnMarkAsRead();
    void OnDelete();
    void OnDeleteElement();
    void OnReportsDeleted(const std::string& reportId);
    void OnMailDeleted(int mailId);
    void RemoveRow(const Row& row);
    void OnSaveButton(const base::Ref<ButtonComponent>& button);
    [[nodiscard]] std::vector<Row> Rows() const;
    [[nodiscard]] static bool IsTicked(const Row& row);

    base::Ref<ScrollListComponent> scrollView;
    base::Ref<TabGroupComponent> tabsParent;
    std::vector<base::Ref<ButtonComponent>> buttonTabsArray;
    ComponentRef bottomBarContainer;
    base::Ref<ButtonComponent> buttonSelectAll;
    MailTabs mailTabSelection = MailTabs::ReportsTab;

    // The texts of the report row being built.
    ScoutReportInfoType reportInfoType = ScoutReportInfoType::NONE;
    std::string action;
    std::string enemyName;
    std::string result;
    std::string reportScreen;                          // empty without a tap target
    const ColorConfiguration* statusColour = nullptr;  // none keeps the font's

    std::string userId;
    const FontConfiguration* mailUnreadText = nullptr;
    const FontConfiguration* mailReadText = nullptr;
    engine::Vec2 scrollviewNoBar;  // bottom-left offsets of the list
    engine::Vec2 scrollviewWithBar;
    int selectionCounter = 0;
    MailingManager::Reports reports;  // newest first
    std::map<int, Row> mailsMarkedForDeletion;
    std::map<std::string, Row> reportsMarkedForDeletion;
    int displayedIntervalStart = 0;
    int displayedIntervalEnd = ELEMENTS_PER_INTERVAL;
    bool isPaged = false;
    base::OrderedMap<int, int> savedMails;  // 0 saved already, 1 starred, -1 unstarred
    base::Ref<MailPanelModel> model;
};

}  // namespace tidecrown
