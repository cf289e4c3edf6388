/*
 * Turns an event definition into enum values, checks a player against its target limits and finds
 * the start of its current or next run. Init has to succeed before the two enum fields can be
 * relied on. The run calculation reads the server clock, so its answer moves on as runs end.
 */
#include "model/network/messages/game_event_messages.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "model/network/server_clock.h"

namespace tidecrown {
namespace {

bool IsWithin(std::int64_t value, std::int64_t min, std::int64_t max) {
    // A bound of 0 or less is open: 5 to 0 accepts 5 and above.
    return (min <= 0 || value >= min) && (max <= 0 || value <= max);
}

}  // namespace

bool GameEventResponseData::Init() {
    category = base::ReplaceAll(category, " ", "");
    const auto parsedCategory = base::ParseEnum<tidecrown::GameEventCategory>(category);
    // Without a target difficulty the present field value stands, Normal by default.
    const auto parsedDifficulty = target && !target->Difficulty.empty()
                                      ? base::ParseEnum<tidecrown::GameEventDifficulty>(target->Difficulty)
                                      : GameEventDifficulty;
    if (!parsedCategory || !parsedDifficulty) {
        base::Log::Warning("[GameEvent] Skipped the event {}: its category or difficulty is unknown", _id);
        return false;
    }
    GameEventCategory = *parsedCategory;
    GameEventDifficulty = *parsedDifficulty;
    return true;
}

bool GameEventResponseData::IsValid(int playerLevel, std::int64_t playerPower) const {
    return !target || (IsWithin(playerLevel, target->MinLevel, target->MaxLevel) &&
                       IsWithin(playerPower, target->MinPower, target->MaxPower));
}

std::int64_t GameEventResponseData::GetActualStartTime(std::int64_t startTime, const GameEventResponseData& event) {
    const double sinceFirstEnd = ServerClock::Time() - (static_cast<double>(startTime) + event.event_duration);
    if (sinceFirstEnd < 0 || event.period <= 0) {
        return startTime;
    }
    // Counts the runs already over. Start 1000, duration 100, period 500, clock 1700: floor(600 /
    // 500) + 1 = 2, giving 2000. At exactly 1100 the first run counts as ended.
    const double endedRuns = std::floor(sinceFirstEnd / event.period) + 1;
    return base::ToInt64(static_cast<double>(startTime) + endedRuns * event.period);
}

TextParameters GameEventResponseData::GetEmptyLocalizationParameters() {
    return {{"{Amount}", ""}, {"{Type}", ""}, {"{Value}", ""}};
}

}  // namespace tidecrown
