/*
 * Shows the loot of a purchase, one row for each item, and holds the caller's close action until
 * the popup is destroyed. InitObjects takes everything from the parameters, and Destroy runs the
 * action after the base class has finished its own part.
 */
#include "view/screens/shop/purchase_popup_controller.h"

#include "layouts/PurchasePopup.h"
#include "model/designdata/tables/store_data.h"
#include "model/designdata/types/loots.h"
#include "model/economy/rewards/rewards_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_PurchasePopup;

}  // namespace

void PurchasePopupController::InitObjects() {
    BasePopUpController::InitObjects();
    const ControllerParameters& bag = *Parameters();
    callback = bag.GetObject<base::Action<>>(CLOSE_CALLBACK);
    const auto trade = bag.GetObject<Trade>(TRADE_DATA);
    // Missing loot is treated as empty, so the popup still opens and its close action can still
    // run.
    const Loots loots = bag.GetObject<Loots>(LOOT_DATA).value_or(Loots());

    RootComponent()->SetRaycastTarget(true)->SubscribeToClick(this, &BasePopUpController::OnButtonClose);
    Find(Layout::PATH_V_GROUP)->SetRaycastTarget(true)->SubscribeToClick(this, &BasePopUpController::OnDoNothing);
    Find(Layout::PATH_SHARE_ICON)->Hide();
    Find(Layout::PATH_PIN_ICON)->Hide();
    Find(Layout::PATH_POPUP_NAME)->SetText(bag.GetString(PARAM_POPUP_NAME_TEXT));
    Find(Layout::PATH_DESCRIPTION_TEXT)->SetText(bag.GetString(PARAM_POPUP_DESC_TEXT));
    // The trade and its pack may each be missing; the layout's own picture then stays.
    if (const base::Ref<Pack> pack = trade ? trade->GetStorePack() : nullptr) {
        Find(Layout::PATH_ICON_RIGHT)->SetImage(pack->GetThumbnailIcon());
    }

    const auto contents = Find<ListComponent>(Layout::PATH_CONTENT);
    // The lambda holds the list by reference, so it may be called only while InitObjects runs.
    Game().rewards->ParseLoots(loots, [&contents](const base::Ref<BaseItem>& item, double amount) {
        const ComponentRef row = contents->AddRow();
        row->GetChild("Icon")->SetImage(item->SpriteIcon());
        row->GetChild("Name")->SetText(LM::_(item->LocalizationKey()));
        row->GetChild("Value")->SetText(Formatter::FormatNumberWithSeparators(base::RoundToInt(amount)));
    });
}

void PurchasePopupController::Destroy() {
    BasePopUpController::Destroy();
    RunCloseCallback();
}

/// A game that quits or restarts leaves the purchase unfinished, so that the store reports it again and the
/// popup shows at the next start.
void PurchasePopupController::RunCloseCallback() {
    const IGameFlow& flow = Flow();
    if (!flow.IsExiting() && !flow.IsRestarting()) {
        // The member is emptied before the action runs, so a second call, even one made from
        // within the action, finds nothing to run.
        base::CallIfSet(std::exchange(callback, nullptr));
    }
}

}  // namespace tidecrown
