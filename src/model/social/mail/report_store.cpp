/*
 * Keeps the player's reports newest first and remembers which were read. InitReports loads the
 * stored table and the separate list of read ids, merges the two and then takes in what the login
 * brought; AddReport brings in one more at a time. Both ways lead through StoreReport and
 * SortReports, then KeepReports if the table grew. The table is written at once only on quit,
 * restart or pause, the read ids whenever a reading adds to them.
 */
#include <algorithm>

#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/social/mail/mailing_manager.h"

namespace tidecrown {

void MailingManager::InitReports(const Reports& reports) {
    IGameFlow& flow = Flow();
    flow.applicationQuitEvent.Add(this, &MailingManager::SaveReports);
    flow.applicationRestartEvent.Add(this, &MailingManager::SaveReports);
    flow.applicationPauseEvent.Add(this, &MailingManager::OnApplicationPause);

    using Ids = std::vector<std::string>;
    const Ids readIds = PlayerPrefsManager::GetObject<Ids>(PLAYER_PREFS_REPORT_READ_KEY).value_or(Ids());
    readReports = {readIds.begin(), readIds.end()};
    using Table = decltype(reportsData);
    reportsData = PlayerPrefsManager::GetObject<Table>(PLAYER_PREFS_REPORT_KEY).value_or(Table());
    // Null entries go first, as the loops below and the counts dereference each report.
    reportsData.EraseIf([](const std::string&, const base::Ref<ReportResponseData>& report) { return !report; });
    // The list is written at each reading, the table a moment after each change.
    for (const auto& [id, report] : reportsData) {
        // Either record is enough: a report read just before the table could be written is still
        // known from the list.
        report->read = report->read || readReports.contains(id);
    }
    LoadReports(reports);
}

void MailingManager::ResetReports() {
    IGameFlow& flow = Flow();
    // If these stayed attached, a later quit or pause would write the emptied table over the
    // stored one.
    flow.applicationQuitEvent.RemoveAll(this);
    flow.applicationRestartEvent.RemoveAll(this);
    flow.applicationPauseEvent.RemoveAll(this);
    reportsData.clear();
    readReports.clear();
}

void MailingManager::LoadReports(const Reports& reports) {
    const size_t before = reportsData.size();
    bool anyUnread = false;
    for (const base::Ref<ReportResponseData>& report : reports) {
        if (report && !reportsData.contains(report->_id)) {
            // The player's own list decides, whatever flag the report came with.
            report->read = readReports.contains(report->_id);
            // `|=` doesn't short-circuit, so StoreReport runs for each new report even after an
            // unread one was found.
            anyUnread |= StoreReport(report);
        }
    }
    SortReports();
    // Compares sizes because StoreReport may turn a report away, and then there is nothing to
    // write.
    if (reportsData.size() != before) {
        KeepReports();
    }
    // One update for the whole batch; AddReport raises its own.
    if (anyUnread) {
        RaiseMailUpdate();
    }
}

// Unlike LoadReports, this goes by the report's own `read` flag.
void MailingManager::AddReport(const base::Ref<ReportResponseData>& report) {
    const size_t before = reportsData.size();
    const bool unread = StoreReport(report);
    SortReports();
    if (reportsData.size() != before) {
        KeepReports();
    }
    if (unread) {
        RaiseMailUpdate();
    }
}

/// True for a report that is kept and unread.
bool MailingManager::StoreReport(const base::Ref<ReportResponseData>& report) {
    // A fleet that has anchored as planned is no news.
    if (report->ReportSubtype() == MarchType::ENCAMP_OUTWARD && report->data.info.reason.empty()) {
        return false;
    }
    if (reportsData.TryAdd(report->_id, report)) {
        onReportAdded.Raise(report);
        onReportFiled.Raise(*report);
    }
    if (report->read) {
        readReports.insert(report->_id);
    }
    return !report->read;
}

void MailingManager::SortReports() {
    Reports reports = reportsData.Values();
    std::ranges::stable_sort(reports, std::greater(), [](const auto& report) { return report->created; });
    // The table keeps the order of insertion, so sorting means emptying it and adding the reports
    // again. Those with equal `created` stay in their former order.
    reportsData.clear();
    for (const base::Ref<ReportResponseData>& report : reports) {
        reportsData.TryAdd(report->_id, report);
    }
}

void MailingManager::ReadReportsData(const std::vector<std::string>& reportIds) {
    const size_t readBefore = readReports.size();
    for (const std::string& id : reportIds) {
        if (const base::Ref<ReportResponseData> report = reportsData.ValueOr(id)) {
            const bool wasRead = std::exchange(report->read, true);
            // Raised if either the list or the flag was behind; an id that was read in both raises
            // nothing.
            if (readReports.insert(id).second || !wasRead) {
                RaiseMailUpdate();
            }
        }
    }
    // Written only when an id was added. The table need not be written here, since InitReports
    // applies this list to it.
    if (readReports.size() > readBefore) {
        PlayerPrefsManager::SetObjectAndSave(PLAYER_PREFS_REPORT_READ_KEY, readReports.values_container());
    }
}

bool MailingManager::IsReportTypeImplemented(const ReportResponseData& report) const {
    const MarchType subtype = report.ReportSubtype();
    // These marches are stored like other reports but not shown.
    return report.ReportType() != ReportType::MARCH ||
           (subtype != MarchType::REINFORCE && subtype != MarchType::ENCAMP_OUTWARD && subtype != MarchType::RESOURCE);
}

int MailingManager::GetUnreadReportsCount() const {
    return static_cast<int>(std::ranges::count_if(reportsData, [this](const auto& entry) {
        // Counting reports that the mailbox doesn't show would leave the player with an unread
        // number that can't be cleared.
        return !entry.second->read && IsReportTypeImplemented(*entry.second);
    }));
}

void MailingManager::RemoveReportData(const std::string& reportId) {
    // The id of a read report stays in `readReports`, so the same report counts as read if it is
    // loaded again.
    if (reportsData.erase(reportId)) {
        KeepReports();
    }
}

void MailingManager::KeepReports() const {
    PlayerPrefsManager::SetObject(PLAYER_PREFS_REPORT_KEY, reportsData);
}

void MailingManager::SaveReports() const {
    PlayerPrefsManager::SetObjectAndSave(PLAYER_PREFS_REPORT_KEY, reportsData);
}

void MailingManager::OnApplicationPause(bool paused) {
    // A paused app may be ended without a quit event, so this can be the last chance to write;
    // resuming needs no write.
    if (paused) {
        SaveReports();
    }
}

}  // namespace tidecrown
