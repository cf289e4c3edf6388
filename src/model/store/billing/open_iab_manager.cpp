/*
 * Passes the game's purchase calls to the platform's billing service and turns the service's
 * events back into the callbacks given to Init. An inventory answer updates the listed products,
 * sets _isInitialized and replays the purchases the store still holds. A successful purchase goes
 * through ReportFound to a coroutine that waits for billing support, for a readable inventory and
 * for a listed product before it calls back, while a failure calls back at once. Init comes before
 * the rest, since it attaches the handlers and stores the callbacks and products they read.
 */
#include "model/store/billing/open_iab_manager.h"

#include "base/globals.h"
#include "base/json.h"
#include "base/log.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/store_data.h"
#include "model/store/billing/iap_coroutines.h"
#include "model/store/toolkit/game_constants.h"
#include "platform/device.h"

namespace tidecrown {
namespace {

using base::json::Value;
using platform::Billing;
using platform::BillingPurchase;

/// The inventory's maps are lists of [key, text] pairs.
std::vector<std::pair<std::string, std::string>> Entries(const Value& inventory, std::string_view key) {
    std::vector<std::pair<std::string, std::string>> entries;
    // Keeps the order of the list, and a repeated key gives two entries: [["a","x"],["a","y"]]
    // yields (a, x) and (a, y).
    for (const Value& entry : inventory.At(key).AsArray()) {
        entries.emplace_back(entry.AsArray().at(0).AsString(), entry.AsArray().at(1).AsString());
    }
    return entries;
}

}  // namespace

IAPCoroutines& IAPCoroutines::Instance() {
    return base::Global<IAPCoroutines>();
}

OpenIABManager::OpenIABManager() {
    RestartManager::Instance().Add(this);
}

// The events were given this raw pointer, so the handlers have to go before the object does. After
// a Clear this does nothing, as _subscribed is already false.
OpenIABManager::~OpenIABManager() {
    Unsubscribe();
}

bool OpenIABManager::IsDevice() {
    return platform::Device::IS_DEVICE;
}

void OpenIABManager::Init(std::vector<base::Ref<StoreProduct>> identifiers, PurchaseCallback purchaseCallback,
                          ErrorCallback initCallback, ErrorCallback querryCallback) {
    // Subscribing and storing the callbacks come before Billing's own Init, so that an event
    // raised during that call finds its handler and its callback. A second Init replaces callbacks
    // and products without attaching the handlers twice.
    Subscribe();
    _products = std::move(identifiers);
    _purchaseCallback = std::move(purchaseCallback);
    _initCallback = std::move(initCallback);
    _querryCallback = std::move(querryCallback);

    // The store backend checks the receipts, so the plugin does not.
    platform::BillingOptions options{
        .checkInventory = false,
        .checkInventoryTimeoutMs = 20000,
        .discoveryTimeoutMs = 10000,
        .verifyPurchases = false,
        .storeKeys = {{std::string(Billing::GOOGLE_STORE), GameConstants::GoogleStorePublicKey()}},
        .preferInstallerStore = true,
        .preferBestFit = true,
        .availableStores = {std::string(Billing::GOOGLE_STORE)}};
    // The service is told the ids listed at this moment; products that AddProduct brings in later
    // are not part of this call.
    std::vector<std::string> skus;
    for (const auto& product : _products) {
        skus.push_back(product->id);
    }
    Billing::Instance().Init(options, skus);
}

void OpenIABManager::Subscribe() {
    // The exchange sets the flag and tests its old value in one step. Without it a second Init
    // would attach each handler again and report every purchase twice.
    if (std::exchange(_subscribed, true)) {
        return;
    }
    Billing& billing = Billing::Instance();
    billing.billingSupported.Add(this, &OpenIABManager::OnBillingSupported);
    billing.billingNotSupported.Add(this, &OpenIABManager::OnBillingNotSupported);
    billing.queryInventorySucceeded.Add(this, &OpenIABManager::OnQueryInventorySucceeded);
    billing.queryInventoryFailed.Add(this, &OpenIABManager::OnQueryInventoryFailed);
    billing.purchaseSucceeded.Add(this, &OpenIABManager::OnPurchaseSucceeded);
    billing.purchaseFailed.Add(this, &OpenIABManager::OnPurchaseFailed);
    billing.consumeSucceeded.Add(this, &OpenIABManager::OnConsumeSucceeded);
    billing.consumeFailed.Add(this, &OpenIABManager::OnConsumeFailed);
    billing.transactionRestored.Add(this, &OpenIABManager::OnTransactionRestored);
    billing.restoreSucceeded.Add(this, &OpenIABManager::OnRestoreSucceeded);
}

void OpenIABManager::Unsubscribe() {
    if (!std::exchange(_subscribed, false)) {
        return;
    }
    Billing& billing = Billing::Instance();
    // Mirrors the list in Subscribe. An event added there but not here would go on calling a
    // manager that has been destroyed.
    for (base::EventBase* event : std::initializer_list<base::EventBase*>{
             &billing.billingSupported, &billing.billingNotSupported, &billing.queryInventorySucceeded,
             &billing.queryInventoryFailed, &billing.purchaseSucceeded, &billing.purchaseFailed,
             &billing.consumeSucceeded, &billing.consumeFailed, &billing.transactionRestored,
             &billing.restoreSucceeded}) {
        event->RemoveAll(this);
    }
}

void OpenIABManager::Clear(bool& removeOnClear) {
    // Goes before Unbind, so that nothing raised by the unbinding reaches this object. It also
    // resets _subscribed, which lets a later Init subscribe again.
    Unsubscribe();
    Billing::Instance().Unbind();
    removeOnClear = true;
}

// Sends the query at once; unlike Co_QuerryInventory, it waits neither for billing support nor for
// a running query.
void OpenIABManager::queryInventory(const std::vector<std::string>& sku) {
    Billing::Instance().QueryInventory(sku);
}

base::Task OpenIABManager::Co_QuerryInventory(std::vector<std::string> identifiers) {
    // Off a device billing support is not waited for, but a running query still is. No co_await
    // stands between the end of this loop and the setting of the flag, so two waiting routines
    // cannot both pass in the same frame. The two query handlers clear the flag again.
    while ((!_isBillingSupported && IsDevice()) || _queryInventoryInProgress) {
        co_await base::NextFrame();
    }
    _queryInventoryInProgress = true;
    Billing::Instance().QueryInventory(identifiers);
}

void OpenIABManager::Purchase(const base::Ref<StoreProduct>& product, const std::string& developerPayload) {
    // A refusal made here, before the service is involved, still names the product: the callback
    // gets a purchase that holds just the sku and the payload. ReportFailure, by contrast, passes
    // no purchase.
    const auto fail = [&] {
        if (_purchaseCallback) {
            _purchaseCallback(IAPResult::Failed, nullptr,
                              BillingPurchase{.sku = product->id, .developerPayload = developerPayload}, false, false);
        }
    };
    // The type decides between the two calls below. With an empty one IsOneOff is false, and the
    // product would be launched as a subscription.
    if (product->type.empty()) {
        base::Log::Warning("StoreProduc::type has to be filled.");
        return fail();
    }
    // Verify sets this flag once an inventory answer has described the product. Off a device it is
    // not required.
    if (!product->verified && IsDevice()) {
        base::Log::Warning("The product {} is not found on the native store", product->id);
        return fail();
    }
    _purchaseLaunched = true;
    if (product->IsOneOff()) {
        Billing::Instance().PurchaseProduct(product->id, developerPayload);
    } else {
        Billing::Instance().PurchaseSubscription(product->id, developerPayload);
    }
}

void OpenIABManager::FinishTransaction(const std::optional<BillingPurchase>& purchase,
                                       const base::Ref<StoreProduct>& /*purchaseRef*/) {
    // Failure callbacks carry no purchase, and then there is nothing to consume. A purchase that
    // is not consumed stays in the store's inventory and is reported again by the next query, so
    // this call belongs after the goods are granted.
    if (purchase) {
        Billing::Instance().ConsumeProduct(*purchase);
    }
}

void OpenIABManager::RestoreTransaction() {
    Billing::Instance().RestoreTransactions();
}

void OpenIABManager::SetPromotionOrder(const std::vector<std::string>& skus) {
    Billing::Instance().SetPromotionOrder(skus);
}

void OpenIABManager::SetPromotionVisibility(const std::string& productID, bool visibility) {
    Billing::Instance().SetPromotionVisibility(productID, visibility);
}

base::Ref<StoreProduct> OpenIABManager::FindProduct(const std::string& sku) const {
    const auto found = std::ranges::find_if(_products, [&](const auto& product) { return product->id == sku; });
    return found == _products.end() ? nullptr : *found;
}

void OpenIABManager::AddProduct(const base::Ref<StoreProduct>& product) {
    // An id that is already listed keeps its present object, which packs and the purchase flow may
    // share.
    if (!FindProduct(product->id)) {
        _products.push_back(product);
    }
}

void OpenIABManager::OnBillingSupported() {
    // Releases the routines that wait in Co_QuerryInventory and callPurchaseCallbackSucces. It is
    // set before the callback, so that a query started from there need not wait.
    _isBillingSupported = true;
    base::Log::Info("billingSupportedEvent");
    if (_initCallback) {
        _initCallback({});
    }
}

void OpenIABManager::OnBillingNotSupported(const std::string& error) {
    base::Log::Info("billingNotSupportedEvent: {}", error);
    if (_initCallback) {
        // An empty text would mean success to the callback, so a failure without a message gets
        // one.
        _initCallback(error.empty() ? "Billing not supported" : error);
    }
}

void OpenIABManager::OnQueryInventorySucceeded(const std::string& inventoryText) {
    // Cleared before anything is parsed, so that an unreadable inventory does not hold up the next
    // query.
    _queryInventoryInProgress = false;
    const auto inventory = base::json::TryDecode<Value>(inventoryText);
    try {
        if (inventory && inventory->Find("skuMap")) {
            // Products are updated before purchases are reported. Skus that are not listed are
            // skipped.
            for (const auto& [sku, productJson] : Entries(*inventory, "skuMap")) {
                if (const auto listed = FindProduct(sku)) {
                    listed->Verify(StoreProduct(productJson));
                }
            }
            // Lets the waiting deliveries go on. An empty skuMap sets it too; an entry that throws
            // leaves it as it was.
            _isInitialized = true;
        }
        if (inventory && inventory->Find("purchaseMap")) {
            for (const auto& [key, text] : Entries(*inventory, "purchaseMap")) {
                // Text in front of the JSON is dropped: from x{"a":1} just {"a":1} is decoded.
                // Without a brace there is no purchase, and the entry is logged and skipped.
                const size_t brace = text.find('{');
                const auto purchase = brace == std::string::npos
                                          ? std::nullopt
                                          : base::json::TryDecode<BillingPurchase>(text.substr(brace));
                if (purchase) {
                    ReportFound(*purchase, true, "purchaseSucceededEvent error: cannot find product");
                } else {
                    base::Log::Warning("purchaseSucceededEvent error: cannot read the purchase of {}", key);
                }
            }
        }
    } catch (const base::json::Error& error) {
        base::Log::Warning("queryInventorySucceededEvent: an unreadable inventory: {}", error.what());
    }
    std::vector<int>& failed = Billing::Instance().FailedTransactions();
    // The service's list is emptied before the first callback runs, so each failure is reported
    // once even if a callback leads to another query.
    for (const int result : std::exchange(failed, {})) {
        ReportFailure(static_cast<IAPResult>(result));
    }
    if (_querryCallback) {
        _querryCallback({});
    }
}

void OpenIABManager::OnQueryInventoryFailed(const std::string& error) {
    _queryInventoryInProgress = false;
    base::Log::Info("queryInventoryFailedEvent: {}", error);
    if (_querryCallback) {
        _querryCallback(error.empty() ? "Inventory query failed" : error);
    }
}

void OpenIABManager::ReportFound(const BillingPurchase& purchase, bool retrieved, std::string_view unknown) {
    if (!FindProduct(purchase.sku)) {
        // A purchase whose offer has left the shop is still delivered, as long as the store table knows its pack.
        for (const auto& [code, pack] : Design().storeData->packs) {
            if (pack->GetPackStoreID() == purchase.sku) {
                // This is the pack's own shared product, perhaps not yet verified. That is enough
                // for delivery, which needs the sku to be listed and does not look at the flag.
                AddProduct(StoreProduct::GetStorePack(*pack));
                break;
            }
        }
    }
    if (!FindProduct(purchase.sku)) {
        base::Log::Warning("{}{}", unknown, purchase.sku);
        return;
    }
    base::Log::Info("_purchaseCallback (IAPResult.Successful, purchaseRef, purchase, false);");
    // Each purchase waits in a routine of its own, so one whose product is not ready does not hold
    // back the others.
    IAPCoroutines::Instance().StartCoroutine(callPurchaseCallbackSucces(purchase, retrieved));
}

void OpenIABManager::OnPurchaseSucceeded(const BillingPurchase& purchase) {
    base::Log::Info("purchaseSucceededEvent: {}", purchase.ToString());
    // Until Purchase has launched something, a success cannot stem from this object, so it counts
    // as retrieved; afterwards it counts as new.
    ReportFound(purchase, !_purchaseLaunched, "purchaseSucceededEvent error: cannot find product");
}

void OpenIABManager::OnPurchaseFailed(int /*code*/, const std::string& message) {
    base::Log::Info("purchaseFailedEvent: {}", message);
    // The message text alone tells a cancelled purchase from a failed one; the code is not used.
    ReportFailure(message == Billing::CANCELLED_MESSAGE ? IAPResult::Cancelled : IAPResult::Failed);
}

void OpenIABManager::purchaseDefferedEvent(int /*errorCode*/, const std::string& message) {
    base::Log::Info("purchaseDefferedEvent: {}", message);
    ReportFailure(IAPResult::Deffered);
}

void OpenIABManager::ReportFailure(IAPResult result) {
    if (_purchaseCallback) {
        // The service's failure event brings a code and a text but no sku, so neither product nor
        // purchase can be named.
        _purchaseCallback(result, nullptr, std::nullopt, false, false);
    }
}

void OpenIABManager::OnConsumeSucceeded(const BillingPurchase& purchase) {
    base::Log::Info("consumePurchaseSucceededEvent: {}", purchase.ToString());
}

void OpenIABManager::OnConsumeFailed(const std::string& error) {
    base::Log::Info("consumePurchaseFailedEvent: {}", error);
}

void OpenIABManager::OnTransactionRestored(const BillingPurchase& purchase) {
    base::Log::Info("transactionRestoredEvent: {}", purchase.ToString());
    ReportFound(purchase, true, "transactionRestoredEvent error: cannot find product");
}

void OpenIABManager::OnRestoreSucceeded(const std::string& message) {
    base::Log::Info(message);
}

base::Task OpenIABManager::callPurchaseCallbackSucces(BillingPurchase purchase, bool retrieved) {
    if (!_purchaseCallback) {
        base::Log::Info("_purchaseCallback is null.");
    }
    while (!_isBillingSupported && IsDevice()) {
        co_await base::NextFrame();
    }
    // Waits for an inventory answer with a skuMap, so that the listed products have taken what the
    // store says of them before one is handed over.
    while (!_isInitialized) {
        co_await base::NextFrame();
    }
    base::Ref<StoreProduct> product = FindProduct(purchase.sku);
    while (!product) {
        co_await base::NextFrame();
        // Looked up afresh each frame, because the list can change while the routine sleeps.
        product = FindProduct(purchase.sku);
    }
    if (_purchaseCallback) {
        // The one flag fills both isRestore and isPending: a purchase found in the inventory
        // arrives with true and true, one just launched with false and false.
        _purchaseCallback(IAPResult::Successful, product, purchase, retrieved, retrieved);
    }
}

}  // namespace tidecrown
