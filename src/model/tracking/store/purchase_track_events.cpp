/*
 * Reports the outcome of real-money purchases to three receivers. The base class listens to the
 * purchase manager and turns both success and failure into one OnPurchaseEvent call, which each
 * family answers with its own payload. IAPTrackFerroEvent is the one that raises the saved
 * purchase count and money spent. The other two read that count to recognise a first or second
 * purchase, so their numbers fit only if it has handled the purchase before them. Parts of a
 * purchase may be missing, and the small helpers turn those gaps into a dash, a zero or a one.
 */
#include "model/tracking/store/purchase_track_events.h"

#include "base/numbers.h"
#include "model/designdata/tables/store_data.h"
#include "model/economy/resources/rss.h"
#include "model/game/game_manager.h"
#include "model/store/billing/store_product.h"
#include "model/store/iap_manager.h"
#include "model/store/online_services_manager.h"
#include "model/tracking/economy/consumable_track_event.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {
namespace {

// Takes a pointer so that callers can pass null for a missing object; null and empty text both
// become "-".
TrackText TextOrDash(const std::string* text) {
    return text && !text->empty() ? *text : std::string("-");
}

/// The backend gives the number of items as text; a purchase always brings at least the one.
int ReceiptQuantity(const ExtendedPurchaseData& purchase) {
    if (!purchase.brackwellResponse) {
        return 1;
    }
    // Text "3" gives 3, while text that does not parse as a number falls back to 1.
    return base::ParseInt(purchase.brackwellResponse->quantity).value_or(1);
}

// A missing product and an empty currency code are both reported as "-".
std::string ProductCurrency(const ExtendedPurchaseData& purchase) {
    return purchase.storeProduct && !purchase.storeProduct->currency_iso.empty() ? purchase.storeProduct->currency_iso
                                                                                 : "-";
}

float ProductPrice(const ExtendedPurchaseData& purchase) {
    return purchase.storeProduct ? purchase.storeProduct->price : 0;
}

// Only a missing purchase gives the dash; an empty sku is passed on as it is.
std::string Sku(const ExtendedPurchaseData& purchase) {
    return purchase.purchase ? purchase.purchase->sku : "-";
}

}  // namespace

// The services and their purchase manager must exist by now, since they are used without a check,
// unlike at teardown.
void IAPTrackBaseEvent::OnInit() {
    IAPManager& iap = *Game().onlineServices->iapManager;
    iap.onPurchaseSucceded.Add(this, &IAPTrackBaseEvent::OnPurchaseSucceded);
    iap.onPurchaseFailed.Add(this, &IAPTrackBaseEvent::OnPurchaseFailed);
}

void IAPTrackBaseEvent::OnUninit() {
    // Either manager may already be gone at shutdown, and then there is no handler left to remove.
    if (Game().onlineServices && Game().onlineServices->iapManager) {
        IAPManager& iap = *Game().onlineServices->iapManager;
        iap.onPurchaseSucceded.Remove(this, &IAPTrackBaseEvent::OnPurchaseSucceded);
        iap.onPurchaseFailed.Remove(this, &IAPTrackBaseEvent::OnPurchaseFailed);
    }
}

void IAPTrackBaseEvent::OnPurchaseSucceded(const Loots& rewards, const ExtendedPurchaseData& purchase,
                                           const base::Action<>& /*finish*/) {
    // The purchase popup consumes the purchase; the analytics only listen.
    OnPurchaseEvent(&rewards, purchase);
}

void IAPTrackBaseEvent::OnPurchaseFailed(const ExtendedPurchaseData& purchase) {
    // Null stands for no rewards. The handlers below ignore the rewards and judge the outcome by
    // purchase.result.
    OnPurchaseEvent(nullptr, purchase);
}

// Reports failures as well as successes, but only a success changes the totals and leads on to
// OnPlayerIAP.
void IAPTrackFerroEvent::OnPurchaseEvent(const Loots* /*rewards*/, const ExtendedPurchaseData& purchase) {
    TrackingSaveData& data = saved();
    const bool successful = purchase.result == IAPResult::Successful;
    // The totals go up before the payload is built, because its base constructor reads them. A
    // first purchase at 5 dollars is thus reported with 1 transaction and 5 dollars spent, itself
    // included.
    if (successful) {
        ++data.transactionsMadePrimary;
        // Without a trade the price is unknown, so the count rises while the money stays the same.
        data.moneySpent += purchase.trade ? purchase.trade->GetUSDPrice() : 0;
        tracking().isPayingSession = true;
    }
    auto iap = std::make_unique<IAPTrackEventData>();
    iap->Iap_id = NextId(IAP_ID, data.iapId);
    iap->Shop_id = CurrentId(SHOP_ID, data.totalStoreVisits);
    iap->SKU_id = Sku(purchase);
    // Both the trade and its pack can be missing, and either gap makes the category "-".
    const base::Ref<Pack> pack = purchase.trade ? purchase.trade->GetStorePack() : nullptr;
    iap->Pack_category = purchase.trade ? TextOrDash(pack ? &pack->GetPackType() : nullptr) : "-";
    iap->Currency = ProductCurrency(purchase);
    iap->Transaction_status = std::string(base::EnumName(purchase.result));
    iap->Install_date = data.installDate;
    if (!purchase.failReason.empty()) {
        iap->Reason = purchase.failReason;
    }
    // Without a trade the gold amount and the dollar price keep their 0.
    if (purchase.trade) {
        iap->Gold_amount = purchase.trade->GetRewardItems().ValueOr(RSS::HARD_CURRENCY, 0);
        iap->Pack_cost_usd = purchase.trade->GetUSDPrice();
    }
    iap->Brackwell_transaction_id =
        TextOrDash(purchase.brackwellResponse ? &purchase.brackwellResponse->kestrova_transaction_id : nullptr);
    iap->Store_transaction_id = TextOrDash(purchase.purchase ? &purchase.purchase->orderId : nullptr);
    iap->Server_transaction_id = TextOrDash(purchase.purchase ? &purchase.purchase->developerPayload : nullptr);
    // The price as the store product states it, in the unit named by Currency, next to the dollar
    // price in Pack_cost_usd.
    iap->Money_spent_original = ProductPrice(purchase);
    SendEvent(std::move(iap));

    if (successful) {
        // Turns each optional part into a plain pointer, null where it is missing. They point into
        // the purchase, so they are good only during this call.
        OnPlayerIAP(purchase.brackwellResponse ? &*purchase.brackwellResponse : nullptr,
                    purchase.purchase ? &*purchase.purchase : nullptr, purchase.storeProduct.Get());
    }
}

void IAPTrackFerroEvent::OnPlayerIAP(const BrackwellReceipValidationResponse* receipt,
                                     const platform::BillingPurchase* purchase, const StoreProduct* product) {
    // The result is used without a check, so ConsumableTrackEvent has to be registered with the
    // tracking manager.
    tracking().GetEvent<ConsumableTrackEvent>()->SetItemSource(ConsumableTrackEvent::ItemSource::Shop);
    auto data = std::make_unique<PlayerIAPTrackEventData>();
    data->brackwellTransactionID = TextOrDash(receipt ? &receipt->kestrova_transaction_id : nullptr);
    data->storeTransactionID = TextOrDash(purchase ? &purchase->orderId : nullptr);
    data->promotionType = FindPromotionType();
    data->moneyCurrency = TextOrDash(product ? &product->currency_iso : nullptr);
    data->itemID = purchase ? purchase->sku : "-";
    data->totalStoreVisits = saved().totalStoreVisits;
    data->playerProgress = tracking().HQLevel();
    // Already includes the current purchase when called from OnPurchaseEvent, which raised the
    // count first.
    data->totalPurchases = saved().transactionsMadePrimary;
    data->moneyIAP = product ? product->price : 0;
    SendEvent(std::move(data));
}

void IAPTrackFlyerEvent::OnPurchaseEvent(const Loots* /*rewards*/, const ExtendedPurchaseData& purchase) {
    if (purchase.result != IAPResult::Successful) {
        return;
    }
    auto revenue = std::make_unique<PlayerIAPTrackFlyerEventData>();
    revenue->af_revenue = ProductPrice(purchase);
    revenue->af_content_id = Sku(purchase);
    revenue->af_currency = ProductCurrency(purchase);
    // Copied before revenue is moved away below, since the pointer is null after that.
    auto milestone = std::make_unique<PlayerIAPTrackFlyerEventData>(*revenue);
    // The milestone carries no money, so the price is reported once and not a second time with the
    // same purchase.
    milestone->af_revenue = 0;
    _eventName = "af_purchase";
    SendFlyerEvent(_eventName, std::move(revenue));

    const int purchases = saved().transactionsMadePrimary;
    // A count of 1 picks FIRST and 2 picks SECOND, and the enumerator's name goes into the event
    // name. From the third purchase on only af_purchase is sent.
    if (purchases == 1 || purchases == 2) {
        const auto status = purchases == 1 ? PurchaseStatus::FIRST : PurchaseStatus::SECOND;
        _eventName = "af_" + std::string(base::EnumName(status)) + "_purchase";
        SendFlyerEvent(_eventName, std::move(milestone));
    }
}

void FacebookTrackEvents::OnPurchaseEvent(const Loots* /*rewards*/, const ExtendedPurchaseData& purchase) {
    if (purchase.result != IAPResult::Successful) {
        return;
    }
    FacebookManager::Parameters parameters = {
        {EVENT_PARAM_CONTENT_TYPE, PRODUCT},
        {EVENT_PARAM_CONTENT_ID, Sku(purchase)},
        {EVENT_PARAM_NUM_ITEMS, std::to_string(ReceiptQuantity(purchase))},
    };
    FacebookManager& facebook = *Game().onlineServices->facebookManager;
    // Read from the product directly, so the dash of ProductCurrency is not used here.
    const std::string currency = purchase.storeProduct ? purchase.storeProduct->currency_iso : "";
    facebook.SendPurchaseEvent(ProductPrice(purchase), currency, parameters);
    // Added only now because SendPurchaseEvent takes the currency as its own argument, while the
    // custom events below have just the parameters to carry it.
    parameters[EVENT_PARAM_CURRENCY] = currency;
    const int purchases = saved().transactionsMadePrimary;
    if (purchases == 2) {
        facebook.SendCustomEvent(SECOND_PURCHASE_EVENT_NAME, parameters);
    } else if (purchases == 1) {
        facebook.SendCustomEvent(FIRST_PURCHASE_EVENT_NAME, parameters);
    }
}

}  // namespace tidecrown
