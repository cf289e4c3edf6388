#include "screens/alliance/alliance_mail.h"

#include "base/log.h"

namespace tidecrown {

void OpenMailTo(const std::string& /*userName*/, const std::string& /*userId*/) {
    NotBuiltYet("WriteMessageController::MailTemplate");
}

void OpenMailToAlliance(const std::string& /*allianceName*/, const std::string& /*allianceId*/) {
    NotBuiltYet("WriteMessageController::MailTemplate");
}

}  // namespace tidecrown
