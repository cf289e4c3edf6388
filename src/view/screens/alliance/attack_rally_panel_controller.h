#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/event.h"
#include "model/kingdom/rallies/army_group.h"
#include "view/ui/components/base_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ListComponent;
class RallyData;
class ReinforcePanelScrollHelper;
class ScrollviewComponent;
class TimerCalv;

/// One rally of the alliance: both sides, its countdown, the troops gathered against its capacity, a row
/// per army and an empty slot to join, or to reinforce the attacked port.
class AttackRallyPanelController final : public BreadcrumbsController {
public:
    static constexpr int EMPTY_SLOTS_COUNT = 1;
    static constexpr const char* PARAM_RALLY_ID = "RallyId";
    static constexpr const char* TROOPS_PER_USER = "TroopsPerUser";
    static constexpr const char* PARAM_ATTACKING_HERO_ID = "attackingHeroId";
    static constexpr const char* PARAM_DEFENDING_HERO_ID = "defendingHeroId";

    /// Nothing happens for a rally that the map does not know.
    static void Show(const std::string& rallyId);
    static void Show(const base::Ref<RallyData>& rally, const std::string& attackingHeroId,
                     const std::string& defendingHeroId);
    static void ShowPanel(const ParametersRef& parameters);

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void ConfigureHeader();
    void SetNames();
    void ConfigureArmy();
    void AddMember(const std::string& userId, const base::Ref<ArmyData>& army);
    void FillTable(ListComponent& table, const TroopTable& troops) const;
    void OnRallyStateChanged(const base::Ref<RallyData>& rally);
    void ConfigureEmptySlots();
    void ConfigureTask(const base::Ref<TimerCalv>& timer);
    void ResizeScroll();
    void Join();
    void OnArmiesChanged();

    ComponentRef _vg;
    base::Ref<ListComponent> _memberList;
    base::Ref<ListComponent> _slotsList;
    base::Ref<ListComponent> _totalTroopsList;
    bool _offensiveRally = false;
    base::Ref<RallyData> _rallyData;
    ArmyGroup::Armies _armyData;
    float _vgSize = 0;
    base::Ref<ReinforcePanelScrollHelper> _scrollHelper;
    base::ListenerId _armiesListener{};
};

}  // namespace tidecrown
