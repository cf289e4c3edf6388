/*
 * Lists the gifts that the gift manager holds and sends it the claims for one or all of them. The
 * panel keeps no copy of the gifts: each change of the manager's list builds the rows anew, and
 * each claim button carries its gift's id and icon component. A claim takes along a callback from
 * FlyFrom that shows the loot once the answer is there, even if the panel has gone by then.
 * InitObjects subscribes to two events of the manager, and Destroy removes both.
 */
#include "view/screens/city/rewards/reward_ship_panel_controller.h"

#include "layouts/RewardShipPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/icons_data.h"
#include "model/events/gift_manager.h"
#include "model/game/game_manager.h"
#include "model/registry/registered_icons.h"
#include "model/registry/sprites.h"
#include "model/text/formatter.h"
#include "view/city/camera/village_camera.h"
#include "view/rewards/rewards_animation_manager.h"
#include "view/scene/scene_utils.h"
#include "view/ui/popups/message_popups.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_RewardShipPanel;

// Paths inside one row. The picture is set on the inner image, while the outer icon marks the
// place that the loot flies from.
constexpr const char* ROW_ICON = "ItemIcon";
constexpr const char* ROW_IMAGE = "ItemIcon/IngredientIcon";
constexpr const char* ROW_AMOUNT = "ItemAmount";
constexpr const char* ROW_TIER = "TierText";
constexpr const char* ROW_NAME = "ItemName";
constexpr const char* ROW_CLAIM = "ClaimButton";

}  // namespace

void RewardShipPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    Find(Layout::PATH_TITLE_TEXT)->SetText(LM::_("Reward Ship"));
    _claimAllButton = Find<ButtonComponent>(Layout::PATH_CLAIM_ALL_BUTTON);
    _claimAllButton->SetText(LM::_("BLD_GIFT_SHIP_CLAIM_ALL"));
    _claimAllButton->SubscribeOnPressEvent(this, &RewardShipPanelController::OnClaimAll);
    _noRewardText = Find(Layout::PATH_NO_REWARDS_TEXT);
    _listComponent = Find<ListComponent>(Layout::PATH_REWARD_LIST);
    Find<ButtonComponent>(Layout::PATH_BUTTON_INFO)
        ->SubscribeOnPressEvent(this, &RewardShipPanelController::OpenInfoPopup);

    GiftManager& gifts = *Game().giftManager;
    // The button, text and list are found before this, because the handler writes to all three.
    // Subscribing before UpdateGifts means that a change it reports is not missed.
    gifts.SubscribeToListChanged(this, &RewardShipPanelController::OnGiftItemDataListChanged);
    gifts.OnGiftChestClaimed.Add(this, &RewardShipPanelController::OpenChestsPopup);
    gifts.UpdateGifts(false);
    // Fills the panel with what the manager holds now, whether or not the update reports a change.
    OnGiftItemDataListChanged();
    // Without this icon the layout's own image stays.
    if (const auto banner = Design().icons->GetIcon(RegisteredIcons::REWARD_SHIP_PANEL_BANNER)) {
        Find(Layout::PATH_INGREDIENTS_IMAGE)->SetImage(banner->GetIconConfig());
    }
}

void RewardShipPanelController::Destroy() {
    BreadcrumbsController::Destroy();
    if (Game().giftManager) {  // a restart drops the managers first
        Game().giftManager->UnsubscribeFromListChanged(this, &RewardShipPanelController::OnGiftItemDataListChanged);
        Game().giftManager->OnGiftChestClaimed.Remove(this, &RewardShipPanelController::OpenChestsPopup);
    }
}

// Closing also puts the village camera back to its default zoom, if there is a camera at that
// moment.
void RewardShipPanelController::OnClose() {
    BreadcrumbsController::OnClose();
    if (const base::Ref<VillageCamera> camera = VillageCamera::Instance()) {
        camera->SetDefaultZoom();
    }
}

// Builds all rows again from the manager's list. With no gifts the claim-all button is disabled
// and the text for no rewards shows instead of rows.
void RewardShipPanelController::OnGiftItemDataListChanged() {
    // The event can come while the panel has no root component, and then there is nothing to fill.
    if (!RootComponent()) {
        return;
    }
    const GiftManager::Gifts& gifts = Game().giftManager->GiftItemList();
    _claimAllButton->SetEnabled(!gifts.empty());
    _noRewardText->SetText(LM::_("BLD_GIFT_SHIP_NO_REWARD"))->SetVisible(gifts.empty());
    _listComponent->ClearRows();
    for (const base::Ref<GiftItemData>& gift : gifts) {
        const ComponentRef row = _listComponent->AddRow();
        row->Find(ROW_IMAGE)->SetImage(gift->Image ? gift->Image : Sprites::Icon_x114);
        row->Find(ROW_AMOUNT)->SetText(LM::_("BLD_GIFT_SHIP_GOT") + " " + Formatter::FormatNumber(gift->Amount));
        row->Find(ROW_TIER)->SetText(gift->Description);
        row->Find(ROW_NAME)->SetText(gift->ItemName);
        const auto claim = row->Find<ButtonComponent>(ROW_CLAIM);
        claim->SetText(LM::_("ButtonClaim"));
        // The button carries the gift's id, not its position, as positions shift when the list
        // changes.
        claim->SetCustomParameter(PARAMETER_NAME_STRING_1, gift->Id);
        claim->SetCustomParameter(PARAMETER_NAME_OBJECT_1, row->Find(ROW_ICON));
        claim->SubscribeOnPressEvent(this, &RewardShipPanelController::OnClaim);
    }
    _listComponent->RebuildLayout();
}

base::Action<const Loots&> RewardShipPanelController::FlyFrom(const ComponentRef& element) {
    // The list is built again before the answer's callback runs, so the row is gone by then: only its place is kept.
    const engine::Vec3 place = UIUtils::CenterPositionToWorldPosition(element->GetRect());
    // Captures the panel weakly, so a claim still waiting for its answer neither keeps the panel
    // alive nor reaches through a dangling `this`.
    return [self = base::Weak<RewardShipPanelController>(this), place](const Loots& loots) {
        // Both tests are needed: the panel object may still be held somewhere after its root
        // component has gone.
        if (const auto panel = self.Lock(); panel && panel->RootComponent()) {
            Game().rewardsAnimations->ShowRewardsUIPosition(loots, place);
        } else {
            // With the panel gone, the saved place no longer fits the screen, so the loot is shown
            // with no element to start from.
            Game().rewardsAnimations->ShowRewardsRectTransform(loots, nullptr);
        }
    };
}

// FlyFrom is evaluated as an argument, before ClaimGift starts, so the icon's place is measured
// while the row still stands.
void RewardShipPanelController::OnClaim(const base::Ref<ButtonComponent>& button) {
    Game().giftManager->ClaimGift(button->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1),
                                  FlyFrom(button->GetCustomParameter<BaseComponent>(PARAMETER_NAME_OBJECT_1)));
}

// All the loot of this claim starts from the one button, not from the single rows.
void RewardShipPanelController::OnClaimAll() {
    Game().giftManager->ClaimAllGifts(FlyFrom(_claimAllButton));
}

// Runs on the manager's chest event, apart from the flying loot of the claim's callback. The popup
// receives the count and the loot under these two literal keys.
void RewardShipPanelController::OpenChestsPopup(int amount, const Loots& loots) {
    UI().ShowPopUp(PaxUINames::OPEN_CHEST_POPUP,
                   ControllerParameters::Empty()->AddParameter("amountChest", amount)->AddParameter("loots", loots));
}

// Uses the same popup as other information texts; here both contents go in as plain keys, as no
// values have to be filled in.
void RewardShipPanelController::OpenInfoPopup() {
    using Popup = ProtectRssPopupController;
    UI().ShowPopUp(PaxUINames::PROTECT_RSS_POPUP,
                   ControllerParameters::Empty()
                       ->AddParameter(Popup::PARAM_TITLE, "BLD_GIFT_SHIP_INFO_POPUP_TITLE")
                       ->AddParameter(Popup::PARAM_CONTENT1, "BLD_GIFT_SHIP_INFO_POPUP_FIRST")
                       ->AddParameter(Popup::PARAM_CONTENT2, "BLD_GIFT_SHIP_INFO_POPUP")
                       ->AddParameter(Popup::PARAM_ICON, Sprites::CUSTOMIZEABLE_HUD_REWARD_UI));
}

}  // namespace tidecrown
