#pragma once

#include <string>
#include <string_view>

#include "base/json.h"

namespace platform {

/// The phone's games service.
class GamesPlatform {
public:
    static GamesPlatform& Instance();
    virtual ~GamesPlatform() = default;

    /// Answers in a later frame with the account's id, which is empty when the player declines.
    virtual void SignIn(base::Action<const std::string&> onAnswer) = 0;
};

/// What the stand-in answers.
struct GamesPlatformAnswers {
    static constexpr std::string_view FILE_NAME = "games-platform";

    std::string accountId;
    /// The sign-in gives no answer for as long as this is set.
    bool dialogStaysOpen = false;
};
JSON_FIELDS(GamesPlatformAnswers, accountId, dialogStaysOpen);

}  // namespace platform
