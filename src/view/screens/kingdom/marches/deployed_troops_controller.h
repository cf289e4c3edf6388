#pragma once

#include <optional>
#include <string>

#include "base/event.h"
#include "base/ordered_map.h"
#include "base/task.h"
#include "model/network/messages/march_types.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ListComponent;
class MarchData;
class TileData;
class TimerCalv;
class UserData;

/// Tells the deployed troops that a stationary force has been called home.
class DeployedTroopsModel final : public base::Object {
public:
    void StaticMarchRecall(int tileIndex) {
        if (OnStaticMarchRecall.HasListeners()) {
            OnStaticMarchRecall.Raise(tileIndex);
        }
    }

    base::Event<int> OnStaticMarchRecall;
};

/// Every force of the player away from the port: under way, at anchor, gathering, stationed with allies and
/// sailing in others' rallies. Each row finds its force on the map; a stationary one can be called home.
class DeployedTroopsController final : public BreadcrumbsController {
public:
    /// One row, as the fill describes it.
    struct Force {
        MarchType type = MarchType::NONE;
        MarchIntent intent = MarchIntent::PVP;
        base::Ref<UserData> user;
        std::string troops;
        bool hasHero = false;
        int tile = 0;
        std::string timerId;
        std::string target;
        bool returning = false;
        double load = 0;
        bool showCancel = false;
        std::string marchId;
    };

    /// The texts of a row, which depend on the tile's data.
    [[nodiscard]] static std::string ActionTitle(const Force& force, const base::Ref<TileData>& tile);
    [[nodiscard]] static std::string TargetValue(const Force& force, const base::Ref<TileData>& tile);
    [[nodiscard]] static std::string TargetLabel(const Force& force);
    [[nodiscard]] static std::string TroopsLabel(const Force& force, const std::optional<std::string>& cargo);
    [[nodiscard]] static const char* MarchIcon(const Force& force);

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void FillList();
    /// The managers change one after the other: a refill waits for the next frame, when all have.
    void RequestFill();
    base::Task FillNextFrame();
    void AddMarches();
    void AddRow(const Force& force);
    void VeilStep();
    void OnTileData(int fill, const base::Weak<BaseComponent>& row, const Force& force,
                    const base::Ref<TileData>& tile);
    void FindByTimer(const std::string& timerId);
    void FindByTile(int tileIndex);
    void Recall(const base::Ref<ButtonComponent>& button);
    void RemoveRowOfTile(int tileIndex);
    void AddReinforcementRow(int tileIndex);

    void OnMarchCreated(const base::Ref<MarchData>& march);
    void OnTimerCreated(const base::Ref<TimerCalv>& timer);
    void OnTimerEnded(const base::Ref<TimerCalv>& timer);
    void OnTimerUpdated(const base::Ref<TimerCalv>& timer);
    void OnEncampmentChanged(int tileIndex);
    void OnReinforcementAdded(int tileIndex, const std::string& userId);
    void OnReinforcementArrived(int tileIndex, const std::string& userId);
    void OnReinforcementRemoved(int tileIndex, const std::string& userId);
    void OnStaticMarchRecall(int tileIndex);

    base::Ref<ListComponent> list;
    base::OrderedMap<std::string, base::Weak<BaseComponent>> gatheringsTilesTimers;
    std::string popupArmyId;
    base::Ref<DeployedTroopsModel> model;
    int loadingVeils = 0;
    /// Each fill counts afresh; answers for the rows of an earlier fill are ignored.
    int _fill = 0;
    base::TaskHandle _pendingFill;
};

}  // namespace tidecrown
