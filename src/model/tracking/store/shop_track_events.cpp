/*
 * Reports what happens around the shops: packs shown, the shop opened and closed, one-time
 * milestones and items bought with game currency. Callers trigger most of these directly, while
 * the game currency purchases arrive through the consumable manager. Ids, visit counts and
 * milestone flags live in the saved tracking data shared by these events, so the moment at which
 * another part changes them decides what is reported here.
 */
#include "model/tracking/store/shop_track_events.h"

#include "base/numbers.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/store_data.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/rss.h"
#include "model/game/game_manager.h"
#include "model/store/store_manager.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {

void OffersShownTrackEvent::OnOffersShown(const Trade& trade) {
    const base::Ref<Pack> pack = trade.GetStorePack();
    auto data = std::make_unique<OffersShownTrackEventData>();
    data->HC_amount = base::ToInt(trade.GetRewardItems().ValueOr(RSS::HARD_CURRENCY, 0));
    data->Offer_id = NextId(OFFERS_SHOWN_ID, saved().offersShownId);
    data->Shop_id = CurrentId(SHOP_ID, saved().totalStoreVisits);
    // A trade need not have a pack. The event is sent anyway, with the pack fields at their
    // defaults.
    if (pack) {
        data->SKU_id = pack->GetPackStoreID();
        data->Pack_name = pack->code;
        data->Pack_category = pack->GetPackType();
        data->Pack_cost_usd = pack->GetUSDPrice();
    }
    SendEvent(std::move(data));
}

void ShopMenuExitTrackEvent::OnShopMenuExit() {
    auto data = std::make_unique<ShopMenuExitTrackEventData>();
    data->ShopId = NextId(SHOP_ID, saved().shopId);
    // Without a store manager the number of offers is reported as 0.
    data->Offers_available = Game().store ? static_cast<int>(Game().store->availableTrades.size()) : 0;
    // Counts the entries of the clicked list, so an offer that was only scrolled past does not add
    // to it.
    data->Offers_seen = static_cast<int>(tracking().offersClickedList.size());
    SendEvent(std::move(data));
}

void ShopTrackFlyerEvent::OnShopEnter() {
    // The shop counts its visit only after this, so the first visit is told at the second opening.
    if (saved().totalStoreVisits == 1) {
        SendFlyerEvent("af_first_iap_shop_visit", std::make_unique<ShopTrackFlyerEventData>());
    }
    // Sent at every opening, so when the count is 1 both events go out, the first-visit one ahead
    // of this.
    SendFlyerEvent("af_iap_shop_visit", std::make_unique<ShopTrackFlyerEventData>());
}

// Reports a milestone once: the first call sets its saved flag and sends, and a later one finds
// the flag set and returns.
void CustomTrackFlyerEvent::OnCustomFlyer(CustomFlyerEventName milestone) {
    TrackingSaveData& data = saved();
    // Points at the flag inside the saved data. It stays null for a value without a case, and then
    // nothing is sent.
    bool* mark = nullptr;
    switch (milestone) {
        case CustomFlyerEventName::FIRST_PVP:
            mark = &data.firstPVP;
            break;
        case CustomFlyerEventName::HERO_LEVEL_3:
            mark = &data.heroLevel_3;
            break;
        case CustomFlyerEventName::FIRST_HC_SPENT:
            mark = &data.HCConsumed;
            break;
        case CustomFlyerEventName::HQ_LEVEL_5:
            mark = &data.HQLevel_5;
            break;
        case CustomFlyerEventName::ALLIANCE_JOINED:
            mark = &data.AllianceJoined;
            break;
    }
    if (!mark || *mark) {
        return;
    }
    *mark = true;
    // The enumerator's name is the event name, for example FIRST_PVP, so renaming one changes what
    // is reported.
    SendFlyerEvent(std::string(base::EnumName(milestone)), std::make_unique<CustomTrackFlyerEventData>());
}

void PlayerIAPSecondaryStoreTrackEvent::OnInit() {
    Game().consumables->OnSecondaryShopTrack.Add(this, &PlayerIAPSecondaryStoreTrackEvent::OnSecondaryShop);
}

void PlayerIAPSecondaryStoreTrackEvent::OnUninit() {
    // The consumable manager may be gone before this event is torn down.
    if (Game().consumables) {
        Game().consumables->OnSecondaryShopTrack.Remove(this, &PlayerIAPSecondaryStoreTrackEvent::OnSecondaryShop);
    }
}

void PlayerIAPSecondaryStoreTrackEvent::OnSecondaryShop(const base::Ref<ItemData>& item) {
    data = std::make_unique<PlayerIAPSecondaryStoreTrackEventData>();
    data->itemID = item->code;
    data->currency = "-";
    // Each entry overwrites the one before, so one currency is reported. An empty cost leaves "-"
    // and 0.
    for (const auto& [currency, amount] : item->cost) {
        data->currency = currency;
        data->moneyIAP = amount;
    }
    data->playerProgress = tracking().HQLevel();
    data->totalPurchases = saved().transactionsMadePrimary;
    // Sends a copy, because the member keeps the payload of the latest purchase.
    SendEvent(std::make_unique<PlayerIAPSecondaryStoreTrackEventData>(*data));
}

}  // namespace tidecrown
