/*
 * Takes a player's name and id, uses neither, and only calls NotBuiltYet.
 */
#include "screens/alliance/alliance_mail.h"

#include "base/log.h"

namespace tidecrown {

void OpenMailTo(const std::string& /*userName*/, const std::string& /*userId*/) {
    NotBuiltYet("WriteMessageController::MailTemplate");
}

}  // namespace tidecrown
