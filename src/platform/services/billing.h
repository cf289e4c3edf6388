#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/json.h"

namespace platform {

/// One purchase as the platform's store reports it.
struct BillingPurchase {
    std::string itemType;
    std::string orderId;
    std::string packageName;
    std::string sku;
    std::string developerPayload;
    std::string originalJson;  // the receipt as the store signed it; holds the purchase token
    std::string signature;
    std::string token;

    /// Leaves out the receipt and the signature, which prove the purchase to anyone who has them.
    [[nodiscard]] std::string ToString() const;
};
JSON_FIELDS(BillingPurchase, itemType, orderId, packageName, sku, developerPayload, originalJson, signature, token);

/// How the billing service is to be set up.
struct BillingOptions {
    bool checkInventory = false;
    int checkInventoryTimeoutMs = 0;
    int discoveryTimeoutMs = 0;
    bool verifyPurchases = true;
    std::map<std::string, std::string> storeKeys;  // store name, public key
    bool preferInstallerStore = true;
    bool preferBestFit = true;
    std::vector<std::string> availableStores;
};
JSON_FIELDS(BillingOptions, checkInventory, checkInventoryTimeoutMs, discoveryTimeoutMs, verifyPurchases, storeKeys,
            preferInstallerStore, preferBestFit, availableStores);

/// The phone's in-app billing service. Its events are raised on the main thread, in a later frame.
class Billing {
public:
    static constexpr std::string_view GOOGLE_STORE = "com.google.play";
    static constexpr std::string_view CANCELLED_MESSAGE = "Transaction cancelled";

    static Billing& Instance();
    virtual ~Billing() = default;

    /// Answers with `billingSupported` or `billingNotSupported`.
    virtual void Init(const BillingOptions& options, const std::vector<std::string>& skus) = 0;
    /// Every product when `skus` is empty. The inventory is {"purchaseMap":[[sku, text], ...], "skuMap":[[sku, json],
    /// ...]}, where a purchase's text ends with its JSON.
    virtual void QueryInventory(const std::vector<std::string>& skus) = 0;
    virtual void PurchaseProduct(const std::string& sku, const std::string& developerPayload) = 0;
    virtual void PurchaseSubscription(const std::string& sku, const std::string& developerPayload) = 0;
    virtual void ConsumeProduct(const BillingPurchase& purchase) = 0;
    virtual void RestoreTransactions() = 0;
    virtual void SetPromotionOrder(const std::vector<std::string>& skus) = 0;
    virtual void SetPromotionVisibility(const std::string& sku, bool visible) = 0;
    /// Stops all events.
    virtual void Unbind() = 0;
    /// Results of purchases that failed before they could be reported.
    virtual std::vector<int>& FailedTransactions() = 0;

    base::Event<> billingSupported;
    base::Event<const std::string&> billingNotSupported;
    base::Event<const std::string&> queryInventorySucceeded;
    base::Event<const std::string&> queryInventoryFailed;
    base::Event<const BillingPurchase&> purchaseSucceeded;
    base::Event<int, const std::string&> purchaseFailed;
    /// A parent has to approve the purchase first.
    base::Event<int, const std::string&> purchaseDeferred;
    base::Event<const BillingPurchase&> consumeSucceeded;
    base::Event<const std::string&> consumeFailed;
    base::Event<const BillingPurchase&> transactionRestored;
    base::Event<const std::string&> restoreSucceeded;
};

NAMED_ENUM(BillingDialogue, Bought, Cancelled, Failed, Deferred);

struct BillingProduct {
    std::string sku;
    std::string title;
    std::string description;
    std::string price;  // as shown, "$4.99"
    double priceValue = 0;
    std::string currency;
};
JSON_FIELDS(BillingProduct, sku, title, description, price, priceValue, currency);

/// What the stand-in sells and answers, and what it was asked. Purchases stay until they are consumed, across runs.
/// Without a file, it sells what the installed `stand-ins/billing.json` lists.
struct BillingAnswers {
    static constexpr std::string_view FILE_NAME = "billing";

    /// The file, else the installed catalogue.
    static BillingAnswers Read();

    bool supported = true;
    std::vector<BillingProduct> catalogue;
    BillingDialogue nextDialogue = BillingDialogue::Bought;
    std::vector<BillingPurchase> purchases;  // not consumed
    std::vector<BillingPurchase> consumed;
    std::vector<std::string> launched;  // the skus of the dialogues opened, "subscription:" before a subscription's
    BillingOptions options;
    int lastOrder = 0;
};
JSON_FIELDS(BillingAnswers, supported, catalogue, nextDialogue, purchases, consumed, launched, options, lastOrder);

}  // namespace platform
