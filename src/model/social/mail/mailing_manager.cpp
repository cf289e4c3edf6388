/*
 * Keeps the inbox, outbox and saved mails in step with the server. Init takes the lists that came
 * with the login, loads each box from its cache and asks for the mails it lacks; a mail notice
 * from the chat later repeats this for the inbox. What the player does, such as reading, sending
 * or deleting, changes a box only once the server has replied, and events then tell the listeners.
 * Reset undoes Init's subscriptions and must come before another Init.
 */
#include "model/social/mail/mailing_manager.h"

#include "model/designdata/tables/heroes_data.h"
#include "model/economy/heroes/hero.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/game/game_manager.h"
#include "model/network/login/login_manager.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/login_messages.h"
#include "model/network/online_constants.h"
#include "model/network/online_manager.h"
#include "model/network/requests_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/chat/chat_manager.h"

namespace tidecrown {
namespace {

/// Empty while the player leads no hero.
std::string ActiveHeroId() {
    const base::Ref<HeroPreset>& preset = Game().heroes->activePreset;
    return preset ? preset->hero->heroData->hero_id : "";
}

// Without an active hero the mail keeps the hero it has.
void StampWithActiveHero(MailResponseData& mail) {
    if (const base::Ref<HeroPreset>& preset = Game().heroes->activePreset) {
        mail.SetHeroId(preset->hero->heroData->hero_id);
    }
}

}  // namespace

void MailingManager::Init(const Reports& reports, const std::vector<ListMailResponseData>& inbox, const MailIds& outbox,
                          const MailIds& saved) {
    Game().chat->OnMailNotificationReceived.Add(this, &MailingManager::RequestUnreadMail);
    // The reports come before the unread count below, which includes them.
    InitReports(reports);
    SyncInbox(inbox);
    Outbox.RemoveCachedMails(outbox);
    DownloadMails(Outbox, Outbox.GetUncachedMailIds(outbox), {});
    SyncSavedMails(saved);
    if (GetTotalUnreadMailCount() > 0) {
        RaiseMailUpdate();
    }
    Game().heroes->SubscribeToActivePresetChanged(this, &MailingManager::OnActiveHeroChanged);
}

void MailingManager::Reset() {
    Game().chat->OnMailNotificationReceived.RemoveAll(this);
    Game().heroes->UnsubscribeToActivePresetChanged(this, &MailingManager::OnActiveHeroChanged);
    // Only the tables in memory are emptied. The stored copies stay, and the next Init fills the
    // boxes from them.
    Inbox.mails.clear();
    Outbox.mails.clear();
    SavedMails.mails.clear();
    ResetReports();
}

base::Ref<MailResponseData> MailingManager::GetMail(int mailId) const {
    // The order matters if two boxes hold the same id: the inbox's record wins, then the outbox's.
    if (Inbox.mails.contains(mailId)) {
        return Inbox.mails.at(mailId);
    }
    if (Outbox.mails.contains(mailId)) {
        return Outbox.mails.at(mailId);
    }
    return SavedMails.mails.ValueOr(mailId);
}

int MailingManager::GetUnreadInboxCount() const {
    return static_cast<int>(
        std::ranges::count_if(Inbox.mails, [](const auto& entry) { return !entry.second->IsRead(); }));
}

template <class Mail>
void MailingManager::DownloadMails(Mailbox<Mail>& box, const MailIds& mailIds, const base::Action<>& onComplete) {
    // `box` is held by reference because it is a member of this manager; `onComplete` is copied,
    // as the caller's object may be gone when the reply comes.
    const auto fill = [&box, onComplete](const typename Mailbox<Mail>::List& downloaded) {
        box.CacheMails(downloaded);
        base::CallIfSet(onComplete);
    };
    if (mailIds.empty()) {
        // Nothing to download still means loading the box from its cache and telling the caller,
        // only without a request.
        fill({});
    } else {
        Requests().GetMails<Mail>({mailIds}, Guarded(fill));
    }
}

// If the cache holds 1, 2 and 3 and the server lists 2, 3 and 4, mail 1 is dropped, mail 4 is
// downloaded and onUnreadMailsDownloaded carries 1.
void MailingManager::SyncInbox(const std::vector<ListMailResponseData>& listed) {
    MailIds ids;
    std::ranges::transform(listed, std::back_inserter(ids), &ListMailResponseData::mail_id);
    Inbox.RemoveCachedMails(ids);
    const MailIds missing = Inbox.GetUncachedMailIds(ids);
    if (!missing.empty()) {
        _unreadInboxToBeDownloaded = static_cast<int>(missing.size());
        onNewMailsListed.Raise();
    }
    DownloadMails(Inbox, missing,
                  [this] { onUnreadMailsDownloaded.Raise(std::exchange(_unreadInboxToBeDownloaded, 0)); });
}

void MailingManager::SyncSavedMails(const MailIds& listed) {
    DownloadMails(SavedMails, SavedMails.GetUncachedMailIds(listed), [this] { onSavedMailsUpdated.Raise(); });
}

/// However many notices come, one list is asked for at a time, and one more after it for what came meanwhile.
void MailingManager::RequestUnreadMail() {
    LoginManager& login = Game().online->LoginManager();
    // Of three quick notices, the first asks for the list and the other two only set the flag,
    // which the reply turns into a single further call.
    if (login.IsUpdatingLoginData(OnlineConstants::LIST_INBOX_MAILS())) {
        _inboxListWanted = true;
        return;
    }
    login.UpdateLoginData(OnlineConstants::LIST_INBOX_MAILS(), Guarded([this] {
                              SyncInbox(LoginManager::LoginData().inboxMails);
                              // Cleared before the call, so that a notice during the next round
                              // can set it again.
                              if (std::exchange(_inboxListWanted, false)) {
                                  RequestUnreadMail();
                              }
                          }));
}

void MailingManager::ReadMessage(const MailIds& mailIds) {
    if (mailIds.empty()) {
        return;
    }
    Requests().ReadMail({mailIds}, Guarded([this, mailIds](const ReadMailResponseData&) {
                            for (const int id : mailIds) {
                                // The mail may have left the inbox while the request was under
                                // way; such ids are passed over.
                                if (const base::Ref<InboxMailResponseData> mail = Inbox.mails.ValueOr(id)) {
                                    mail->SetIsRead(true);
                                    _onMailRead.Raise(id);
                                    // Raised for each mail, after its flag is set: reading two of
                                    // five unread mails reports 4, then 3.
                                    RaiseMailUpdate();
                                }
                            }
                            // One write after the loop covers all the mails.
                            Inbox.Store();
                        }));
}

void MailingManager::SaveMails(MailTabs tab, const MailIds& mailIds) {
    if (mailIds.empty()) {
        return;
    }
    const auto onSaved = Guarded([this](const SaveDeleteResponseData&) { OnMailsSaved(); });
    // Only these two tabs have a request for saving; for the others nothing is sent.
    if (tab == MailTabs::InboxTab) {
        Requests().SaveInboxMail({mailIds}, onSaved);
    } else if (tab == MailTabs::OutboxTab) {
        Requests().SaveOutboxMail({mailIds}, onSaved);
    }
}

// The reply to a save is not used for the new records. The list of saved ids is fetched again
// instead, and SyncSavedMails downloads those that the cache lacks.
void MailingManager::OnMailsSaved() {
    Game().online->LoginManager().UpdateLoginData(
        OnlineConstants::LIST_SAVED_MAILS(), Guarded([this] { SyncSavedMails(LoginManager::LoginData().savedMails); }));
}

void MailingManager::RemoveSavedMails(const MailIds& mailIds) {
    if (mailIds.empty()) {
        return;
    }
    Requests().DeleteMail<SavedMailResponseData>({mailIds}, Guarded([this, mailIds](const SaveDeleteResponseData&) {
                                                     // The box is changed and stored before the event, so
                                                     // listeners already see it without these mails.
                                                     SavedMails.Remove(mailIds);
                                                     onSavedMailsUpdated.Raise();
                                                 }));
}

template <class Mail>
void MailingManager::RemoveMessages(Mailbox<Mail>& box, MailIds mailIds, const base::Action<>& onComplete) {
    // Ids that the box doesn't hold are taken out, so the number raised at the end counts real
    // mails: for 4, 5 and 6 with 5 unknown, it is 2. If none is left, no request goes out and
    // `onComplete` is not called.
    std::erase_if(mailIds, [&](int id) { return !box.mails.contains(id); });
    if (mailIds.empty()) {
        return;
    }
    Requests().DeleteMail<Mail>({mailIds}, Guarded([this, &box, mailIds, onComplete](const SaveDeleteResponseData&) {
                                    box.Remove(mailIds);
                                    base::CallIfSet(onComplete);
                                    _onMessageDeleted.Raise(static_cast<int>(mailIds.size()));
                                }));
}

void MailingManager::DeleteMessages(const MailIds& mailIds, const base::Action<>& onComplete, MailTabs tab) {
    switch (tab) {
        case MailTabs::InboxTab:
            RemoveMessages(Inbox, mailIds, onComplete);
            break;
        case MailTabs::OutboxTab:
            RemoveMessages(Outbox, mailIds, onComplete);
            break;
        case MailTabs::SavedTab:
            RemoveMessages(SavedMails, mailIds, onComplete);
            break;
        // Reports are not held in a Mailbox; RemoveReportData takes them out.
        default:
            break;
    }
    RaiseMailUpdate();
}

void MailingManager::SendMessage(const std::string& text, const std::string& title, const std::string& userId,
                                 const std::string& userName, const base::Action<>& onSuccess) {
    // A recipient is a pair of id and name, in that order, the same shape that SendClanMessage
    // builds for each member.
    const MailDestinations recipient = {std::vector{userId, userName}};
    // Copies the arguments, because the caller's strings may be gone by the time of the reply.
    const auto onSent = [=, this](const SendMailResponseData& response) {
        base::CallIfSet(onSuccess);
        // The outbox record needs the id that the server gave the mail, so it can't be made before
        // the reply.
        AddSentMail(base::Make<OutboxMailResponseData>(response.outbox_mail_id, text, title, recipient));
        // Comes after the server has taken the mail, so a recipient who asks for the inbox list on
        // this notice can find it there.
        Game().chat->SendMailNotificationTrigger(userId, title);
    };
    Requests().SendMail(SendMailRequestData(text, title, ActiveHeroId(), recipient), Guarded(onSent));
}

void MailingManager::SendClanMessage(const std::string& text, const std::string& title,
                                     const base::Action<>& onSuccess) {
    // The request itself names no recipients. The members are fetched first because the outbox
    // record lists them.
    const auto send = [=, this](const std::vector<base::Ref<MemberData>>& members) {
        MailDestinations recipients;
        for (const base::Ref<MemberData>& member : members) {
            recipients.push_back({member->user_id, member->name});
        }
        const auto onSent = [=, this](const SendMailResponseData& response) {
            base::CallIfSet(onSuccess);
            AddSentMail(base::Make<OutboxMailResponseData>(response.outbox_mail_id, text, title, recipients));
            Game().chat->SendClanMailNotificationTrigger(title);
        };
        Requests().SendClanMail(SendClanMailRequestData(text, title, ActiveHeroId()), Guarded(onSent));
    };
    Game().alliance->GetMemebers(Guarded(send));
}

void MailingManager::AddSentMail(const base::Ref<OutboxMailResponseData>& mail) {
    // The record was built without a hero, although the request carried one, so it is set here.
    StampWithActiveHero(*mail);
    Outbox.mails[mail->mail_id] = mail;
}

void MailingManager::OnActiveHeroChanged() {
    // The outbox holds the player's own mails, which follow the hero that the player leads with
    // now, as a sender's older mails do in the inbox.
    for (const auto& [id, mail] : Outbox.mails) {
        StampWithActiveHero(*mail);
    }
}

}  // namespace tidecrown
