#pragma once

#include "engine/math.h"
#include "view/ui/components/pax_event.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ButtonComponent;
class ListComponent;
struct Loots;

/// The prizes of the events that wait on the gift ship: each can be claimed, or all at once. Claimed chests open
/// in the chest popup, and what was won flies to the top of the screen.
class RewardShipPanelController final : public BreadcrumbsController {
public:
    void InitObjects() override;
    void Destroy() override;
    void OnClose() override;

private:
    void OnGiftItemDataListChanged();
    void OpenChestsPopup(int amount, const Loots& loots);
    void OpenInfoPopup();
    void OnClaim(const base::Ref<ButtonComponent>& button);
    void OnClaimAll();
    /// From where the element stood when the claim was sent; granted at once once the panel has gone.
    [[nodiscard]] base::Action<const Loots&> FlyFrom(const ComponentRef& element);

    base::Ref<ButtonComponent> _claimAllButton;
    ComponentRef _noRewardText;
    base::Ref<ListComponent> _listComponent;
};

}  // namespace tidecrown
