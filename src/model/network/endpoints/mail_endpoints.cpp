/*
 * Sends the requests for reading, sending, saving and deleting mail and for deleting reports. The
 * two templates choose their address from the mail type at compile time, so a caller picks the box
 * by naming the type and not by passing a flag. Their bodies live here and not in a header, so the
 * instantiations at the end provide the versions that other code links against.
 */
#include "model/network/messages/mail_messages.h"
#include "model/network/messages/report_messages.h"
#include "model/network/online_constants.h"
#include "model/network/pipeline/server_request.h"
#include "model/network/requests_manager.h"

namespace tidecrown {

void RequestsManager::SendMail(const SendMailRequestData& data, const OnSuccess<SendMailResponseData>& onSuccess,
                               const OnFail& onFail) {
    Send(Post(OnlineConstants::SEND_MAIL(), data, onSuccess, onFail));
}

void RequestsManager::SendClanMail(const SendClanMailRequestData& data,
                                   const OnSuccess<SendMailResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::SEND_CLAN_MAIL(), data, onSuccess, onFail));
}

void RequestsManager::ReadMail(const IdentifyMailRequestData& data, const OnSuccess<ReadMailResponseData>& onSuccess,
                               const OnFail& onFail) {
    Send(Post(OnlineConstants::READ_MAIL(), data, onSuccess, onFail));
}

// Inbox and outbox mail are saved through separate addresses, although request and answer types
// are the same as in SaveOutboxMail below.
void RequestsManager::SaveInboxMail(const IdentifyMailRequestData& data,
                                    const OnSuccess<SaveDeleteResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::SAVE_MAIL(), data, onSuccess, onFail));
}

void RequestsManager::SaveOutboxMail(const IdentifyMailRequestData& data,
                                     const OnSuccess<SaveDeleteResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::SAVE_OUTBOX_MAIL(), data, onSuccess, onFail));
}

void RequestsManager::DeleteReportAction(const ReportDeleteRequestData& data,
                                         const OnSuccess<ReportDeleteResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::REPORT_DELETE(), data, onSuccess, onFail));
}

// Mail appears in none of the parameters, so it cannot be deduced and the caller has to name it,
// as in DeleteMail<OutboxMailResponseData>.
template <class Mail>
void RequestsManager::DeleteMail(const IdentifyMailRequestData& data,
                                 const OnSuccess<SaveDeleteResponseData>& onSuccess, const OnFail& onFail) {
    // Saved mail is the fallback, not a checked case: a type that is neither inbox nor outbox mail
    // gets DELETE_SAVED_MAIL.
    const std::string url = std::is_same_v<Mail, InboxMailResponseData>    ? OnlineConstants::DELETE_MAIL()
                            : std::is_same_v<Mail, OutboxMailResponseData> ? OnlineConstants::DELETE_OUTBOX_MAIL()
                                                                           : OnlineConstants::DELETE_SAVED_MAIL();
    Send(Post(url, data, onSuccess, onFail));
}

template <class Mail>
void RequestsManager::GetMails(const IdentifyMailRequestData& data, const OnSuccess<MailList<Mail>>& onSuccess,
                               const OnFail& onFail) {
    // Only the outbox has its own address. Inbox and saved mail both use GET_MAILS, so the address
    // does not tell them apart.
    const bool isOutbox = std::is_same_v<Mail, OutboxMailResponseData>;
    Send(Post(isOutbox ? OnlineConstants::GET_OUTBOX_MAILS() : OnlineConstants::GET_MAILS(), data, onSuccess, onFail));
}

// Instantiates both templates for one mail type. The last line has no semicolon because the place
// of use supplies it.
#define INSTANTIATE_FOR_BOX(Mail)                                                                                   \
    template void RequestsManager::DeleteMail<Mail>(const IdentifyMailRequestData&,                                 \
                                                    const OnSuccess<SaveDeleteResponseData>&, const OnFail&);       \
    template void RequestsManager::GetMails<Mail>(const IdentifyMailRequestData&, const OnSuccess<MailList<Mail>>&, \
                                                  const OnFail&)

// A new box type needs a line here, or its use elsewhere fails to link, and also a look at the
// address choices above.
INSTANTIATE_FOR_BOX(InboxMailResponseData);
INSTANTIATE_FOR_BOX(OutboxMailResponseData);
INSTANTIATE_FOR_BOX(SavedMailResponseData);

}  // namespace tidecrown
