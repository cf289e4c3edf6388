/*
 * Turns the server's event records into what the screens show: challenge texts, time left,
 * progress and order in the list. Each challenge arrives as columns of plain text; its constructor
 * translates them once into display values, which later fill the placeholders of localized texts.
 * The running event derives its phase from the server's clock on every call and stores none, so
 * two calls can give different answers.
 */
#include "model/events/game_event_instance_data.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/icons_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/timers/timers_manager.h"
#include "model/text/formatter.h"
#include "model/text/lm.h"

namespace tidecrown {
namespace {

constexpr float ONE_THIRD = 0.33333334f;

/// How far the points have come between two thresholds. A stretch of no length is full once reached.
float Fraction(int points, int from, int to) {
    // Two equal thresholds would divide by zero. For 100 to 100, 99 points give 0 and 100 points
    // give 1.
    if (to - from <= 0) {
        return points >= to ? 1.f : 0.f;
    }
    return std::clamp(static_cast<float>(points - from) / static_cast<float>(to - from), 0.f, 1.f);
}

// Drops the part of a second, so the time left is a whole number: at 100.7, an end at 160 is 60
// seconds away.
std::int64_t WholeSecondsNow() {
    return static_cast<std::int64_t>(std::trunc(TimersManager::ServerTimeApproximate()));
}

/// Whatever the design data does not know keeps its raw text.
std::string DisplayValue(std::string_view column, const std::string& text) {
    if (column == GameEventChallengeData::PARAMETER_BUILDING_NAME) {
        const base::Ref<BuildingData> building = Design().buildingData->buildings.ValueOr(text);
        return building ? LM::_(building->name) : text;
    }
    if (column == GameEventChallengeData::PARAMETER_RESEARCH_NAME) {
        const base::Ref<ResearchData> research = Design().researchData->GetResearchData(text);
        return research ? LM::_(research->name) : text;
    }
    const std::optional<int> number = base::ParseInt(text);
    return number ? Formatter::FormatNumber(std::int64_t{*number}) : text;
}

}  // namespace

GameEventChallengeData::GameEventChallengeData(const GameEventResponseData::Challenge& columns) {
    // A missing column and one that is not a number both give 0.
    const auto integer = [&](std::string_view key) {
        const std::string* text = columns.Find(key);
        return text ? base::ParseInt(*text).value_or(0) : 0;
    };
    Amount = integer(KEY_AMOUNT);
    Points = integer(KEY_POINTS);
    Description = columns.ValueOr(LIRRA_KEY);
    if (const std::string* icon = columns.Find(ICON_KEY)) {
        if (const base::Ref<IconData> data = GetIconData(*icon)) {
            Image = data->GetIconConfig();
        }
    }
    // Found out before the loop, because the type column may come before the unit column.
    const bool namesUnit = columns.contains(PARAMETER_UNIT_NAME);
    for (const auto& [column, text] : columns) {
        // When a unit is named, its name is what the type placeholder shows, so the raw type is
        // left out here and set in the unit branch.
        if (column == KEY_TYPE && namesUnit) {
            continue;
        }
        std::string shown;
        if (column == PARAMETER_UNIT_NAME) {
            const base::Ref<UnitData> unit = Design().unitsData->units.ValueOr(text);
            shown = unit ? unit->GetLocalizedName() : text;
            if (unit) {
                Properties.TryAdd("Tier", Formatter::FormatNumber(std::int64_t{unit->tier}));
            }
            // Needs its own copy of the name, for the last line of the loop moves `shown` away
            // under the unit's own column.
            Properties.TryAdd(std::string(KEY_TYPE), shown);
        } else {
            shown = DisplayValue(column, text);
        }
        Properties.TryAdd(column, std::move(shown));
    }
}

// Adds to the caller's list, and a placeholder that is already there keeps its value. With two
// challenges that both have a column "x", "{x}" shows the value of the first.
TextParameters& GameEventChallengeData::GetLocalizationParameters(TextParameters& parameters) const {
    for (const auto& [column, shown] : Properties) {
        const std::string placeholder = "{" + column + "}";
        if (std::ranges::count(parameters, placeholder, &TextParameter::name) == 0) {
            parameters.emplace_back(placeholder, shown);
        }
    }
    return parameters;
}

TextParameters GameEventChallengeData::GetLocalizationParameters() const {
    TextParameters parameters;
    return GetLocalizationParameters(parameters);
}

// Builds each challenge only for its texts; they share one list, so the order of the challenges
// decides which value a common placeholder gets.
TextParameters ChallengeTextParameters(const GameEventResponseData& event) {
    TextParameters parameters;
    for (const auto& [id, columns] : event.challenge) {
        GameEventChallengeData(columns).GetLocalizationParameters(parameters);
    }
    return parameters;
}

bool GameEventRunningInstanceData::HasEventStarted() const {
    return static_cast<double>(StartTime) <= TimersManager::ServerTimeApproximate();
}

bool GameEventRunningInstanceData::HasEventPassed() const {
    return static_cast<double>(EndTime) <= TimersManager::ServerTimeApproximate();
}

bool GameEventRunningInstanceData::IsAnnouncementActive() const {
    const double now = TimersManager::ServerTimeApproximate();
    // The start itself no longer belongs to the announcement, so this and `HasEventStarted` are
    // never both true for the same moment.
    return static_cast<double>(AnnouncementTime) <= now && now < static_cast<double>(StartTime);
}

float GameEventRunningInstanceData::GetSecondsLeft() const {
    if (HasEventPassed()) {
        return 0;
    }
    // During the announcement the countdown runs to the start, otherwise to the end. With a start
    // at 200 and an end at 500, an announced event at 150 has 50 seconds left and a running one at
    // 300 has 200.
    const std::int64_t until = IsAnnouncementActive() ? StartTime : EndTime;
    return static_cast<float>(until - WholeSecondsNow());
}

float GameEventRunningInstanceData::GetProgressValue() const {
    if (!HasEventStarted()) {
        return 0;
    }
    // A third for each stretch between two thresholds, however many milestones there are.
    const int points = PointsReceived;
    // With thresholds of 100, 300 and 600, 200 points fill the first stretch, half of the second
    // and none of the third: 1.5 thirds, or 0.5.
    const float value = (Fraction(points, 0, RequiredMilestonePoints1) +
                         Fraction(points, RequiredMilestonePoints1, RequiredMilestonePoints2) +
                         Fraction(points, RequiredMilestonePoints2, RequiredMilestonePoints3)) *
                        ONE_THIRD;
    return std::clamp(value, 0.f, 1.f);
}

int GameEventRunningInstanceData::GetMillestonesNumber() const {
    // A milestone counts when it has a reward, whatever its threshold is.
    return static_cast<int>(!Milestone1Reward.empty()) + static_cast<int>(!Milestone2Reward.empty()) +
           static_cast<int>(!Milestone3Reward.empty());
}

int GameEventRunningInstanceData::GetMaxRequiredPoints() const {
    // Takes the largest of the three, so it does not rely on the last threshold being the highest.
    return std::max({RequiredMilestonePoints1, RequiredMilestonePoints2, RequiredMilestonePoints3});
}

TextParameters GameEventRunningInstanceData::GetLocalizationParameters() const {
    TextParameters parameters;
    for (const auto& challenge : ChallengeDataList) {
        challenge->GetLocalizationParameters(parameters);
    }
    return parameters;
}

void GameEventRunningInstanceData::AddChallenge(const GameEventResponseData::Challenge& columns) {
    ChallengeDataList.push_back(base::Make<GameEventChallengeData>(columns));
}

bool GameEventRunningInstanceData::CompareFunction(const base::Ref<GameEventRunningInstanceData>& a,
                                                   const base::Ref<GameEventRunningInstanceData>& b) {
    const bool aStarted = a->HasEventStarted();
    const bool bStarted = b->HasEventStarted();
    if (aStarted != bStarted) {
        // Events that have not started come before those that have; within each group the one with
        // the least time left comes first.
        return !aStarted;
    }
    return a->GetSecondsLeft() < b->GetSecondsLeft();
}

base::Ref<GameEventLeaderboardRewardData> GameEventHistoryInstanceData::GetLeaderbordRewardData(int rank) const {
    // The first bracket that contains the rank wins, and a rank outside all of them gives null,
    // which the caller has to expect.
    const auto found =
        std::ranges::find_if(LeaderboardRewardDataList, [rank](const auto& b) { return b->Contains(rank); });
    return found == LeaderboardRewardDataList.end() ? nullptr : *found;
}

std::string GameEventHelper::GetCategoryText(GameEventCategory category) {
    return LM::_(GetCategoryKey(category));
}

std::string GameEventHelper::GetCategoryKey(GameEventCategory category) {
    switch (category) {
        case GameEventCategory::Alliance:
            return "GAME_EVENT_CATEGORY_ALLIANCE";
        case GameEventCategory::Kingdom:
            return "GAME_EVENT_CATEGORY_KINGDOM";
        case GameEventCategory::Solo:
            return "GAME_EVENT_CATEGORY_SOLO_PLAYER";
    }
    // Reached only by a value that is none of the three categories, which gives an empty key.
    return {};
}

}  // namespace tidecrown
