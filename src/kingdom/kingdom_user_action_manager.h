#pragma once

#include <string>

#include "base/event.h"
#include "core/base_manager.h"
#include "economy/items/item_types.h"
#include "economy/troops/march_types.h"
#include "kingdom/map/map_types.h"
#include "ui/screens/controller_parameters.h"

namespace tidecrown {

enum class BuildingId;
enum class BuildingsType;
struct MarchRequestData;
struct RecallResponseData;
struct SendMarchResponseData;
struct TeleportResponseData;

/// The player's commands on the map. Each runs its checks in order: the first that fails shows its popup and
/// ends the command with the code 0. A request that fails ends it with the server's code.
class KingdomUserActionManager final : public BaseManager {
public:
    using Done = base::Action<>;
    using Failed = base::Action<int>;

    static constexpr int RANDOM_TELEPORT_ID = -1;
    /// A port below this level cannot be rallied unless its owner is in an alliance.
    static constexpr int MIN_RALLY_LVL = 15;

    /// `destination` is what the caller expects to stand on the target tile.
    void SendMarch(const MarchRequestData& march, MarchType type, MapElementType destination, const Done& onSucceded,
                   const Failed& onFailed);
    void SendReinforce(const MarchRequestData& march, MarchType type, MapElementType destination,
                       const Done& onSucceded, const Failed& onFailed);
    void CreateRally(const MarchRequestData& march, MapElementType destination, int waitingOption,
                     const Done& onSucceded, const Failed& onFailed);
    void JoinRally(const MarchRequestData& march, const std::string& rallyId, MapElementType destination,
                   const Done& onSucceded, const Failed& onFailed);
    void SendScout(int tileIndex, MapElementType destination, const ParametersRef& nextPanel, const Done& onSucceded,
                   const Failed& onFailed, const Done& onCancelButton);
    /// Calls the player's reinforcement home from an ally's port.
    void Recall(int tileIndex, const base::Action<const RecallResponseData&>& onSucceded, const Failed& onFailed);
    void Teleport(int tileIndex, const Done& onSucceded, const Failed& onFailed);

    /// Neither callback runs when the player would rather keep their reinforcements.
    void CanTeleport(ShopItemAction action, int tileIndex, const Done& onSuccesUse, const Failed& onFailed);
    /// Succeeds with the occupied and the whole capacity. Neither callback runs when the player has an army there.
    void CanReinforceTarget(int tileIndex, const base::Action<int, int>& onSucceded, const Failed& onFailed);
    void CanRallyTarget(int tileIndex, int targetLevel, const Done& onSucceded, const Done& onFailed,
                        const Done& onCancelButton, const ParametersRef& nextPanel);
    void CanMarchTarget(int tileIndex, const Done& onSucceded, const Done& onFailed);
    bool AreMarchesAvailable(const Failed& onFailed);

    /// Where the refusals' popups lead.
    static void ShowResearchPanel(const ParametersRef& nextPanel);
    static void ShowResourcePanel(const ParametersRef& nextPanel);
    static void ShowResearchUpgradePanel(const std::string& researchId, const ParametersRef& nextPanel);
    static void GoToSlotToBuild(BuildingId building, BuildingsType type, int requiredLevel,
                                const ParametersRef& nextPanel);

    /// An attack or a rally attack was sent.
    base::Event<const SendMarchResponseData&> onMarchStart;
    base::Event<const TeleportResponseData&> onTeleport;

private:
    /// The step that sends a march, for when the checks have passed.
    Done SendStep(const MarchRequestData& march, MarchType type, const Done& onSucceded, const Failed& onFailed);
};

}  // namespace tidecrown
