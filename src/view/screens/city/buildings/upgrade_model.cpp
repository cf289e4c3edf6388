/*
 * Works out what a building's next level costs and sends the order for it, either timed or
 * instant. Both kinds go through SendRequest, which raises the pending flag before sending and
 * lowers it on success and on failure alike. Lowering it raises OnRequestFinished, on which a
 * panel can refresh itself.
 */
#include "view/screens/city/buildings/upgrade_model.h"

#include "model/city/buildings_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/economy/resources/rss.h"
#include "model/game/game_manager.h"
#include "model/network/messages/city_messages.h"
#include "model/network/requests_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "model/social/notifications/notifications.h"

namespace tidecrown {

void UpgradeModel::SetData(const base::Ref<BuildingInfo>& building) {
    BasePriceModel::SetData(building);
    const auto next = building ? NextLevelData() : nullptr;
    if (!next) {
        return;
    }
    for (const char* type : RSS::RESOURCE_TYPES) {
        // If the level itself asks for such a resource, its own amount is shown. Otherwise the
        // place is used for the price of finishing instantly.
        const bool isInstantPrice = RSS::IsHC(type) && !next->resource_requirements.contains(type);
        SetPriceDelegate(type, isInstantPrice ? GetInstantAmount() : next->resource_requirements.ValueOr(type));
    }
}

void UpgradeModel::SetPendingRequest(bool isPending) {
    _pendingRequest = isPending;
    if (!isPending) {
        OnRequestFinished.Raise();
    }
}

void UpgradeModel::StartBuilding(base::Action<> onStarted) {
    SendRequest(false, [onStarted = std::move(onStarted)] {
        base::CallIfSet(onStarted);
        Game().alliance->GetAllianceHelp();
    });
}

void UpgradeModel::BuildInstantly() {
    // The record is captured when the order is sent, as the model may hold another one when the
    // reply comes.
    SendRequest(true, [ordered = buildingInfo()] {
        // An upgrade finds its building in the slot. For a new construction the slot can still be
        // empty, and the ordered record is used instead.
        const base::Ref<BuildingInfo> standing = Game().buildings->GetBuildingAtSlot(ordered->slot_id);
        const base::Ref<BuildingInfo> building = standing ? standing : ordered;
        Game().buildings->OnInstantUpgradeBuilding(building);
        Game().notifications->CreateNotification(base::Make<TaskNotification>(building));
    });
}

void UpgradeModel::SendRequest(bool instant, base::Action<> onSuccess) {
    // A second order is dropped along with its callback, which will never run.
    if (_pendingRequest) {
        return;
    }
    SetPendingRequest(true);
    const BuildingInfo& building = *buildingInfo();
    // An occupied slot makes this an upgrade, an empty one a construction.
    Requests().SendConstructAction(
        {.building_code = building.building_code,
         .slot_id = building.slot_id,
         .instant = instant,
         .isUpgrade = static_cast<bool>(Game().buildings->GetBuildingAtSlot(building.slot_id))},
        Guarded([this, onSuccess = std::move(onSuccess)](const BuildResponseData&) {
            // Runs before the flag is lowered, so that listeners to OnRequestFinished see the city
            // after the change.
            onSuccess();
            SetPendingRequest(false);
        }),
        Guarded([this](int /*code*/) { SetPendingRequest(false); }));
}

}  // namespace tidecrown
