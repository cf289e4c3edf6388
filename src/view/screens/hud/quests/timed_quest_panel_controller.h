#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "model/designdata/types/quest_types.h"
#include "model/network/messages/timer_types.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class CargoQuestInstanceItem;
class CountdownComponent;
class ListComponent;
class TaskComponent;
class TimedQuestModel;
class TimerCalv;
struct OffloadExtraData;
struct TimedQuestsCollectResponseData;

/// The cargo ship's deliveries of one kind: each offer with its crate, duration and rewards, the one being
/// offloaded in the task bar, those to collect, and when the next offer arrives.
class TimedQuestPanelBaseController : public BreadcrumbsController {
public:
    static constexpr const char* RESEARCH_NAME = "{HoursMinutesSeconds}";
    static constexpr const char* LIST_ROW = "listRow";
    static constexpr const char* ROW_COLLAPSED = "rowCollapsed";
    static constexpr const char* PARAMETER_ChestIcon = "ChestPosition";

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

protected:
    using CargoQuests = base::OrderedMap<std::string, base::Ref<CargoQuestInstanceItem>>;

    virtual void ProcessQuests() {}
    virtual void SetupCurrentQuests();
    virtual ComponentRef SetRewardComponent(const ComponentRef& rewards, const CargoQuestInstanceItem& /*quest*/) {
        return rewards;
    }
    virtual void OnCargoChanceButton(const ButtonRef& button) = 0;

    /// Follows the first running offload of `type`.
    void BindTask(TimerType type);
    /// The list of the panel's kind, which the variant points at the cargo manager's.
    [[nodiscard]] virtual const CargoQuests& Quests() const = 0;

    /// The player's own timer of the next offer, the last when there are several.
    [[nodiscard]] static base::Ref<TimerCalv> GetResetTimer();
    [[nodiscard]] static double GetResetTime();
    [[nodiscard]] static bool UpgradeFilter(const base::Ref<TimerCalv>& timer);

    base::Ref<TaskComponent> _task;
    ComponentRef _infoText;
    ButtonRef _buttonInfo;
    ButtonRef _buttonChance;
    base::Ref<ListComponent> _timedQuestList;
    ComponentRef _noCargoText;
    base::Ref<CountdownComponent> _refreshTimer;
    base::Ref<CountdownComponent> _noCargoTimer;
    base::Ref<TimedQuestModel> _timedQuestModel;
    const CargoQuests* _cargoQuests = nullptr;
    const CargoQuests* _allianceCargoQuests = nullptr;
    std::vector<ComponentRef> _questCells;

private:
    void OnInfoButton();
    void OnChanceButton(const ButtonRef& button) { OnCargoChanceButton(button); }
    void OnQuestsRefreshed(const ButtonRef& button);
    void OnCargoCollected(const TimedQuestsCollectResponseData& answer);
    void OnOffloadTimerEnded(const OffloadExtraData& extra);
    void OnChanceTimerRefreshed();
    void FillRow(const base::Ref<CargoQuestInstanceItem>& quest);
    void FillRewardsList(BaseComponent& row, const CargoQuestInstanceItem& quest) const;
    void ToggleRow(const ComponentRef& row);
    void OnRowInfo(const ButtonRef& info);
    void OnOffload(const ButtonRef& go);
    void OnCollect(const ButtonRef& go);
    void SetRowsLoading(bool loading);
    void FitScrollview();

    ComponentRef _scrollViewRect;
    float _scrollviewNoTask = 0;  // the layout's height, while an offload runs
    float _scrollviewTask = 0;    // with the task bar's room
    float _scrollviewBottom = 0;  // the layout's bottom offset
    const base::OrderedMap<std::string, std::string> _heroShardDictionary = {
        {"ARTEMIS_SHARD", "ARTEMIS"}, {"POSEIDON_SHARD", "POSEIDON"}, {"HECTOR_SHARD", "HECTOR"}};
};

/// The player's own cargo.
class TimedQuestPanelController final : public TimedQuestPanelBaseController {
public:
    void InitObjects() override;

    [[nodiscard]] static double GetResource(const CargoQuestInstanceItem& quest, const std::string& id);

protected:
    void ProcessQuests() override;
    void SetupCurrentQuests() override;
    ComponentRef SetRewardComponent(const ComponentRef& rewards, const CargoQuestInstanceItem& quest) override;
    void OnCargoChanceButton(const ButtonRef& button) override;
    [[nodiscard]] const CargoQuests& Quests() const override { return *_cargoQuests; }
};

/// The alliance's cargo, in the same layout.
class AllianceTimedQuestPanelController final : public TimedQuestPanelBaseController {
public:
    void PrepareModel() override;

protected:
    void ProcessQuests() override;
    void SetupCurrentQuests() override;
    ComponentRef SetRewardComponent(const ComponentRef& rewards, const CargoQuestInstanceItem& quest) override;
    void OnCargoChanceButton(const ButtonRef& button) override;
    [[nodiscard]] const CargoQuests& Quests() const override { return *_allianceCargoQuests; }
};

/// What the six kinds of cargo hold.
class SendRssPopupController final : public BasePopUpController {
public:
    void InitObjects() override;
};

}  // namespace tidecrown
