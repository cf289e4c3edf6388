/*
 * Sends the mailbox's deletes and, once one is confirmed, raises an event for each id so that
 * listeners can take the rows away one by one. Reports are deleted by a direct request and then
 * dropped from the mailing manager here; for mails the manager is given the whole job, and only
 * the events are raised here.
 */
#include "view/screens/mail/mail_panel_model.h"

#include "model/game/game_manager.h"
#include "model/network/requests_manager.h"

namespace tidecrown {

void MailPanelModel::DeleteReports(const std::vector<std::string>& reportIds) {
    // The ids are copied into the callback because the caller's vector may be gone when the reply
    // comes. Each report leaves the manager before its event, so a listener no longer finds it
    // there.
    Requests().DeleteReportAction({reportIds}, Guarded([this, ids = reportIds](const ReportDeleteResponseData&) {
                                      for (const std::string& id : ids) {
                                          Game().mail->RemoveReportData(id);
                                          if (onReportDeleted.HasListeners()) {
                                              onReportDeleted.Raise(id);
                                          }
                                      }
                                  }));
}

void MailPanelModel::DeleteMessages(const std::vector<int>& mailIds, MailTabs tab) {
    Game().mail->DeleteMessages(mailIds, Guarded([this, ids = mailIds] {
                                    for (const int id : ids) {
                                        if (onMailDeleted.HasListeners()) {
                                            onMailDeleted.Raise(id);
                                        }
                                    }
                                }),
                                tab);
}

}  // namespace tidecrown
