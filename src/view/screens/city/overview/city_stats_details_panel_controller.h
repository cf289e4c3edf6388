#pragma once

#include "model/city/building_info.h"
#include "model/economy/modifiers/modifier_values.h"
#include "view/ui/components/pax_event.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class BuildingContext;
struct ResearchEventArgs;

/// One resource of the city: stock, capacity and hourly income, the buildings that produce it, and the share of its
/// production boosts that heroes, research and items give.
class CityStatsDetailsPanelController final : public BreadcrumbsController {
public:
    static constexpr const char* OVERALL_STATS_LOKALIZATION_KEY = "BLD_TOWNHALL_OVERALL_STATS";
    static constexpr const char* PRODUCTION_BOOSTS_LOCALIZATION_KEY = "BLD_TOWNHALL_PRODUCTION_BOOSTS";
    static constexpr const char* TOTAL_BOOSTS_LOCALIZATION_KEY = "BLD_TOWNHALL_TOTAL_BOOSTS";
    static constexpr const char* HERO_BOOSTS_LOCALIZATION_KEY = "BLD_TOWNHALL_HERO_BOOSTS";
    static constexpr const char* ITEM_BOOSTS_LOCALIZATION_KEY = "BLD_TOWNHALL_ITEM_BOOSTS";
    static constexpr const char* RESEARCH_BOOSTS_LOCALIZATION_KEY = "BLD_TOWNHALL_RESEARCH_BOOSTS";
    static constexpr const char* BUILDING_LOCALIZATION_KEY = "PRG_BUILDING";
    static constexpr const char* PRODUCTIONPERHOUR_LOCALIZATION_KEY = "PRODUCTIONPERHOUR";
    static constexpr const char* LEVEL_LOCALIZATION_KEY = "Level";
    static constexpr const char* PARAM_RESOURCE = "Resource";

    void InitObjects() override;
    void Destroy() override;

private:
    void FillOverallStats();
    void FillProducingBuildings();
    void FillProductionBoosts();
    /// The share of the boosts that those modifiers give, in per cent.
    [[nodiscard]] double ShareOf(const ModifierValues& source, ModifierValues& found, double baseValue);
    void OnBuildingEvent(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event);
    void OnResearchEvent(const ResearchEventArgs& research, bool instant, const std::string& timerId);

    std::string _rssProduce;
    ComponentRef _vgroup;
    base::Ref<BuildingContext> _buildingContext;
    bool _hasBuilding = false;
    ModifierValues _modifiersFromReserach;
    ModifierValues _researchModifiers;
    ModifierValues _modifiersFromHero;
    ModifierValues _heroModifiers;
    ComponentRef _banner;
};

}  // namespace tidecrown
