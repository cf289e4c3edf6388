/*
 * Shows the stock, income, producing buildings and production boosts of the one resource named in
 * the parameters. All calculations share one BuildingContext: FillProducingBuildings loads each
 * matching building into it, and FillProductionBoosts then reads whatever building it holds, so
 * the buildings must be filled first. Resource and troop events refresh the overall figures, a
 * finished building refreshes those and the table, and a change of the context refreshes the
 * boosts. Destroy undoes the subscriptions.
 */
#include "view/screens/city/overview/city_stats_details_panel_controller.h"

#include <typeindex>

#include "layouts/CityStatsDetailsPanel.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/modifiers/building_context.h"
#include "model/economy/modifiers/modifiers_manager.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/troops/troops.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/text/formatter.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_CityStatsDetailsPanel;

constexpr const char* PRODUCTION = "PRODUCTIONPERHOUR";
constexpr const char* UPKEEP_RESOURCE = "Resource3";

// Returns null for any other resource, in which case InitObjects keeps the image of the layout.
const SpriteConfig* BannerOf(std::string_view resource) {
    if (resource == "Resource1") {
        return Sprites::Marble_Production_Banner;
    }
    if (resource == "Resource2") {
        return Sprites::Iron_Production_Banner;
    }
    if (resource == UPKEEP_RESOURCE) {
        return Sprites::Wine_Production_Banner;
    }
    if (resource == "Resource4") {
        return Sprites::Silver_Production_Banner;
    }
    return nullptr;
}

std::string WithSeparators(double value) {
    return Formatter::FormatNumberWithSeparators(value);
}

// Formats a value as an added percentage with its sign.
std::string Boost(double value) {
    return Formatter::FormatModifier(value, ModifierOperation::OP_ADD_PERCENT,
                                     Formatter::ModifierFormatOption::ADD_POLARITY);
}

}  // namespace

void CityStatsDetailsPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    _modifiersFromReserach = Game().research->GetCompletedResearchesModifiers();
    // Login data without an active hero is legal: then heroes give nothing.
    const base::Ref<HeroPreset> preset = Game().heroes->activePreset;
    _modifiersFromHero = preset ? preset->GetAllModifiers() : ModifierValues{};
    _buildingContext = base::Make<BuildingContext>(false, false);
    _buildingContext->SetSpecificStatus(HeroContext::GLO, false);
    // Set before the texts and the three fills below, which all depend on it.
    _rssProduce = Parameters()->HasString(PARAM_RESOURCE) ? Parameters()->GetString(PARAM_RESOURCE) : "";
    _vgroup = Find(Layout::PATH_V_GROUP);

    Find(Layout::PATH_TITLE_TEXT)->SetText(fmt::format("{0} {1}", LM::_(_rssProduce), LM::_("Boost_Production")));
    _banner = Find(Layout::PATH_INGREDIENTS_IMAGE);
    if (const SpriteConfig* banner = BannerOf(_rssProduce)) {
        _banner->SetImage(banner);
    }
    Find(Layout::PATH_OVERALL_STATS_SPOILER)->SetText(LM::_(OVERALL_STATS_LOKALIZATION_KEY));
    Find(Layout::PATH_PRODUCTION_BOOSTS_SPOILER)->SetText(LM::_(PRODUCTION_BOOSTS_LOCALIZATION_KEY));
    Find(Layout::PATH_LEVEL)->SetText(LM::_(BUILDING_LOCALIZATION_KEY));
    Find(Layout::PATH_COLUMN2)->SetText(LM::_(PRODUCTIONPERHOUR_LOCALIZATION_KEY));
    Find(Layout::PATH_COLUMN3)->SetText(LM::_(LEVEL_LOCALIZATION_KEY));

    // The first fill is done by hand, before any subscription. The buildings come before the
    // boosts, because they set `_hasBuilding` and load the context.
    FillOverallStats();
    FillProducingBuildings();
    FillProductionBoosts();

    _buildingContext->contextModifiedEvent.Add(this, &CityStatsDetailsPanelController::FillProductionBoosts);
    Game().buildings->SubscribeToBuildingUpdates(this, &CityStatsDetailsPanelController::OnBuildingEvent);
    Game().resources->SubscribeToResourceUpdates(this, &CityStatsDetailsPanelController::FillOverallStats);
    Game().troops->onTroopEvent.Add(this, &CityStatsDetailsPanelController::FillOverallStats);
    Game().research->onResearchEvent.Add(this, &CityStatsDetailsPanelController::OnResearchEvent);
}

void CityStatsDetailsPanelController::Destroy() {
    BreadcrumbsController::Destroy();
    // The context is made in InitObjects, so it is null if that has not run. The handler is
    // removed while the context still exists.
    if (_buildingContext) {
        _buildingContext->contextModifiedEvent.Remove(this, &CityStatsDetailsPanelController::FillProductionBoosts);
        _buildingContext->Destroy();
    }
    if (Game().buildings) {  // a restart drops the managers first
        Game().buildings->UnsubscribeFromBuildingUpdates(this, &CityStatsDetailsPanelController::OnBuildingEvent);
    }
    if (Game().resources) {
        Game().resources->UnsubscribeFromResourceUpdates(this, &CityStatsDetailsPanelController::FillOverallStats);
    }
    if (Game().troops) {
        Game().troops->onTroopEvent.Remove(this, &CityStatsDetailsPanelController::FillOverallStats);
    }
    if (Game().research) {
        Game().research->onResearchEvent.Remove(this, &CityStatsDetailsPanelController::OnResearchEvent);
    }
}

void CityStatsDetailsPanelController::FillOverallStats() {
    // Also called by events, so it checks that there is still a component tree to search.
    if (!RootComponent()) {
        return;
    }
    const auto list = Find<ListComponent>(Layout::PATH_OVERALL_STATS_LIST);
    list->ClearRows();
    const auto add = [&list](const char* key, const std::string& value) {
        const ComponentRef row = list->AddRow();
        row->Find("Text")->SetText(LM::_(key));
        row->Find("StatValue")->SetText(value);
    };
    const ResourcesManager& resources = *Game().resources;
    add("BLD_TOWNHALL_YOU_OWN", WithSeparators(resources.GetCurrentStorageFor(_rssProduce)));
    add("BLD_TOWNHALL_CITY_CAPACITY", WithSeparators(resources.GetMaxStorehouseFor(_rssProduce)));
    add("STATS_OVERALL_HOURLY_INCOME", WithSeparators(resources.GetGlobalResPerHour(_rssProduce)));
    // Only this resource has an upkeep row. An upkeep of 120 reads "- 120", while 0 is shown
    // without the minus.
    if (_rssProduce == UPKEEP_RESOURCE) {
        const int upkeep = Troops::Upkeep();
        add("BLD_TOWNHALL_HOURLY_UPKEEP", fmt::format("{0}{1}", upkeep > 0 ? "- " : "", WithSeparators(upkeep)));
    }
    list->RebuildLayout();
}

void CityStatsDetailsPanelController::FillProducingBuildings() {
    if (!RootComponent()) {
        return;
    }
    Find(Layout::PATH_SPOILER_TEXT)
        ->SetText(fmt::format("{0} {1}", LM::_("BLD_TOWNHALL_BUILDING_GENERATING"), LM::_(_rssProduce)));
    const auto rows = Find<ListComponent>(Layout::PATH_BUILDING_GENERATING_TABLE_CELL);
    rows->ClearRows();
    // Buildings without design data or with another product are skipped. The context is pointed at
    // each remaining building in turn and stays on the last one, from which FillProductionBoosts
    // takes its base value and percentage.
    for (const auto& [slot, building] : Game().buildings->availableBuildings) {
        const base::Ref<BuildingData> data = Design().buildingData->GetBuildingData(building->building_code);
        if (!data || data->produces != _rssProduce) {
            continue;
        }
        // Has to come before GetFinalValue, which would otherwise answer for the building of the
        // previous round.
        _buildingContext->SetBuilding(
            data, Design().buildingData->GetBuildingLevel(building->building_code, building->level));
        _hasBuilding = true;
        const ComponentRef row = rows->AddRow();
        row->Find("Level")->SetText(LM::_(data->name));
        row->Find("Column2")->SetText(WithSeparators(_buildingContext->GetFinalValue(PRODUCTION)));
        row->Find("Column3")->SetText(std::to_string(building->level));
    }
    rows->RebuildLayout();
}

// Works out how much of the production percentage comes from `source` alone. The context's filter
// picks the ids that `source` knows, and the modifiers manager then turns just those into a
// percentage of `baseValue`.
double CityStatsDetailsPanelController::ShareOf(const ModifierValues& source, ModifierValues& found, double baseValue) {
    // The map is a member that outlives the call, so ids from the last run have to go first.
    found.clear();
    // The filter also collects: each id it accepts is noted in `found` with the value from
    // `source`, not one from the context.
    _buildingContext->ApplyCustomFilterLevel(
        [&source, &found](const std::string& id) {
            if (!source.contains(id)) {
                return false;
            }
            found[id] = source.at(id);
            return true;
        },
        PRODUCTION);
    ModifierIds ids;
    std::vector<double> values;
    // Both lists are filled in one pass, so that an id and its value share the same index.
    for (const auto& [id, value] : found) {
        ids.push_back(id);
        values.push_back(value);
    }
    return Game().modifiers->GetPercentage(typeid(BuildingsModifiersData), ids, baseValue, PRODUCTION, values);
}

void CityStatsDetailsPanelController::FillProductionBoosts() {
    if (!RootComponent()) {
        return;
    }
    double total = 0;
    double hero = 0;
    double research = 0;
    // Without a producing building the context holds nothing to ask about, so the boosts stay at
    // 0.
    if (_hasBuilding) {
        const double base = _buildingContext->GetBaseValue(PRODUCTION);
        total = _buildingContext->GetPercentage(PRODUCTION);
        research = ShareOf(_modifiersFromReserach, _researchModifiers, base);
        hero = ShareOf(_modifiersFromHero, _heroModifiers, base);
    }
    const auto cell = [this](const char* path, const char* key, double value) {
        Find(std::string(path) + "/Column1")->SetText(LM::_(key));
        Find(std::string(path) + "/Column2")->SetText(Boost(value));
    };
    cell(Layout::PATH_TOTAL_BOOSTS_CELL, TOTAL_BOOSTS_LOCALIZATION_KEY, total);
    cell(Layout::PATH_HERO_BOOSTS_CELL, HERO_BOOSTS_LOCALIZATION_KEY, hero);
    // Items are not calculated but take what is left, so the three parts add up to the total: 50
    // in all with 10 from heroes and 25 from research leaves 15.
    cell(Layout::PATH_ITEM_BOOSTS_CELL, ITEM_BOOSTS_LOCALIZATION_KEY, total - hero - research);
    cell(Layout::PATH_RESEARCH_BOOSTS_CELL, RESEARCH_BOOSTS_LOCALIZATION_KEY, research);
}

void CityStatsDetailsPanelController::OnBuildingEvent(const base::Ref<BuildingInfo>& building, BuildAction action,
                                                      BuildEvent event) {
    // Events that do not finish a construction or an upgrade change no figure here and are
    // ignored.
    if (!building || !BuildingsManager::ConstructorOrUpdateFinised(action, event)) {
        return;
    }
    const base::Ref<BuildingData> data = Design().buildingData->GetBuildingData(building->building_code);
    // Another resource's building cannot alter this table, so it causes no redraw.
    if (data && data->produces == _rssProduce) {
        FillOverallStats();
        FillProducingBuildings();
    }
}

void CityStatsDetailsPanelController::OnResearchEvent(const ResearchEventArgs& research, bool /*instant*/,
                                                      const std::string& /*timerId*/) {
    const base::Ref<ResearchData> data = Design().researchData->GetResearchData(research.research.research_code);
    // An unknown research or level gives null and leaves the map untouched.
    const base::Ref<ResearchLevel> level = data ? data->GetLevel(research.research.level) : nullptr;
    if (!level) {
        return;
    }
    for (const auto& [id, value] : level->modifiers) {
        // A known id takes the new value and not the sum: 5 followed by 8 leaves 8. ShareOf reads
        // this map for the research share.
        _modifiersFromReserach[id] = value;
    }
}

}  // namespace tidecrown
