/*
 * Imitates cloud messaging with a file of answers and a short task that completes the
 * registration. Register stores the sender ids and starts the task; three frames later the id
 * becomes readable and onRegistered is raised.
 */
#include "platform/services/push_notifications.h"

#include "base/globals.h"
#include "base/task.h"
#include "platform/services/stand_in_file.h"

namespace platform {
namespace {

class StandInPushNotifications final : public PushNotifications {
public:
    void Initialize() override {}

    void Register(const std::vector<std::string>& senderIds) override {
        auto answers = ReadStandIn<PushAnswers>();
        answers.senderIds = senderIds;
        WriteStandIn(answers);
        _tasks.Start(Registering());
    }

    // The id in the file stays hidden until this run has registered, even if an earlier launch did
    // so.
    std::string RegistrationId() override { return _registered ? ReadStandIn<PushAnswers>().registrationId : ""; }
    std::string LaunchNotification() override { return ReadStandIn<PushAnswers>().launchNotification; }

    void ClearAllNotifications() override {
        auto answers = ReadStandIn<PushAnswers>();
        ++answers.clearings;
        WriteStandIn(answers);
    }

    void SetDisplayWhenRunning(bool display) override {
        auto answers = ReadStandIn<PushAnswers>();
        answers.display = display;
        WriteStandIn(answers);
    }

private:
    base::Task Registering() {
        constexpr int FRAMES = 3;
        for (int frame = 0; frame < FRAMES; ++frame) {
            co_await base::NextFrame();
        }
        // Set before the event, so that a handler which calls RegistrationId gets the id and not
        // an empty text.
        _registered = true;
        onRegistered.Raise(ReadStandIn<PushAnswers>().registrationId);
    }

    base::TaskHolder _tasks;
    bool _registered = false;
};

}  // namespace

PushNotifications& PushNotifications::Instance() {
    return base::Global<StandInPushNotifications>();
}

}  // namespace platform
