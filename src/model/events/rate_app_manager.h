#pragma once

#include <string>

#include "base/enum_names.h"
#include "base/event.h"
#include "base/log.h"
#include "base/ordered_map.h"
#include "model/game/base_manager.h"
#include "model/game/controller_settings.h"
#include "model/game/game_flow_state.h"

namespace tidecrown {

struct BuildingInfo;
struct TimedGiftEndpointData;
struct TimedQuestsCollectResponseData;
enum class BuildAction;
enum class BuildEvent;
enum class FlameState;

/// What the player answered to the prompt to rate the game.
NAMED_ENUM(RateAppAction, Skip, Submit, Unknown);

/// Asks the player to rate the game: once when the town hall reaches level 3, and once a week or
/// more after the first login when a reward of time comes in. The state follows the player to
/// every device.
class RateAppManager final : public BaseManager {
public:
    static constexpr const char* RATE_APP_PREFS = "rateAppPref";
    static constexpr const char* FIRST_LOGIN_DATE = "firstLoginDate";
    static constexpr const char* COUNT_REMINDER = "countReminder";
    static constexpr const char* LAST_CRASH_DATE = "crashDate";
    static constexpr const char* HAS_OCCUR_FROM_HQ = "hasOccurFromHQ";
    static constexpr const char* HAS_RATE = "hasRate";
    static constexpr int MIN_HQ_FIRST_DISPLAY = 3;
    static constexpr double MIN_DAYS_FOR_FIRST_REMIND = 7;
    static constexpr double MIN_HOURS_BETWEEN_CRASH_AND_RATE = 24.0;

    void Init();
    void Reset() override;

    [[nodiscard]] bool CanHQRate() const;
    [[nodiscard]] bool CanRemind() const;
    [[nodiscard]] double GetDaysFromFirstLogin() const;
    [[nodiscard]] double TimeAfterCrash() const;
    void RateApp();

    base::Event<> OnRateAppEvent;
    /// The player's answer to the prompt.
    base::Event<RateAppAction> OnRateAppAnswered;

private:
    void Save();
    void OnCrash(const std::string& condition, const std::string& stackTrace, base::LogType type);
    void OnHQUpdate(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event);
    void PlaceWhereRateApp();
    void OnPanelClose(const ControllerType& type, const std::string& screen, const ParametersRef& parameters);
    void OnGameStateChange(GameFlowState state);
    void StopWaiting();
    void OnHqReminder();
    void OnRateReminder();
    void OnEternalFlameCollected(FlameState state, int streak);
    void OnCargoCollected(const TimedQuestsCollectResponseData& cargo);
    void OnVortexCollected(const TimedGiftEndpointData& gift);

    base::OrderedMap<std::string, std::string> _dictionaryPref;
};

/// The prompt itself and its two buttons.
class RateAppHelper {
public:
    static void ShowRateAppPopup();
    static void OnRatePopUpButton();
    static void OnSkipButton();
};

}  // namespace tidecrown
