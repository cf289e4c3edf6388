/*
 * Holds two chest popups: one lists the loot of opened chests and plays the reward animation on
 * collecting, the other lists what a chest can drop and how likely it is. The first works straight
 * from its parameters, reading the loot both at the opening and on collecting. The second takes a
 * chest id, which PrepareModel resolves in the model before InitObjects asks it for rewards
 * grouped by probability. Both turn loot or reward codes into rows through a callback passed to
 * the rewards manager.
 */
#include "view/screens/shop/chest_popups.h"

#include <algorithm>

#include "base/log.h"
#include "layouts/ChanceToDropPopup.h"
#include "layouts/OpenChestPopup.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/chests_data.h"
#include "model/designdata/types/loots.h"
#include "model/economy/rewards/rewards_manager.h"
#include "model/game/game_manager.h"
#include "model/tracking/items/inventory_track_event.h"
#include "model/tracking/tracking_manager.h"
#include "view/rewards/rewards_animation_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

// The cast doubles as the test: an item that is not a BaseLevelItem has no rarity and gets the
// general background.
const SpriteConfig* BackgroundOf(const base::Ref<BaseItem>& item) {
    const auto levelled = item.As<BaseLevelItem>();
    return levelled ? Sprites::GetBackgroundForRarity(levelled->rarity) : Sprites::PaxIconBackground;
}

}  // namespace

void OpenChestPopupController::InitObjects() {
    using Layout = CNST_OpenChestPopup;

    BasePopUpController::InitObjects();
    // Opened without loot, the popup falls back to an empty set and shows a count for it instead
    // of failing.
    const Loots loots = Parameters()->GetObject<Loots>(PARAM_LOOTS).value_or(Loots());
    // Reported here and not in OnCollect, so the loot is tracked even when the popup is closed by
    // a tap outside it.
    if (auto* inventory = Game().tracking->GetEvent<InventoryTrackEvent>()) {
        inventory->OnSecondaryShop(loots);
    }

    const int chests = Parameters()->GetInteger(PARAM_AMOUNT_CHESTS);
    Find(Layout::PATH_POPUP_NAME)->SetText(LM::_("ITEMS_CHEST_OPEN_SEVERAL", {{"{n}", chests}}));
    Find(Layout::PATH_TITLE)->SetText(LM::_("ITEMS_CONTENT_SEVERAL", {{"{n}", loots.GetNumberOfLoots()}}));

    const auto list = Find<ListComponent>(Layout::PATH_ITEM_LIST);
    // The callback borrows the local list by reference, so it is valid only while this method runs
    // and must not be kept for later.
    Game().rewards->ParseLoots(loots, [&list](const base::Ref<BaseItem>& item, double amount) {
        const ComponentRef row = list->AddRow();
        row->Find("IconRight/Icon")->SetImage(item->SpriteIcon());
        row->Find("IconRight/Bg")->SetImage(BackgroundOf(item));
        row->GetChild("TitleText")->SetText(LM::_(item->LocalizationKey()));
        row->GetChild("SecondLine")->SetText(Formatter::FormatNumberWithSeparators(amount));
    });

    RootComponent()->SetRaycastTarget(true)->SubscribeToClick(this, &BasePopUpController::OnButtonClose);
    // The container takes its own taps with an empty handler, so that only a tap around it reaches
    // the root and closes the popup.
    Find(Layout::PATH_POPUP_CONTAINER)
        ->SetRaycastTarget(true)
        ->SubscribeToClick(this, &BasePopUpController::OnDoNothing);
    Find<ButtonComponent>(Layout::PATH_BUTTON)->SubscribeOnPressEvent(this, &OpenChestPopupController::OnCollect);
}

void OpenChestPopupController::OnCollect(const ButtonRef& button) {
    const Loots loots = Parameters()->GetObject<Loots>(PARAM_LOOTS).value_or(Loots());
    // The animation is given this popup's button, so it has to be started before the popup closes.
    Game().rewardsAnimations->ShowCreditedRewards(loots, button);
    OnButtonClose();
}

void ChanceToDropPopupController::PrepareModel() {
    BasePopUpController::PrepareModel();
    _model = GetModel<ChanceToDropModel>();
    _model->SetChest(Parameters()->GetString(CHEST_ID));
}

void ChanceToDropPopupController::InitObjects() {
    using Layout = CNST_ChanceToDropPopup;

    BasePopUpController::InitObjects();
    RootComponent()->SetRaycastTarget(true)->SubscribeToClick(this, &BasePopUpController::OnButtonClose);
    Find<ButtonComponent>(Layout::PATH_BUTTON)->SubscribeOnPressEvent(this, &BasePopUpController::OnButtonClose);
    // The root closes the popup on a tap, so each of these inner parts needs an empty handler to
    // keep taps on the content from closing it.
    for (const char* inner : {Layout::PATH_MESSAGE_POPUP_TITLE, Layout::PATH_SCROLLVIEW, Layout::PATH_BOTTOM_CONTAINER,
                              Layout::PATH_ONE_BUTTON_CONTAINER}) {
        Find(inner)->SetRaycastTarget(true)->SubscribeToClick(this, &BasePopUpController::OnDoNothing);
    }

    const auto list = Find<ListComponent>(Layout::PATH_ITEM_LIST);
    // The map is ordered by its key, so the rows run from the least likely rewards to the most
    // likely.
    for (const auto& [probability, codes] : _model->GetRewards()) {
        Game().rewards->ParseRewards(codes, [&list, chance = probability](const base::Ref<BaseItem>& item) {
            const ComponentRef row = list->AddRow();
            row->Find("Icon/ItemIcon")->SetImage(item->SpriteIcon());
            const auto levelled = item.As<BaseLevelItem>();
            row->Find("Icon/RarityBg")->SetImage(BackgroundOf(item));
            // Items without a level get an explicit empty text, so that the row does not keep
            // whatever text it was laid out with.
            row->GetChild("LevelText")
                ->SetText(levelled ? fmt::format("{} {}", LM::_("LevelShort"), levelled->rarity) : "");
            row->GetChild("ItemNameText")->SetText(LM::_(item->LocalizationKey()));
            row->GetChild("DropChanceText")->SetText(Formatter::ChanceProbability(chance));
        });
    }
}

void ChanceToDropModel::SetChest(std::string_view chestId) {
    // An unknown id leaves _chest null. The other methods allow for that: GetSetProbability
    // returns 0 and GetRewards an empty map, so the popup opens with no rows.
    _chest = Design().chestsData->GetChestById(chestId);
    if (!_chest) {
        base::Log::Warning("[ChanceToDropModel] No chest {}", chestId);
    }
}

float ChanceToDropModel::GetSetProbability(std::string_view setId) const {
    // An unknown set and a missing chest both end as a probability of 0, which callers can't tell
    // from a set whose probability really is 0.
    const Set* set = _chest ? _chest->content.Find(setId) : nullptr;
    return set ? set->Probability : 0;
}

std::map<float, std::vector<std::string>> ChanceToDropModel::GetRewards() const {
    std::map<float, std::vector<std::string>> rewards;
    if (!_chest) {
        return rewards;
    }
    for (const auto& [setId, set] : _chest->content) {
        // Sets of exactly equal probability share one entry. With sets 0.1 {a, b}, 0.1 {b, c} and
        // 0.5 {a}, the result is 0.1: a, b, c and 0.5: a. A code is thus listed once for each
        // probability, but can return under another one.
        std::vector<std::string>& codes = rewards[set.Probability];
        for (const auto& [group, items] : set.Content) {
            for (const auto& [code, amount] : items) {
                // The linear search keeps the codes in the order they were first met, which a set
                // would lose. The amounts play no part in the result.
                if (std::ranges::find(codes, code) == codes.end()) {
                    codes.push_back(code);
                }
            }
        }
    }
    return rewards;
}

}  // namespace tidecrown
