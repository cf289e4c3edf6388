/*
 * Turns an attribute into a label and a formatted figure through one constant table. A row holds a
 * plain function that reads the managers when it is called, so a text reflects the moment of
 * asking and isn't kept. Templates produce these functions for resources and troops. The troop
 * figures also rest on CalculateTotalTroopsOut, which adds up the user's troops in the field.
 */
#include "view/screens/city/buildings/building_global_attribute_helper.h"

#include <algorithm>

#include "base/log.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/troops/troops.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/tiles/encamp_data.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/text/formatter.h"
#include "model/text/lm.h"

namespace tidecrown {
namespace {

using enum BuildingGlobalAttribute;

/// Resources count from 1 here.
template <size_t resource, double (ResourcesManager::*figure)(std::string_view) const>
std::string ResourceFigure() {
    // Resource 1 reads index 0 of the types. A resource of 0 would wrap round to a huge index, as
    // the parameter is unsigned. The getter is a template argument, so each combination becomes a
    // function without parameters that fits Row::value.
    return Formatter::FormatResourceAmount(((*Game().resources).*figure)(RSS::RESOURCE_TYPES[resource - 1]));
}
template <size_t resource>
constexpr auto STOCK_MAX = &ResourceFigure<resource, &ResourcesManager::GetMaxStorehouseFor>;
template <size_t resource>
constexpr auto STOCK = &ResourceFigure<resource, &ResourcesManager::GetCurrentStorageFor>;
template <size_t resource>
constexpr auto INCOME = &ResourceFigure<resource, &ResourcesManager::GetGlobalResPerHour>;

// The counter is a template argument for the same reason: a lambda that captured it couldn't
// become a plain function pointer.
template <int (*count)()>
std::string TroopFigure() {
    return Formatter::FormatNumberWithSeparators(count());
}

int AllTroops() {
    // The injured count as well: 500 in barracks, 40 in hospital and 60 out make 600. Traps have a
    // row of their own.
    return Troops::UnitsInBarracks() + Troops::InHospital() + BuildingGlobalAttributeHelper::CalculateTotalTroopsOut();
}

/// A figure's label is the text whose key is the member's name.
struct Row {
    BuildingGlobalAttribute attribute;
    // May be null: such an attribute has a label but no value text.
    std::string (*value)();
};

constexpr Row ROWS[] = {
    {BANISH_BOOST_TIME_LEFT, [] { return Formatter::FormatTimeSpan(0.0); }},
    {RSS1_TOTAL_STOCK_MAX, STOCK_MAX<1>},
    {RSS1_TOTAL_STOCK_CURRENT, STOCK<1>},
    {RSS1_HOURLY_INCOME_CURRENT, INCOME<1>},
    {RSS2_TOTAL_STOCK_MAX, STOCK_MAX<2>},
    {RSS2_TOTAL_STOCK_CURRENT, STOCK<2>},
    {RSS2_HOURLY_INCOME_CURRENT, INCOME<2>},
    {RSS3_TOTAL_STOCK_MAX, STOCK_MAX<3>},
    {RSS3_TOTAL_STOCK_CURRENT, STOCK<3>},
    {RSS3_HOURLY_INCOME_CURRENT, INCOME<3>},
    {RSS4_TOTAL_STOCK_MAX, STOCK_MAX<4>},
    {RSS4_TOTAL_STOCK_CURRENT, STOCK<4>},
    {RSS4_HOURLY_INCOME_CURRENT, INCOME<4>},
    {TOTAL_TROOPS_MAX, TroopFigure<Troops::MaxInBarracks>},
    {TOTAL_TROOPS_CURRENT, TroopFigure<AllTroops>},
    {TOTAL_TROOPS_CITY, TroopFigure<Troops::UnitsInBarracks>},
    {TOTAL_TROOPS_OUT, TroopFigure<BuildingGlobalAttributeHelper::CalculateTotalTroopsOut>},
    {TOTAL_INJURED_MAX, TroopFigure<Troops::MaxInHospital>},
    {TOTAL_INJURED_CURRENT, TroopFigure<Troops::InHospital>},
    {CAPTURED_HEROES_CURRENT, [] { return std::to_string(Troops::CapturedHeroesAmount()); }},
    {MYTHICAL_TROOPS_CURRENT, TroopFigure<Troops::TrapsInBarracks>},
    {ACTIVE_WAR_RALLY, nullptr},
    {CURRENT_PROTECTED_RSS, [] { return Formatter::FormatResourceAmount(RSS::Protected()); }},
    {REINFORCEMENTS_CURRENT, nullptr},
};

// Null for an attribute that the table lacks, so callers test the result.
const Row* RowOf(BuildingGlobalAttribute attribute) {
    const Row* found = std::ranges::find(ROWS, attribute, &Row::attribute);
    return found == std::end(ROWS) ? nullptr : found;
}

int CountTroopsOf(const auto& fleets) {
    int count = 0;
    for (const auto& [key, fleet] : fleets) {
        // The entries are dereferenced unchecked, so the map must not hold a null fleet.
        count += fleet->GetTroopsNumber();
    }
    return count;
}

}  // namespace

std::string BuildingGlobalAttributeHelper::GetBuildingGlobalAttributeName(BuildingGlobalAttribute attribute) {
    if (const Row* row = RowOf(attribute)) {
        // The enum member's name doubles as the text key, so renaming a member also needs a text
        // under the new name. A row without a value function still gets its label here.
        return LM::_(base::EnumName(row->attribute));
    }
    base::Log::Warning("Could not find name of the building global attribute: {}", base::EnumName(attribute));
    return {};
}

std::string BuildingGlobalAttributeHelper::GetBuildingGlobalAttributeValueText(BuildingGlobalAttribute attribute) {
    // A missing row and a row without a function end alike, with a warning and an empty text.
    if (const Row* row = RowOf(attribute); row && row->value) {
        return row->value();
    }
    base::Log::Warning("Cold not find value for the building global attribute: {}", base::EnumName(attribute));
    return {};
}

int BuildingGlobalAttributeHelper::CalculateTotalTroopsOut() {
    const base::Ref<UserData>& user = Game().user->userData;
    // Until the user's data is there, the count is 0, and the figures built on it still work.
    if (!user) {
        return 0;
    }
    int count = CountTroopsOf(user->marches) + CountTroopsOf(user->encampments) + CountTroopsOf(user->gatherings);
    // Rallies are held by the kingdom and not by the user, so each is asked only for the part that
    // this user contributed.
    for (const auto& [id, rally] : Game().kingdom->RallyController->Rallies()) {
        count += rally->GetUserContribusionArmy(user->UserId);
    }
    return count;
}

}  // namespace tidecrown
