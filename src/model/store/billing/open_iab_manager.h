#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "base/task.h"
#include "model/game/restart_manager.h"
#include "model/store/billing/iap_result.h"
#include "model/store/billing/store_product.h"
#include "platform/services/billing.h"

namespace tidecrown {

/// The game's side of the platform's billing service: signs in with the game's products, merges what the store says of
/// them, launches and consumes purchases, and reports every purchase that the store still holds unconsumed at each
/// inventory query, so that none is lost.
class OpenIABManager final : public base::Object, public IClearable {
public:
    /// An empty error is a success.
    using ErrorCallback = std::function<void(const std::string& error)>;
    using PurchaseCallback =
        std::function<void(IAPResult result, const base::Ref<StoreProduct>& purchaseRef,
                           const std::optional<platform::BillingPurchase>& purchase, bool isRestore, bool isPending)>;

    OpenIABManager();
    ~OpenIABManager() override;

    void Init(std::vector<base::Ref<StoreProduct>> identifiers, PurchaseCallback purchaseCallback,
              ErrorCallback initCallback, ErrorCallback querryCallback);
    void queryInventory(const std::vector<std::string>& sku);
    void Purchase(const base::Ref<StoreProduct>& product, const std::string& developerPayload);
    void FinishTransaction(const std::optional<platform::BillingPurchase>& purchase,
                           const base::Ref<StoreProduct>& purchaseRef);
    void RestoreTransaction();
    void Clear(bool& removeOnClear) override;

    /// Waits while billing is unsupported or another query runs; an empty list asks for every product.
    base::Task Co_QuerryInventory(std::vector<std::string> identifiers);
    void SetPromotionOrder(const std::vector<std::string>& skus);
    void SetPromotionVisibility(const std::string& productID, bool visibility);
    void purchaseDefferedEvent(int errorCode, const std::string& message);

    [[nodiscard]] bool IsInitialized() const { return _isInitialized; }
    [[nodiscard]] std::vector<base::Ref<StoreProduct>>& AvailabeProducts() { return _products; }
    [[nodiscard]] static bool IsDevice();
    /// The first listed product of that id.
    [[nodiscard]] base::Ref<StoreProduct> FindProduct(const std::string& sku) const;
    /// Lists a product from now on, for purchases of offers that have left the shop.
    void AddProduct(const base::Ref<StoreProduct>& product);

private:
    void Subscribe();
    void Unsubscribe();
    void OnBillingSupported();
    void OnBillingNotSupported(const std::string& error);
    void OnQueryInventorySucceeded(const std::string& inventory);
    void OnQueryInventoryFailed(const std::string& error);
    void OnPurchaseSucceeded(const platform::BillingPurchase& purchase);
    void OnPurchaseFailed(int code, const std::string& message);
    void OnConsumeSucceeded(const platform::BillingPurchase& purchase);
    void OnConsumeFailed(const std::string& error);
    void OnTransactionRestored(const platform::BillingPurchase& purchase);
    void OnRestoreSucceeded(const std::string& message);
    void ReportFailure(IAPResult result);
    /// `unknown` is logged, with the sku, for a purchase that no pack knows.
    void ReportFound(const platform::BillingPurchase& purchase, bool retrieved, std::string_view unknown);
    base::Task callPurchaseCallbackSucces(platform::BillingPurchase purchase, bool retrieved);

    bool _isInitialized = false;
    bool _isBillingSupported = false;
    bool _queryInventoryInProgress = false;
    bool _subscribed = false;
    bool _purchaseLaunched = false;
    PurchaseCallback _purchaseCallback;
    ErrorCallback _initCallback;
    ErrorCallback _querryCallback;
    std::vector<base::Ref<StoreProduct>> _products;
};

}  // namespace tidecrown
