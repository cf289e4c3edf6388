/*
 * Builds a mail template for one player or for a whole alliance and hands it to the composer. How
 * the composer opens depends on whether a panel is current at the time.
 */
#include "view/screens/alliance/alliance_mail.h"

#include "model/game/controller_parameters.h"
#include "model/text/lm.h"
#include "view/screens/mail/write_message_controller.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

// With no current panel there is no controller to call CallNextPanel on, so the composer's own
// Show takes the template instead.
void Open(const base::Ref<WriteMessageController::MailTemplate>& mail) {
    if (const base::Ref<BaseController> panel = UI().CurrentController()) {
        panel->CallNextPanel(PaxUINames::WRITE_MESSAGE,
                             ControllerParameters::Empty()->AddParameter(WriteMessageController::TEMPLATE, mail));
    } else {
        WriteMessageController::Show(mail);
    }
}

}  // namespace

void OpenMailTo(const std::string& userName, const std::string& userId) {
    Open(base::Make<WriteMessageController::MailTemplate>("", "", userName, userId, false, false));
}

void OpenMailToAlliance(const std::string& allianceName, const std::string& allianceId) {
    // The name shown as addressee is a localised text in which {AllianceName} is replaced, while
    // the id is the alliance's; the last flag is true here and false for a single player.
    Open(base::Make<WriteMessageController::MailTemplate>(
        "", "", LM::_("ALLIANCE_SEND_ALL_MEMBERS", {{"{AllianceName}", allianceName}}), allianceId, false, true));
}

}  // namespace tidecrown
