#pragma once

#include <string>

#include "model/network/messages/world_items.h"
#include "view/screens/kingdom/popups/map_popup_controller.h"

namespace tidecrown {

class RallyData;

/// A player's port: who owns it and what the player may do there, by whether it is the player's own, an ally's or
/// another's.
class PlayerBasePopupController final : public MapPopupController {
public:
    /// The tabs of the rallies panel.
    enum class RallyTabs { Attack = 0, Defence = 1 };

    static constexpr const char* ENTER_LK = "UIButtonEnter";
    static constexpr const char* UNABLE_JOIN_LK = "POP_UP_UNABLE_JOIN_TITLE";
    static constexpr const char* RALLY_HAS_ENDED_LK = "POP_UP_RALLY_HAS_ENDED_CONTENT";
    static constexpr const char* ALLIANCE_NAME = "{AllianceName}";
    static constexpr const char* PARAM_SUBTAB_SELECTED = "PARAM_SUBTAB_SELECTED";
    /// The type of an alliance that takes applications.
    static constexpr const char* PRIVATE_CLAN = "private";

    static void Show(const TileResponseData<VillageItem>& data, int tileIndex);

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    enum class Standing { Own, Ally, Enemy };
    [[nodiscard]] Standing StandingOfPort() const;

    void SetOtherPlayerButtons();
    void SetEnemyButtons();
    void SetAllyButtons();
    void EnterYourBase();
    void OnPlayerProfileButton();
    void Scout();
    void Attack();
    void StartRally();
    void RallyByTarget(const base::Ref<ButtonComponent>& button);
    void RallyByOwner(const base::Ref<ButtonComponent>& button);
    void AllRallies();
    void Join(const base::Ref<ButtonComponent>& button);
    void ShipResources(const base::Ref<ButtonComponent>& button);
    void Reinforce(const base::Ref<ButtonComponent>& button);
    void Recall(const base::Ref<ButtonComponent>& button);
    void RecallReinforce();
    void ShowRallyDialogue(const base::Ref<RallyData>& rally);
    void OnRallyUpdates(const base::Ref<RallyData>& rally);
    /// The button's request failed: it gives way to the alliance's message.
    void OnAllianceFailed(const base::Weak<ButtonComponent>& button, int error);

    TileResponseData<VillageItem> _tileResponse;
    std::string _userId;
    std::string _allianceTag;
    int _maptileId = 0;
    int _townHallLevel = 0;
    RallyTabs _onlyMultipleDefenceRally = RallyTabs::Attack;
};

}  // namespace tidecrown
