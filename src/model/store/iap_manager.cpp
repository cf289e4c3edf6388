/*
 * Takes a real-money purchase through a chain of asynchronous steps, each started by the callback
 * of the one before: store sign-in and product query, a transaction id from the game server, the
 * store's own purchase, the receipt check, the game server's validation, then delivery or failure
 * events. Sign-in and product query are driven by two state fields that coroutines poll frame by
 * frame, so several callers can share one attempt. The transaction id travels through the store as
 * the purchase's developer payload and comes back as the key for validation. Outcomes reported as
 * Postponed leave the purchase unconsumed.
 */
#include "model/store/iap_manager.h"

#include <fmt/core.h>

#include "base/log.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/store_data.h"
#include "model/game/game_flow.h"
#include "model/game/prompts.h"
#include "model/network/messages/store_messages.h"
#include "model/network/online_constants.h"
#include "model/network/requests_manager.h"
#include "model/network/server_response_constants.h"
#include "model/store/billing/iap_coroutines.h"
#include "model/text/lm.h"

namespace tidecrown {
namespace {

using platform::BillingPurchase;
using Codes = ServerResponseConstants;

constexpr const char* RESTORE_LOG = "[IAPManager]Restore Successful, sending receipt to Brackwell ...";
constexpr const char* PURCHASE_LOG = "[IAPManager]Purchase Successful, sending receipt to Brackwell ...";

/// How the game server's refusals of a validation are answered.
struct ValidationRefusal {
    // Both texts point at string literals, so copying a refusal is cheap and nothing has to be
    // freed.
    const char* log;
    // True finishes the purchase at the store along with the failure. False goes with Postponed in
    // the table below and leaves the purchase open for another check.
    bool consumed;
    IAPResult result;
    const char* reason;
};

/// The codes that the game server gives when it could not reach what the check needs postpone the purchase, like
/// the server's own crash: the player has paid, and the next start asks again.
std::optional<ValidationRefusal> KnownRefusal(int code) {
    switch (code) {
        case Codes::SERVER_CRASH_ERROR:
            return ValidationRefusal{
                "[IAPManager] Server Validation failed. Server crash error. Postponing receipt "
                "validation for later.",
                false, IAPResult::Postponed, "Server crashed."};
        case Codes::S2S_CALL_FAILED:
        case Codes::SERVER_SPAM_ERROR:
            return ValidationRefusal{
                "[IAPManager] Server Validation failed. The server is busy. Postponing receipt "
                "validation for later.",
                false, IAPResult::Postponed, "Server busy."};
        // The one listed code that ends the purchase: it is consumed and reported as Failed, while
        // the others keep it open.
        case Codes::BRACKWELL_DIFFERENT_GAME_ACCOUNT:
            return ValidationRefusal{"[IAPManager] Server Validation Succesfull; but for andother gameID", true,
                                     IAPResult::Failed, "Server Validation Succesfull; but for andother userID."};
        case Codes::BRACKWELL_TIMEOUT:
            return ValidationRefusal{
                "[IAPManager] Server Validation failed. Brackwell is down. Postponing receipt "
                "validation for later.",
                false, IAPResult::Postponed, "Brackwell server is down."};
        // An unlisted code is left to OnServerValidationFailed, which treats it as a final failure
        // and builds the reason from the code itself.
        default:
            return std::nullopt;
    }
}

}  // namespace

// Callers build this from brace lists, so the parameter order matters: result, product, trade,
// purchase, response, reason. The members are declared in another order, and that is the order in
// which they are initialized.
ExtendedPurchaseData::ExtendedPurchaseData(IAPResult result, base::Ref<StoreProduct> storeProduct,
                                           base::Ref<Trade> trade, std::optional<BillingPurchase> purchase,
                                           std::optional<BrackwellReceipValidationResponse> brackwellResponse,
                                           std::string failReason)
    : purchase(std::move(purchase)),
      storeProduct(std::move(storeProduct)),
      trade(std::move(trade)),
      brackwellResponse(std::move(brackwellResponse)),
      result(result),
      failReason(std::move(failReason)) {}

IAPManager::IAPManager() = default;

// Must run before Login, PurchaseItem or RestoreButton, since they reach through _openIAB, which
// is null until here. Resetting both states makes the next OpenIABInit sign in and query the
// products again with the new wrapper. The product list itself is kept.
void IAPManager::Init() {
    auto wrapper = base::Make<OpenIABManager>();
    state = IAPManagerState::Uninitialized;
    productsState = IAPProductsState::NeedUpdate;
    firstPartyState = IAPFirstPartyLogin::Initialized;
    _openIAB = std::move(wrapper);
}

void IAPManager::SetBrackwellEnvironment(const std::string& environment) {
    // Every login may name another environment, so the flag is set both ways.
    BrackwellHelper::SetIsDevelopment(environment == DEV_ENVIRONMENT);
    // A login may also bring another player, so an id remembered from the previous session must
    // not reach the next check.
    BrackwellHelper::Reset();
}

// Replaces the whole list; the packs must not be null, as each is dereferenced.
void IAPManager::SetAvialableProducs(const std::vector<base::Ref<Pack>>& packs) {
    products.clear();
    for (const base::Ref<Pack>& pack : packs) {
        products.push_back(StoreProduct::GetStorePack(*pack));
    }
    // Makes the next OpenIABInit query the store for the new ids even when the sign-in is already
    // done.
    productsState = IAPProductsState::NeedUpdate;
}

// Passes no callbacks: the result shows in state and productsState, the error strings and
// onProductsUpdated. Purchases the store reports after sign-in arrive through PurchaseCallback,
// without any PurchaseItem call.
void IAPManager::Login() {
    IAPCoroutines::Instance().StartCoroutine(OpenIABInit({}, {}));
}

void IAPManager::PurchaseItem(const base::Ref<StoreProduct>& product, const std::string& tradeID,
                              PurchaseStartedCallback purchaseStartedCallback) {
    IAPCoroutines::Instance().StartCoroutine(
        PurchaseItemCorotuine(product, tradeID, std::move(purchaseStartedCallback)));
}

void IAPManager::RestoreButton() {
    IAPCoroutines::Instance().StartCoroutine(RestoreItemCorotuine());
}

base::Task IAPManager::RestoreItemCorotuine() {
    bool succeeded = false;
    // The lambda may refer to the local flag because the coroutine's frame keeps it alive across
    // the wait. A failed login skips the restore; the callbacks have already logged the error.
    co_await OpenIABInit([&succeeded] { succeeded = true; }, {});
    if (succeeded) {
        _openIAB->RestoreTransaction();
    }
}

void IAPManager::FirstPartyLoginCallback(const std::string& loginID) {
    if (loginID.empty()) {
        firstPartyState = IAPFirstPartyLogin::Uninitialized;
        base::Log::Info("[IAPManager] FirstPartyLogin failed.");
    } else {
        firstPartyState = IAPFirstPartyLogin::Initialized;
        base::Log::Info("[IAPManager] FirstPartyLogin succesfully.");
    }
}

// Finds the trade by comparing store ids, since a store product holds no link back to its trade
// here. Gives null for a null product or when no pack matches. Should two trades share a store id,
// the first in table order wins.
base::Ref<Trade> IAPManager::GetTradeFromPurchase(const base::Ref<StoreProduct>& product) {
    if (!product) {
        return nullptr;
    }
    for (const auto& [code, trade] : Design().storeData->trades) {
        if (const base::Ref<Pack> pack = trade->GetStorePack(); pack && pack->GetPackStoreID() == product->id) {
            return trade;
        }
    }
    return nullptr;
}

// Gives null for an unknown id, unlike a lookup that would insert or throw.
base::Ref<Trade> IAPManager::GetTrade(const std::string& tradeID) {
    const auto* found = Design().storeData->trades.Find(tradeID);
    return found ? *found : nullptr;
}

// Brings the store to a signed-in state with current products, doing only what is still missing,
// then calls exactly one of the two callbacks if it is set. With state Initialized and
// productsState Updated it succeeds without waiting a frame; after a failure the state falls back,
// so the next call tries again.
base::Task IAPManager::OpenIABInit(base::Action<> onSucceded, base::Action<const std::string&> OnFailed) {
    if (state == IAPManagerState::Uninitialized) {
        // Set before the call to Init, so that a callback arriving during the call is not
        // overwritten, and so that a second caller waits below instead of signing in twice.
        state = IAPManagerState::Initializing;
        base::Log::Info("[IAPManager] Silent store login");
        _openIAB->Init(
            products,
            [this](IAPResult result, const base::Ref<StoreProduct>& purchaseRef,
                   const std::optional<BillingPurchase>& purchase, bool isRestore,
                   bool isPending) { PurchaseCallback(result, purchaseRef, purchase, isRestore, isPending); },
            [this](const std::string& error) { InitCallback(error); },
            [this](const std::string& error) { QuerryCallback(error); });
    }
    // Callers that arrive during someone else's sign-in wait here too, and all of them go on once
    // InitCallback changes the state.
    while (state == IAPManagerState::Initializing) {
        co_await base::NextFrame();
    }
    // Back at Uninitialized after the wait means the attempt failed, and initError holds its
    // message.
    if (state == IAPManagerState::Uninitialized) {
        base::CallIfSet(OnFailed, "Store login failed. " + initError);
        co_return;
    }
    if (productsState == IAPProductsState::NeedUpdate) {
        // Marked before the query for the same reason as the sign-in: one query serves every
        // waiting caller, and an early answer stays in place.
        productsState = IAPProductsState::Updateing;
        std::vector<std::string> ids;
        for (const auto& product : products) {
            ids.push_back(product->id);
        }
        _openIAB->queryInventory(ids);
    }
    while (productsState == IAPProductsState::Updateing) {
        co_await base::NextFrame();
    }
    // QuerryCallback leaves Updated on success and NeedUpdate on an error, which is how the two
    // endings are told apart.
    if (productsState == IAPProductsState::Updated) {
        base::CallIfSet(onSucceded);
    } else {
        base::CallIfSet(OnFailed, "Store product update failed. " + querryError);
    }
}

// An empty error means success. On failure the state returns to Uninitialized, which both releases
// the waiting coroutines and allows a retry.
void IAPManager::InitCallback(const std::string& error) {
    if (error.empty()) {
        base::Log::Info("[IAPManager] Init ended succesfully.");
        state = IAPManagerState::Initialized;
    } else {
        base::Log::Warning("[IAPManager] Error during init : {}", error);
        state = IAPManagerState::Uninitialized;
        initError = error;
    }
}

void IAPManager::QuerryCallback(const std::string& error) {
    if (error.empty()) {
        base::Log::Info("[IAPManager] Querry products succesfully.");
        // Changed before the event is raised, so listeners that read productsState already see the
        // new value.
        productsState = IAPProductsState::Updated;
        onProductsUpdated.Raise();
    } else {
        base::Log::Warning("[IAPManager] Error during Querry products : {}", error);
        productsState = IAPProductsState::NeedUpdate;
        querryError = error;
    }
}

// Takes the product, id and callback by value because the coroutine outlives the call that started
// it, and references could dangle after the first wait.
base::Task IAPManager::PurchaseItemCorotuine(base::Ref<StoreProduct> product, std::string tradeID,
                                             PurchaseStartedCallback purchaseStartedCallback) {
    std::optional<std::string> failure;
    bool succeeded = false;
    co_await OpenIABInit([&succeeded] { succeeded = true; }, [&failure](const std::string& error) { failure = error; });
    if (!succeeded) {
        base::Log::Warning("[IAPManager] Store login failed: {}", failure.value_or(""));
        Prompts::ShowMessage("", LM::_("SHOP_PURCHASE_UNAVAILABLE"));
        co_return;
    }
    base::Log::Info("[IAPManager] Client-Server IAPStart");
    // The server must issue the transaction id before the store is opened, because that id becomes
    // the payload that ties the paid purchase to this trade. If the server refuses, the store is
    // never opened, and only a log line follows: neither the started callback nor onPurchaseFailed
    // is called.
    Requests().IAPStart(
        {.trade_id = tradeID},
        Guarded([this, product, callback = std::move(purchaseStartedCallback)](const IAPStartResponse& started) {
            base::Log::Info("[IAPManager] IAPStart uniqueID:{}", started.transaction_id);
            _openIAB->Purchase(product, started.transaction_id);
            base::CallIfSet(callback, product, started.transaction_id);
        }),
        [](int) { base::Log::Warning("[IAPManager] Trade not validated by server"); });
}

void IAPManager::RaiseFailed(const ExtendedPurchaseData& outcome) {
    if (onPurchaseFailed.HasListeners()) {
        onPurchaseFailed.Raise(outcome);
    }
}

void IAPManager::Consume(const BillingPurchase& purchase, const base::Ref<StoreProduct>& purchaseRef) {
    _openIAB->FinishTransaction(purchase, purchaseRef);
}

// Entry point for everything the store reports, new or restored; isRestore only changes the log
// text, and both kinds go through the same checks. A success with a payload goes on to the receipt
// check, and every other branch ends in onPurchaseFailed.
void IAPManager::PurchaseCallback(IAPResult result, const base::Ref<StoreProduct>& purchaseRef,
                                  const std::optional<BillingPurchase>& purchase, bool isRestore, bool /*isPending*/) {
    if (Flow().CurrentState() == GameFlowState::RESTART_GAME) {
        return;  // the store reports it again after the restart
    }
    IAPResult outcome = IAPResult::Cancelled;
    std::string reason;
    if (result == IAPResult::Deffered) {
        base::Log::Info("[IAPManager] Need parent aproval. Deferring purchase for later.");
        outcome = IAPResult::Deffered;
        reason = "Need parent aproval.";
    } else if (result == IAPResult::Successful && purchase && !purchase->developerPayload.empty()) {
        base::Log::Info("[IAPManager] PurchaseCallback with payload:{}", purchase->developerPayload);
        base::Log::Info(isRestore ? RESTORE_LOG : PURCHASE_LOG);
        BrackwellHelper::SendReceiptToBrackwell(
            Guarded([this](const BrackwellReceipValidationResponse& response, const BillingPurchase& checked,
                           const base::Ref<StoreProduct>& checkedRef) {
                BrackwellReceiptCallback(response, checked, checkedRef);
            }),
            *purchase, purchaseRef);
        // The outcome is not known yet; BrackwellReceiptCallback carries on when the answer
        // arrives.
        return;
    } else if (result == IAPResult::Successful) {
        base::Log::Warning(
            "[IAPManager] PurchaseCallback without DeveloperPayload. Could not confirm transaction. Discarding "
            "transaction.");
        // Without a payload there is no transaction id to validate, so the purchase is finished at
        // once. Consume is not used because the purchase itself may be absent here, and Consume
        // needs one.
        _openIAB->FinishTransaction(purchase, purchaseRef);
        outcome = IAPResult::Failed;
        reason = "Purchase without transactionID.";
    } else {
        base::Log::Info("[IAPManager] Purchase Failed. (Closed by user)");
        // The outcome keeps its initial value, Cancelled.
        reason = "Closed by user.";
    }
    RaiseFailed({outcome, purchaseRef, GetTradeFromPurchase(purchaseRef), purchase, std::nullopt, reason});
}

// Sorts the verdict by code_str alone. The two unreachable cases postpone without consuming, "OK"
// moves on to the game server, and any other text, an empty one included, consumes the purchase
// and reports Failed.
void IAPManager::BrackwellReceiptCallback(const BrackwellReceipValidationResponse& response,
                                          const BillingPurchase& purchase, const base::Ref<StoreProduct>& purchaseRef) {
    IAPResult outcome = IAPResult::Failed;
    std::string reason;
    if (response.code_str == ERR_TRANSACTIONVALIDATION_REQUESTFAIL) {
        base::Log::Warning(
            "[IAPManager] Brackwell Receipt Validation failed. Unable to connect to store(google/apple). Postponing "
            "receipt validation for later.");
        outcome = IAPResult::Postponed;
        reason = "Google/Apple server is down.";
    } else if (response.code_str == ERR_BRACKWELL_TIMEOUT) {
        base::Log::Warning(
            "[IAPManager] Brackwell Receipt Validation failed. Unable to connect to Brackwell. Postponing receipt "
            "validation for later.");
        outcome = IAPResult::Postponed;
        reason = "Brackwell server is down.";
    } else if (response.code_str == "OK") {
        base::Log::Info(
            "[IAPManager] Brackwell Receipt Validation Successful, sending transaction id to server to validate and "
            "receive items.");
        // The payload returns as the transaction id that IAPStart issued, paired with the id from
        // the receipt check, so the server can match the two.
        ValidateAtServer(
            {.transaction_id = purchase.developerPayload, .kestrova_transaction_id = response.kestrova_transaction_id},
            response, purchase, purchaseRef);
        return;
    } else {
        base::Log::Warning("[IAPManager] Brackwell Receip Validation Error : {}", response.ToString());
        Consume(purchase, purchaseRef);
        reason = "Brackwell receip validation failed.";
    }
    RaiseFailed({outcome, purchaseRef, GetTradeFromPurchase(purchaseRef), purchase, response, reason});
}

// The handlers copy the response, purchase and product, as the answer comes after the caller's
// references may have gone.
void IAPManager::ValidateAtServer(const IAPValidateRequest& request, const BrackwellReceipValidationResponse& response,
                                  const BillingPurchase& purchase, const base::Ref<StoreProduct>& purchaseRef) {
    Requests().IAPValidate(
        request, Guarded([this, response, purchase, purchaseRef](const IAPValidateResponse& validated) {
            base::Log::Info("[IAPManager] Server Validation Succesfull.");
            // An answer without rewards still delivers, with an empty set, so the purchase can be
            // consumed.
            Deliver(onPurchaseSucceded, validated.rewards.value_or(Loots{}), response, purchase, purchaseRef);
        }),
        Guarded([this, request, response, purchase, purchaseRef](int code) {
            // Not treated as a failure: an earlier validation may have gone through without the
            // purchase being consumed. The rewards are fetched again with the same request.
            if (code == Codes::BRACKWELL_TRANSACTION_ALREADY_FINISHED) {
                base::Log::Info("[IAPManager] Transaction already finished. Show popup again.");
                FetchFinishedRewards(request, response, purchase, purchaseRef);
            } else {
                OnServerValidationFailed(code, response, purchase, purchaseRef);
            }
        }));
}

void IAPManager::OnServerValidationFailed(int code, const BrackwellReceipValidationResponse& response,
                                          const BillingPurchase& purchase, const base::Ref<StoreProduct>& purchaseRef) {
    // Defaults for a code outside the table: consumed and Failed. The null texts are never read,
    // since that branch writes its own. If 42 is unlisted and its message is "Busy", the reason
    // becomes "Server double checking failed. Server Error:42 (Busy)".
    ValidationRefusal refusal{nullptr, true, IAPResult::Failed, nullptr};
    std::string reason;
    if (const auto known = KnownRefusal(code)) {
        refusal = *known;
        reason = refusal.reason;
        base::Log::Warning(refusal.log);
    } else {
        const std::string message = OnlineConstants::GetErrorMessage(code);
        base::Log::Warning("[IAPManager] Server Validation failed. error:{}", message);
        reason = fmt::format("Server double checking failed. Server Error:{} ({})", code, message);
    }
    // Finished before the event, so listeners of a final failure find the purchase already handed
    // back to the store wrapper.
    if (refusal.consumed) {
        Consume(purchase, purchaseRef);
    }
    RaiseFailed({refusal.result, purchaseRef, GetTradeFromPurchase(purchaseRef), purchase, response, reason});
}

void IAPManager::FetchFinishedRewards(const IAPValidateRequest& request,
                                      const BrackwellReceipValidationResponse& response,
                                      const BillingPurchase& purchase, const base::Ref<StoreProduct>& purchaseRef) {
    Requests().GetTransactionRewards(
        request, Guarded([this, response, purchase, purchaseRef](const IAPValidateResponse& finished) {
            // Raised through its own event, so listeners can tell a repeated delivery from a first
            // one.
            Deliver(onPurchaseAlreadyFinished, finished.rewards.value_or(Loots{}), response, purchase, purchaseRef);
        }),
        Guarded([this, purchase, purchaseRef](int) {
            base::Log::Info("[IAPManager] Transaction not for the current user, discard.");
            Consume(purchase, purchaseRef);
        }));
}

// Hands the rewards to the listeners together with the action that consumes the purchase, so they
// choose the moment. A listener has to call that action, or the purchase stays open at the store.
void IAPManager::Deliver(DeliveryEvent& event, const Loots& rewards, const BrackwellReceipValidationResponse& response,
                         const BillingPurchase& purchase, const base::Ref<StoreProduct>& purchaseRef) {
    // With no listener nobody would call the finishing action, so the purchase is consumed right
    // away.
    if (!event.HasListeners()) {
        Consume(purchase, purchaseRef);
        return;
    }
    // Holds copies of the purchase and product, because a listener may keep the action and call it
    // long after this method returns.
    const base::Action<> finish = Guarded([this, purchase, purchaseRef] { Consume(purchase, purchaseRef); });
    event.Raise(
        rewards,
        {IAPResult::Successful, purchaseRef, GetTradeFromPurchase(purchaseRef), purchase, response, "Successful."},
        finish);
}

}  // namespace tidecrown
