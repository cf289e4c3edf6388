/*
 * Answers permission requests at once from a file that is read anew each time, so an edit to it
 * counts from the next request.
 */
#include "platform/services/permissions.h"

#include "base/globals.h"
#include "platform/services/stand_in_file.h"

namespace platform {
namespace {

class StandInPermissions final : public Permissions {
public:
    Permission Request(std::string_view /*permission*/) override { return ReadStandIn<PermissionAnswers>().answer; }

    void OpenSettings() override {
        // Reads before writing so that the stored answer survives the change to settingsOpened.
        auto answers = ReadStandIn<PermissionAnswers>();
        answers.settingsOpened = true;
        WriteStandIn(answers);
    }

    base::Task RunEmptyActivity() override { co_await base::NextFrame(); }
};

}  // namespace

Permissions& Permissions::Instance() {
    return base::Global<StandInPermissions>();
}

}  // namespace platform
