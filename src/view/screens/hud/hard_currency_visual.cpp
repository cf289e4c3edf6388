/*
 * Writes the shop and sale labels, opens the shop on a click and rewrites the amount whenever the
 * hard currency resource reports a new value.
 */
#include "view/screens/hud/hard_currency_visual.h"

#include "engine/canvas/controls/control.h"
#include "engine/canvas/text.h"
#include "model/economy/resources/resources_manager.h"
#include "model/game/game_manager.h"
#include "model/text/formatter.h"
#include "model/text/lm.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {

void HardCurrencyVisual::WhenStarted() {
    const base::Ref<engine::Node> root = GetNode().Find(ROOT);
    root->Find(SHOP)->Get<engine::Text>()->SetText(LM::_("BUTTON_SHOP"));
    root->Find(SALE)->Get<engine::Text>()->SetText(LM::_("SHOP_SALE"));
    root->Get<engine::Button>()->OnClick.Add(this, &HardCurrencyVisual::OnHardCurrencyButton);
    // Has to be set before the subscription below, because UpdateData writes to it without a
    // check. The reference is weak, so it does not keep the text alive.
    _amount = root->Find(AMOUNT)->Get<engine::Text>();
    Game().resources->SubscribeToResourceUpdates("hard_currency", this, &HardCurrencyVisual::UpdateData);
}

void HardCurrencyVisual::UpdateData(double amount) {
    constexpr int LARGEST_IN_FULL = 999;

    _amount->SetText(Formatter::FormatResourceAmount(amount, LARGEST_IN_FULL));
}

void HardCurrencyVisual::OnHardCurrencyButton() {
    UI().ShowPanel(PaxUINames::PRIMARY_SHOP, ControllerParameters::Empty());
}

}  // namespace tidecrown
