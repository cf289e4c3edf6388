/*
 * Checks game events from the server and turns their challenges into the parameters of localized
 * texts. Init parses the category and difficulty, and its result says whether the event can be
 * used; IsValid then compares a player with the target's limits. GetActualStartTime moves the
 * start of a repeating event on to the run that matters now. The localization methods walk the
 * challenge columns, look names up in the design data and keep the first text found for a
 * placeholder.
 */
#include "network/messages/game_event_messages.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/game_manager.h"
#include "core/text/formatter.h"
#include "core/text/lm.h"
#include "designdata/design_data_manager.h"
#include "designdata/tables/buildings_data.h"
#include "designdata/tables/researches_data.h"
#include "designdata/tables/units_data.h"
#include "economy/timers/timers_manager.h"
#include "events/game_event_manager.h"

namespace tidecrown {
namespace {

using Event = GameEventResponseData;

// The first text for a column stays and later ones are dropped, so the order of the calls decides
// which challenge is named.
void AddIfNew(TextParameters& parameters, std::string_view column, const std::string& text) {
    // Doubled braces are literal ones in fmt: the column "Tier" gives "{Tier}".
    const std::string placeholder = fmt::format("{{{}}}", column);
    if (std::ranges::count(parameters, placeholder, &TextParameter::name) == 0) {
        parameters.emplace_back(placeholder, text);
    }
}

/// A unit also names the challenge's tier and type.
std::string DescribeUnit(TextParameters& parameters, const std::string& code) {
    const base::Ref<UnitData> unit = Design().unitsData->units.ValueOr(code);
    if (unit) {
        AddIfNew(parameters, "Tier", Formatter::FormatNumber(std::int64_t{unit->tier}));
    }
    // An unknown unit adds no tier, and its raw code serves as both name and type.
    const std::string name = unit ? unit->GetLocalizedName() : code;
    AddIfNew(parameters, Event::KEY_TYPE, name);
    return name;
}

/// Whatever the design data does not know keeps its raw text.
std::string DescribeValue(std::string_view column, const std::string& value) {
    if (column == Event::PARAMETER_BUILDING_NAME) {
        const base::Ref<BuildingData> building = Design().buildingData->buildings.ValueOr(value);
        return building ? LM::_(building->name) : value;
    }
    if (column == Event::PARAMETER_RESEARCH_NAME) {
        const base::Ref<ResearchData> research = Design().researchData->GetResearchData(value);
        return research ? LM::_(research->name) : value;
    }
    const std::optional<int> number = base::ParseInt(value);
    return number ? Formatter::FormatNumber(std::int64_t{*number}) : value;
}

// A limit of zero or less is open: min 5 with max 0 accepts everything from 5 up.
bool IsWithin(std::int64_t value, std::int64_t min, std::int64_t max) {
    return (min <= 0 || value >= min) && (max <= 0 || value <= max);
}

}  // namespace

bool GameEventResponseData::Init() {
    // Enum names hold no spaces, so a category sent as two words can match once they are joined.
    category = base::ReplaceAll(category, " ", "");
    const auto parsedCategory = base::ParseEnum<tidecrown::GameEventCategory>(category);
    // Without a target or a difficulty text, the member keeps the value it already has, and the
    // event isn't rejected for it.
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
    const double sinceFirstEnd = TimersManager::ServerTime() - (static_cast<double>(startTime) + event.event_duration);
    // A run that hasn't ended keeps its start. An event without a period has no next run, and a
    // zero must not reach the division below.
    if (sinceFirstEnd < 0 || event.period <= 0) {
        return startTime;
    }
    // With start 1000, duration 100 and period 300, the time 1500 is 400 past the first end:
    // floor(400 / 300) + 1 = 2 runs are over, so the result is 1600. At 1350 it is 1300, the run
    // still going on.
    const double endedRuns = std::floor(sinceFirstEnd / event.period) + 1;
    return base::ToInt64(static_cast<double>(startTime) + endedRuns * event.period);
}

TextParameters GameEventResponseData::GetLocalizationParameters() const {
    TextParameters parameters;
    for (const auto& [id, columns] : challenge) {
        for (const auto& [column, value] : columns) {
            if (column == PARAMETER_UNIT_NAME) {
                AddIfNew(parameters, column, DescribeUnit(parameters, value));
            } else if (column != KEY_TYPE || !columns.contains(PARAMETER_UNIT_NAME)) {
                AddIfNew(parameters, column, DescribeValue(column, value));
            }
        }
    }
    return parameters;
}

// An empty id, an unknown launch and a launch whose event is unknown all end in the blank
// parameters.
TextParameters GameEventResponseData::GetLocalizationParameters(const std::string& eventLaunchId) {
    if (!eventLaunchId.empty()) {
        const GameEventManager& events = *Game().gameEventManager;
        if (const auto launch = events.GetGameEventLaunchResponseDataById(eventLaunchId)) {
            if (const auto event = events.GetGameEventResponseDataById(launch->event_id)) {
                return event->GetLocalizationParameters();
            }
        }
    }
    return GetEmptyLocalizationParameters();
}

TextParameters GameEventResponseData::GetEmptyLocalizationParameters() {
    return {{"{Amount}", ""}, {"{Type}", ""}, {"{Value}", ""}};
}

}  // namespace tidecrown
