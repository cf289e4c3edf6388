#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "model/game/base_manager.h"
#include "model/network/messages/report_messages.h"
#include "model/social/mail/mailbox.h"

namespace tidecrown {

NAMED_ENUM(MailTabs, InboxTab, OutboxTab, ReportsTab, SavedTab, Count);

/// The player's three mailboxes and the reports, each kept on the device between sessions.
/// A request that fails changes nothing and calls nobody back.
class MailingManager final : public BaseManager {
public:
    using MailIds = std::vector<int>;
    using Reports = std::vector<base::Ref<ReportResponseData>>;

    static constexpr const char* PLAYER_PREFS_INBOX_KEY = "PLAYER_PREFS_INBOX_KEY";
    static constexpr const char* PLAYER_PREFS_OUTBOX_KEY = "PLAYER_PREFS_OUTBOX_KEY";
    static constexpr const char* PLAYER_PREFS_SAVED_MAIL_KEY = "PLAYER_PREFS_SAVED_MAIL_KEY";
    static constexpr const char* PLAYER_PREFS_REPORT_KEY = "RAPORT";
    static constexpr const char* PLAYER_PREFS_REPORT_READ_KEY = "RAPORT_READ";

    void Init(const Reports& reports, const std::vector<ListMailResponseData>& inbox, const MailIds& outbox,
              const MailIds& saved);
    void Reset() override;

    /// From whichever box holds it, or null.
    [[nodiscard]] base::Ref<MailResponseData> GetMail(int mailId) const;
    /// In these three, `Mail` is the record class of a box.
    template <class Mail>
    [[nodiscard]] auto MailList() const {
        return Box<Mail>().mails.Values();
    }
    template <class Mail>
    [[nodiscard]] auto GetMailList(int start, int end, bool reverse = false) const {
        return Box<Mail>().Page(start, end, reverse);
    }
    template <class Mail>
    [[nodiscard]] base::Ref<Mail> GetFollowingMail(int mailId, int step) const {
        return Box<Mail>().Following(mailId, step);
    }
    [[nodiscard]] bool IsMailSaved(int mailId) const { return SavedMails.mails.contains(mailId); }
    [[nodiscard]] int GetUnreadInboxCount() const;
    [[nodiscard]] int GetTotalUnreadMailCount() const { return GetUnreadInboxCount() + GetUnreadReportsCount(); }

    /// Downloads what has reached the inbox since the last look.
    void RequestUnreadMail();
    void ReadMessage(const MailIds& mailIds);
    void SaveMails(MailTabs tab, const MailIds& mailIds);
    void RemoveSavedMails(const MailIds& mailIds);
    void DeleteMessages(const MailIds& mailIds, const base::Action<>& onComplete, MailTabs tab);
    void SendMessage(const std::string& text, const std::string& title, const std::string& userId,
                     const std::string& userName, const base::Action<>& onSuccess = {});
    void SendClanMessage(const std::string& text, const std::string& title, const base::Action<>& onSuccess = {});

    // The reports, in report_store.cpp. None of this talks to the server.

    /// Takes in those that are not stored yet.
    void LoadReports(const Reports& reports);
    void AddReport(const base::Ref<ReportResponseData>& report);
    void ReadReportData(const std::string& reportId) { ReadReportsData({reportId}); }
    void ReadReportsData(const std::vector<std::string>& reportIds);
    void RemoveReportData(const std::string& reportId);
    /// Whether the mailbox shows this kind of report.
    [[nodiscard]] bool IsReportTypeImplemented(const ReportResponseData& report) const;
    [[nodiscard]] int GetUnreadReportsCount() const;

    /// The listener receives the total unread count.
    auto SubscribeToMailUpdate(auto... listener) { return _updateDelegates.Add(listener...); }
    void UnsubscribeToMailUpdate(auto... listener) { _updateDelegates.Remove(listener...); }
    /// The listener receives the mail's id.
    auto SubscribeToMailRead(auto... listener) { return _onMailRead.Add(listener...); }
    void UnsubscribeToMailRead(auto... listener) { _onMailRead.Remove(listener...); }
    /// The listener receives how many mails were deleted.
    auto SubscribeToMessageDeleted(auto... listener) { return _onMessageDeleted.Add(listener...); }
    void UnsubscribeToMessageDeleted(auto... listener) { _onMessageDeleted.Remove(listener...); }

    /// Mails that the player has not seen are listed, and are being downloaded.
    base::Event<> onNewMailsListed;
    /// With the number of mails that came.
    base::Event<int> onUnreadMailsDownloaded;
    base::Event<> onSavedMailsUpdated;
    /// Once for each report that is newly stored.
    base::Event<const base::Ref<ReportResponseData>&> onReportAdded;
    /// Then, once all that counts it has heard of it: for the analytics, which read those counts.
    base::Event<const ReportResponseData&> onReportFiled;

    Mailbox<InboxMailResponseData> Inbox{PLAYER_PREFS_INBOX_KEY};
    Mailbox<OutboxMailResponseData> Outbox{PLAYER_PREFS_OUTBOX_KEY};
    Mailbox<SavedMailResponseData> SavedMails{PLAYER_PREFS_SAVED_MAIL_KEY};
    /// By id, newest first.
    base::OrderedMap<std::string, base::Ref<ReportResponseData>> reportsData;

private:
    template <class Mail>
    [[nodiscard]] const Mailbox<Mail>& Box() const {
        return std::get<const Mailbox<Mail>&>(std::tie(Inbox, Outbox, SavedMails));
    }

    void SyncInbox(const std::vector<ListMailResponseData>& listed);
    void SyncSavedMails(const MailIds& listed);
    template <class Mail>
    void DownloadMails(Mailbox<Mail>& box, const MailIds& mailIds, const base::Action<>& onComplete);
    template <class Mail>
    void RemoveMessages(Mailbox<Mail>& box, MailIds mailIds, const base::Action<>& onComplete);
    void OnMailsSaved();
    void AddSentMail(const base::Ref<OutboxMailResponseData>& mail);
    void OnActiveHeroChanged();
    void RaiseMailUpdate() const { _updateDelegates.Raise(GetTotalUnreadMailCount()); }

    void InitReports(const Reports& reports);
    void ResetReports();
    [[nodiscard]] bool StoreReport(const base::Ref<ReportResponseData>& report);
    void SortReports();
    /// Into the store, which writes it a moment later; `SaveReports` writes it at once.
    void KeepReports() const;
    void SaveReports() const;
    void OnApplicationPause(bool paused);

    int _unreadInboxToBeDownloaded = 0;
    bool _inboxListWanted = false;  // a notice came while the list was being asked for
    base::OrderedSet<std::string> readReports;
    base::Event<int> _updateDelegates;
    base::Event<int> _onMailRead;
    base::Event<int> _onMessageDeleted;
};

}  // namespace tidecrown
