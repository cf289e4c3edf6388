#pragma once

#include "model/network/messages/world_items.h"
#include "view/screens/kingdom/popups/map_popup_controller.h"

namespace tidecrown {

/// A fleet at anchor on the open sea: the player's own may be called home, a foreign one scouted or kicked out.
class AnchoragePopupController final : public MapPopupController {
public:
    static constexpr const char* NAME_WITH_TAG = "[{0}]{1}";

    static void Show(const TileResponseData<EncampmentItem>& data, int tileIndex);

    void PrepareModel() override;
    void InitObjects() override;
    void OnShowInfo() override;

private:
    enum class Standing { Own, SameAlliance, Foreign };
    [[nodiscard]] Standing StandingOfFleet() const;
    [[nodiscard]] const char* GetInfoDescriptionAnchorage() const;

    void SeeTroops();
    void CallBack(const base::Ref<ButtonComponent>& button);
    void Scout();
    void KickOut();
    void OnPlayerProfileButton();

    TileResponseData<EncampmentItem> _data;
    ComponentRef _customContent;
};

}  // namespace tidecrown
