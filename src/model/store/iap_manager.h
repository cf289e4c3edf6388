#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/task.h"
#include "model/designdata/types/loots.h"
#include "model/store/billing/open_iab_manager.h"
#include "model/store/brackwell/brackwell_helper.h"
#include "platform/services/billing.h"

namespace tidecrown {

class Pack;
class Trade;
struct IAPValidateRequest;

NAMED_ENUM(IAPManagerState, Uninitialized, Initializing, Initialized);
NAMED_ENUM(IAPProductsState, NeedUpdate, Updateing, Updated);
NAMED_ENUM(IAPFirstPartyLogin, Uninitialized, Initializing, Initialized);

/// One outcome of a purchase, as the events report it.
struct ExtendedPurchaseData {
    ExtendedPurchaseData(IAPResult result, base::Ref<StoreProduct> storeProduct, base::Ref<Trade> trade,
                         std::optional<platform::BillingPurchase> purchase,
                         std::optional<BrackwellReceipValidationResponse> brackwellResponse, std::string failReason);

    std::optional<platform::BillingPurchase> purchase;  // none when the store reported a failure without one
    base::Ref<StoreProduct> storeProduct;
    base::Ref<Trade> trade;
    std::optional<BrackwellReceipValidationResponse> brackwellResponse;  // none before the receipt check
    IAPResult result;
    std::string failReason;
};

/// Runs every real-money purchase from its start at the game server to its delivery: the store's sign-in, the store's
/// dialogue with the game server's transaction id as payload, the store backend's receipt check, the game server's
/// check and reward, and the consumption. A purchase is consumed only once its outcome is final: one whose checks
/// could not finish stays with the store, which reports it again at the next store login.
class IAPManager final : public base::Object {
public:
    static constexpr const char* ERR_TRANSACTIONVALIDATION_REQUESTFAIL = "ERR_TRANSACTIONVALIDATION_REQUESTFAIL";
    static constexpr const char* ERR_BRACKWELL_TIMEOUT = BrackwellHelper::TIMEOUT_CODE;
    static constexpr const char* DEV_ENVIRONMENT = "dev";

    using PurchaseStartedCallback = base::Action<const base::Ref<StoreProduct>&, const std::string&>;
    /// The rewards, the outcome and what consumes the purchase.
    using DeliveryEvent = base::Event<const Loots&, const ExtendedPurchaseData&, const base::Action<>&>;

    IAPManager();

    void Init();
    void SetBrackwellEnvironment(const std::string& environment);
    void SetAvialableProducs(const std::vector<base::Ref<Pack>>& packs);
    void Login();
    void PurchaseItem(const base::Ref<StoreProduct>& product, const std::string& tradeID,
                      PurchaseStartedCallback purchaseStartedCallback);
    void RestoreButton();
    void FirstPartyLoginCallback(const std::string& loginID);

    [[nodiscard]] static base::Ref<Trade> GetTradeFromPurchase(const base::Ref<StoreProduct>& product);
    [[nodiscard]] static base::Ref<Trade> GetTrade(const std::string& tradeID);

    [[nodiscard]] const std::vector<base::Ref<StoreProduct>>& Products() const { return products; }
    [[nodiscard]] OpenIABManager& Billing() const { return *_openIAB; }

    IAPManagerState state = IAPManagerState::Uninitialized;
    IAPProductsState productsState = IAPProductsState::NeedUpdate;
    IAPFirstPartyLogin firstPartyState = IAPFirstPartyLogin::Uninitialized;
    std::string initError;
    std::string querryError;

    DeliveryEvent onPurchaseSucceded;
    DeliveryEvent onPurchaseAlreadyFinished;
    base::Event<const ExtendedPurchaseData&> onPurchaseFailed;
    base::Event<> onProductsUpdated;

private:
    base::Task OpenIABInit(base::Action<> onSucceded, base::Action<const std::string&> OnFailed);
    base::Task PurchaseItemCorotuine(base::Ref<StoreProduct> product, std::string tradeID,
                                     PurchaseStartedCallback purchaseStartedCallback);
    base::Task RestoreItemCorotuine();
    void InitCallback(const std::string& error);
    void QuerryCallback(const std::string& error);
    void PurchaseCallback(IAPResult result, const base::Ref<StoreProduct>& purchaseRef,
                          const std::optional<platform::BillingPurchase>& purchase, bool isRestore, bool isPending);
    void BrackwellReceiptCallback(const BrackwellReceipValidationResponse& response,
                                  const platform::BillingPurchase& purchase,
                                  const base::Ref<StoreProduct>& purchaseRef);
    void ValidateAtServer(const IAPValidateRequest& request, const BrackwellReceipValidationResponse& response,
                          const platform::BillingPurchase& purchase, const base::Ref<StoreProduct>& purchaseRef);
    void OnServerValidationFailed(int code, const BrackwellReceipValidationResponse& response,
                                  const platform::BillingPurchase& purchase,
                                  const base::Ref<StoreProduct>& purchaseRef);
    void FetchFinishedRewards(const IAPValidateRequest& request, const BrackwellReceipValidationResponse& response,
                              const platform::BillingPurchase& purchase, const base::Ref<StoreProduct>& purchaseRef);
    void Deliver(DeliveryEvent& event, const Loots& rewards, const BrackwellReceipValidationResponse& response,
                 const platform::BillingPurchase& purchase, const base::Ref<StoreProduct>& purchaseRef);
    void Consume(const platform::BillingPurchase& purchase, const base::Ref<StoreProduct>& purchaseRef);
    void RaiseFailed(const ExtendedPurchaseData& outcome);

    base::Ref<OpenIABManager> _openIAB;
    std::vector<base::Ref<StoreProduct>> products;
};

}  // namespace tidecrown
