/*
 * Plays a games service whose sign-in state and progress reports live in one answers file. Each
 * request starts a coroutine in a shared task holder and calls back from a later frame, while
 * IsSignedIn reads the file directly.
 */
#include "platform/services/games_platform.h"

#include "base/globals.h"
#include "base/task.h"
#include "platform/services/stand_in_file.h"

namespace platform {
namespace {

class StandInGamesPlatform final : public GamesPlatform {
public:
    void SignIn(base::Action<const std::string&> onAnswer) override { _tasks.Start(ShowDialog(std::move(onAnswer))); }
    [[nodiscard]] bool IsSignedIn() const override { return !ReadStandIn<GamesPlatformAnswers>().accountId.empty(); }
    void ReportProgress(const std::string& achievementId, double percent, base::Action<bool> onAnswer) override {
        GamesPlatformAnswers answers = ReadStandIn<GamesPlatformAnswers>();
        // Repeated reports for one achievement each add an entry; none replaces an earlier one.
        answers.reports.push_back({achievementId, percent});
        WriteStandIn(answers);
        _tasks.Start(Answer(std::move(onAnswer)));
    }

private:
    static base::Task ShowDialog(base::Action<const std::string&> onAnswer) {
        co_await base::NextFrame();
        // The file is read again at each check, so clearing the flag there lets a waiting sign-in
        // finish.
        co_await base::Until([] { return !ReadStandIn<GamesPlatformAnswers>().dialogStaysOpen; });
        base::CallIfSet(onAnswer, ReadStandIn<GamesPlatformAnswers>().accountId);
    }

    static base::Task Answer(base::Action<bool> onAnswer) {
        co_await base::NextFrame();
        base::CallIfSet(onAnswer, true);
    }

    base::TaskHolder _tasks;
};

}  // namespace

GamesPlatform& GamesPlatform::Instance() {
    return base::Global<StandInGamesPlatform>();
}

}  // namespace platform
