#include "platform/services/games_platform.h"

#include "base/globals.h"
#include "base/task.h"
#include "platform/services/stand_in_file.h"

namespace platform {
namespace {

class StandInGamesPlatform final : public GamesPlatform {
public:
    void SignIn(base::Action<const std::string&> onAnswer) override { _tasks.Start(ShowDialog(std::move(onAnswer))); }

private:
    static base::Task ShowDialog(base::Action<const std::string&> onAnswer) {
        co_await base::NextFrame();
        co_await base::Until([] { return !ReadStandIn<GamesPlatformAnswers>().dialogStaysOpen; });
        base::CallIfSet(onAnswer, ReadStandIn<GamesPlatformAnswers>().accountId);
    }

    base::TaskHolder _tasks;
};

}  // namespace

GamesPlatform& GamesPlatform::Instance() {
    return base::Global<StandInGamesPlatform>();
}

}  // namespace platform
