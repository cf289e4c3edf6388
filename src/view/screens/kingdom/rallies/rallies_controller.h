/*
 * Declares the rallies panel and the model through which its requests are answered. The controller
 * sends a request, the model takes the answer and raises the matching event, and a private handler
 * of the controller stores the data or changes the rows. The open tab and the hero ids are shared
 * by these handlers, so the order in which answers arrive matters.
 */
#pragma once

#include <string>

#include "base/event.h"
#include "base/ordered_map.h"
#include "view/screens/alliance/base_rallies_controller.h"
#include "view/ui/components/base_component.h"

namespace tidecrown {

class ListComponent;
class RallyData;
class TabGroupComponent;
class TileData;
struct ReinforceCapacityResponse;

/// The rallies panel's answers, which the panel hears as the model's events.
class RalliesModel final : public base::Object {
public:
    using HeroIds = base::OrderedMap<int, std::string>;

    void OnReinforceGetCapacity(const ReinforceCapacityResponse& answer);
    void OnRallyStateChange(const base::Ref<RallyData>& rally, const HeroIds& heroes);
    void OnGetTileData(const base::Ref<TileData>& tile, const base::Ref<RallyData>& rally, int row, bool isAttack);
    void OnGetHeroId(const HeroIds& heroes);

    base::Event<const ReinforceCapacityResponse&> onReinforceGetCapacityEvent;
    base::Event<const base::Ref<RallyData>&, const HeroIds&> onRallyStateChangedEvent;
    base::Event<const base::Ref<TileData>&, const base::Ref<RallyData>&, int, bool> onGetTileDataEvent;
    base::Event<const HeroIds&> onGetHeroIdEvent;
};

/// The rallies that concern the player's alliance: on Attack those it leads, on Defence those led against its members.
class RalliesController final : public BaseRalliesController {
public:
    // The numbers count, not just the names: PARAM_SUBTAB_SELECTED carries them as an integer.
    // PlayerBasePopupController declares the same parameter and the same two values, so the two
    // enums have to stay in step.
    enum class RallyTabs { Attack = 0, Defence = 1, Count = 2 };
    static constexpr const char* PARAM_SUBTAB_SELECTED = "PARAM_SUBTAB_SELECTED";

    /// "FULL", or the troops against the room, as the row shows them.
    [[nodiscard]] static std::string ArmyText(const RallyData& rally);

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void OnTab(const base::Ref<ButtonComponent>& button);
    void FillList(bool isAttack);
    void AddRow(const base::Ref<RallyData>& rally, bool isAttack);
    void SetNames(const ComponentRef& row, bool isAttack, const std::string& owner, const std::string& target);
    // May remove the row, so the row must already be in the list.
    void UpdateRow(const ComponentRef& row, const base::Ref<RallyData>& rally);
    [[nodiscard]] ComponentRef RowOf(const std::string& rallyId) const;
    void RemoveRow(const ComponentRef& row);
    void SayIfEmpty();

    void OnHeroIds(const RalliesModel::HeroIds& heroes);
    void OnTileData(const base::Ref<TileData>& tile, const base::Ref<RallyData>& rally, int row, bool isAttack);
    void OnRallyStateChanged(const base::Ref<RallyData>& rally, const RalliesModel::HeroIds& heroes);
    void OnCapacity(const ReinforceCapacityResponse& answer);
    void OnRallyStatusUpdate(const base::Ref<RallyData>& rally);
    void AskCapacities();

    base::Ref<ListComponent> list;
    base::Ref<TabGroupComponent> tabs2Elements;
    // Set in OnTab before the list is cleared, because the empty text is chosen by it.
    RallyTabs currentTab = RallyTabs::Attack;
    base::Ref<RalliesModel> model;
    // Hero ids by tile, for both ends of a rally. OnHeroIds replaces them, OnRallyStateChanged
    // adds to them, and the end of an attack timer erases two.
    RalliesModel::HeroIds heroIds;
};

}  // namespace tidecrown
