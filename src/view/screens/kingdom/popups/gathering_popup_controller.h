#pragma once

#include <optional>
#include <string>

#include "model/kingdom/users/user_listeners.h"
#include "model/network/messages/world_items.h"
#include "view/screens/kingdom/popups/map_popup_controller.h"

namespace tidecrown {

class GatherData;
class ResourceTileData;
class TimerCalv;
class UserData;

/// A resource spot or a lair: what is left, who gathers there, and what the player may do about it.
class GatheringPopupController final : public MapPopupController {
public:
    static void Show(const TileResponseData<GatheringItem>& data, int tileIndex);
    /// The information text for a spot gathered by someone of that standing, or by nobody.
    [[nodiscard]] static const char* GetInfoDescriptionGather(std::optional<UserStatus> gatherer, bool isLair);

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;
    void OnClose() override;
    void OnShowInfo() override;

private:
    void InitPopupData();
    void SetResourceTypeText();
    void SetRewordsTable();
    void SendMarch();
    void Scout();
    void RecallArmy(const base::Ref<ButtonComponent>& button);
    void OnPlayerProfileButton();
    void OnTimerUpdate(const base::Ref<TimerCalv>& timer);
    void OnGatherChanged(int tileIndex);
    void OnGatherRemoved(int tileIndex);
    void Unsubscribe();

    TileResponseData<GatheringItem> data;
    int maptileId = 0;
    base::Ref<GatherData> gatherData;
    base::Ref<ResourceTileData> resourceData;
    double resourceCount = 0;
    double gatherSpeed = 0;
    base::Ref<UserData> occupant;
    std::string timerID;
    ComponentRef customContent;
    ComponentRef resouceCount;
};

}  // namespace tidecrown
