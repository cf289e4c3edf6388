#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace platform {

/// The phone's games service.
class GamesPlatform {
public:
    static GamesPlatform& Instance();
    virtual ~GamesPlatform() = default;

    /// Answers in a later frame with the account's id, which is empty when the player declines.
    virtual void SignIn(base::Action<const std::string&> onAnswer) = 0;
    [[nodiscard]] virtual bool IsSignedIn() const = 0;
    /// Sets how far the player is towards an achievement, in per cent; answers in a later frame.
    virtual void ReportProgress(const std::string& achievementId, double percent, base::Action<bool> onAnswer) = 0;
};

/// One report of progress towards an achievement.
struct AchievementReport {
    std::string id;
    double percent = 0;
};
JSON_FIELDS(AchievementReport, id, percent);

/// What the stand-in answers.
struct GamesPlatformAnswers {
    static constexpr std::string_view FILE_NAME = "games-platform";

    std::string accountId;  // the player is signed in while it is set
    /// The sign-in gives no answer for as long as this is set.
    bool dialogStaysOpen = false;
    /// Every report, in order; the stand-in adds to them.
    std::vector<AchievementReport> reports;
};
JSON_FIELDS(GamesPlatformAnswers, accountId, dialogStaysOpen, reports);

}  // namespace platform
