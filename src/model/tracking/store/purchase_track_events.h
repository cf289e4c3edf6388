/*
 * Declares the payloads and listeners for real-money purchases. A shared base hooks into the
 * purchase manager, and each of the three final classes decides in OnPurchaseEvent what to send
 * and to whom. They share the saved purchase count: one raises it, the others compare it with 1
 * and 2. The JSON list after each payload repeats its fields and must follow any change to them.
 */
#pragma once

#include <string>

#include "base/enum_names.h"
#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"

namespace platform {
// Only pointers and references to this type and those below are used, so forward declarations are
// enough.
struct BillingPurchase;
}

namespace tidecrown {

class StoreProduct;
struct BrackwellReceipValidationResponse;
struct ExtendedPurchaseData;
struct Loots;

// Sent for every outcome, so Transaction_status must be read before the amounts are taken as
// income.
struct IAPTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(IAPTrackEventData);

    TrackText Iap_id;
    TrackText Shop_id;
    TrackText SKU_id;
    TrackText Pack_category;
    TrackText Currency;
    TrackText Transaction_status;
    TrackText Install_date;
    // Set only when the purchase brings a fail reason; otherwise it keeps its default.
    TrackText Reason;
    // The purchase handler sets neither this nor Time_since_available, so both go out as 0.
    int Time_remaining = 0;
    int Time_since_available = 0;
    // The hard currency among the trade's rewards, 0 if there is none or no trade.
    float Gold_amount = 0;
    float Pack_cost_usd = 0;
    TrackText Brackwell_transaction_id;
    TrackText Store_transaction_id;
    TrackText Server_transaction_id;
    double Money_spent_original = 0;
};
JSON_DERIVED_FIELDS(IAPTrackEventData, SimpleTrackEventData, Iap_id, Shop_id, SKU_id, Pack_category, Currency,
                    Transaction_status, Install_date, Reason, Time_remaining, Time_since_available, Gold_amount,
                    Pack_cost_usd, Brackwell_transaction_id, Store_transaction_id, Server_transaction_id,
                    Money_spent_original);

// The second, shorter report, which follows IAPTrackEventData when a purchase succeeds.
struct PlayerIAPTrackEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(PlayerIAPTrackEventData);

    TrackText brackwellTransactionID;
    TrackText storeTransactionID;
    TrackText promotionType;
    TrackText moneyCurrency;
    // Holds the sku of the store purchase, or "-" without one.
    TrackText itemID;
    int totalStoreVisits = 0;
    int playerProgress = 0;
    int totalPurchases = 0;
    // In the unit named by moneyCurrency; 0 when the product is missing.
    float moneyIAP = 0;
};
JSON_FIELDS(PlayerIAPTrackEventData, brackwellTransactionID, storeTransactionID, promotionType, moneyCurrency, itemID,
            totalStoreVisits, playerProgress, totalPurchases, moneyIAP);

// Serves both the purchase itself and the first and second purchase milestones.
struct PlayerIAPTrackFlyerEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(PlayerIAPTrackFlyerEventData);

    // The price for af_purchase, 0 for a milestone.
    float af_revenue = 0;
    TrackText af_content_type = "category_a";
    TrackText af_content_id;
    TrackText af_currency;
};
JSON_FIELDS(PlayerIAPTrackFlyerEventData, af_revenue, af_content_type, af_content_id, af_currency);

/// Every outcome of a real-money purchase, while a session has the families initialised.
class IAPTrackBaseEvent : public BaseTrackEvent {
protected:
    // Final classes inherit this hookup and so only have to supply OnPurchaseEvent.
    void OnInit() override;
    void OnUninit() override;
    /// `rewards` is null for a purchase that did not go through.
    virtual void OnPurchaseEvent(const Loots* rewards, const ExtendedPurchaseData& purchase) = 0;

private:
    // The parameters follow the manager's success callback; finish is accepted but not called.
    void OnPurchaseSucceded(const Loots& rewards, const ExtendedPurchaseData& purchase, const base::Action<>& finish);
    void OnPurchaseFailed(const ExtendedPurchaseData& purchase);
};

/// Purchases for the services event client; a successful one also raises the player's purchase totals.
class IAPTrackFerroEvent final : public IAPTrackBaseEvent {
public:
    // Any of the three may be null; the fields taken from it then become "-" or 0.
    void OnPlayerIAP(const BrackwellReceipValidationResponse* receipt, const platform::BillingPurchase* purchase,
                     const StoreProduct* product);
    // The same dash for every purchase, as no promotion is looked up.
    [[nodiscard]] static std::string FindPromotionType() { return "-"; }

protected:
    void OnPurchaseEvent(const Loots* rewards, const ExtendedPurchaseData& purchase) override;
};

/// Successful purchases for the attribution service, the first two of a player under their own names.
class IAPTrackFlyerEvent final : public IAPTrackBaseEvent {
public:
    // The values equal the purchase count they stand for. Their names become part of the event
    // name, so renaming one changes what the service receives.
    NAMED_MEMBER_ENUM(PurchaseStatus, FIRST = 1, SECOND);

protected:
    void OnPurchaseEvent(const Loots* rewards, const ExtendedPurchaseData& purchase) override;

private:
    // Holds the name of the last event sent, which is the milestone after a first or second
    // purchase.
    std::string _eventName;
};

/// Successful purchases for the social network.
class FacebookTrackEvents final : public IAPTrackBaseEvent {
public:
    // These are plain members and not static, so every object has its own copies, and being const
    // they rule out assigning one object to another.
    const std::string FIRST_PURCHASE_EVENT_NAME = "first_purchase";
    const std::string SECOND_PURCHASE_EVENT_NAME = "second_purchase";
    const std::string EVENT_PARAM_CONTENT_ID = "EVENT_PARAM_CONTENT_ID";
    const std::string EVENT_PARAM_CONTENT_TYPE = "EVENT_PARAM_CONTENT_TYPE";
    const std::string EVENT_PARAM_CURRENCY = "EVENT_PARAM_CURRENCY";
    const std::string EVENT_PARAM_NUM_ITEMS = "EVENT_PARAM_NUM_ITEMS";
    const std::string PRODUCT = "product";

protected:
    void OnPurchaseEvent(const Loots* rewards, const ExtendedPurchaseData& purchase) override;
};

}  // namespace tidecrown
