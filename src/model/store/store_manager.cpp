/*
 * Takes the shop from the server's trade list to the popup that ends a purchase. The ids in the
 * server's answer are matched against the design data, and the packs behind the matching trades go
 * to the purchase manager, which is then logged in. Buying a primary-store trade starts a purchase
 * there and records its transaction id for this run. The outcome comes back through three events,
 * which Init subscribes to and Reset unsubscribes from. A postponed purchase is looked up in the
 * recorded ids to choose the message that the player sees.
 */
#include "model/store/store_manager.h"

#include "base/log.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/store_data.h"
#include "model/economy/rewards/rewards_manager.h"
#include "model/game/game_manager.h"
#include "model/game/prompts.h"
#include "model/game/screen_journal.h"
#include "model/network/messages/store_messages.h"
#include "model/network/online_constants.h"
#include "model/network/requests_manager.h"
#include "model/store/iap_manager.h"
#include "model/store/online_services_manager.h"
#include "model/text/lm.h"

namespace tidecrown {
namespace {

constexpr const char* SECONDARY_STORE = "Secondary store not implemented";
// Localisation key of the title that both messages about a postponed purchase share.
constexpr const char* DELAYED_TITLE = "POP_UP_DELIVERY_DELAYED_TITLE";

// Dereferences the online services and their purchase manager unchecked, so both must exist before
// any call.
IAPManager& Purchases() {
    return *Game().onlineServices->iapManager;
}

}  // namespace

void StoreManager::Init(const std::string& brackwellEnvironment) {
    UpdateAvailableTrades();
    Purchases().SetBrackwellEnvironment(brackwellEnvironment);
    Purchases().onPurchaseSucceded.Add(this, &StoreManager::OnPurchaseSucceded);
    Purchases().onPurchaseFailed.Add(this, &StoreManager::OnPurchaseFailed);
    Purchases().onPurchaseAlreadyFinished.Add(this, &StoreManager::OnPurchaseAlreadyFinished);
}

// Removes the same three handlers that Init added, so that the purchase manager no longer calls
// into this object. Both pointers are tested first because Purchases() would dereference a null
// one when the online services are already gone.
void StoreManager::Reset() {
    BaseManager::Reset();
    if (Game().onlineServices && Game().onlineServices->iapManager) {
        Purchases().onPurchaseSucceded.Remove(this, &StoreManager::OnPurchaseSucceded);
        Purchases().onPurchaseFailed.Remove(this, &StoreManager::OnPurchaseFailed);
        Purchases().onPurchaseAlreadyFinished.Remove(this, &StoreManager::OnPurchaseAlreadyFinished);
    }
}

void StoreManager::UpdateAvailableTrades() {
    Requests().GetAvailableTrades(
        {.game_version = OnlineConstants::Version()},
        Guarded([this](const GetAvailableTradesResponse& response) { OnAvailableTrades(response); }));
}

// Turns the server's ids into trades, then opens the store with their packs. An id without design
// data is logged and skipped: with three ids of which one is unknown, two trades are added and the
// rest of the method runs as usual.
void StoreManager::OnAvailableTrades(const GetAvailableTradesResponse& response) {
    const auto& trades = Design().storeData->trades;
    for (const std::string& id : response.available_trades) {
        if (const auto* trade = trades.Find(id)) {
            availableTrades.push_back(*trade);
        } else {
            base::Log::Warning("[StoreManager] there is no design data aviable for Trade:{}", id);
        }
    }
    base::Log::Info("[StoreManager] retrived available trades from server. Starting store connection");
    // Collected from the whole of availableTrades, not just from this answer. A trade whose
    // GetStorePack gives null stays in the list but adds no product.
    std::vector<base::Ref<Pack>> packs;
    for (const base::Ref<Trade>& trade : availableTrades) {
        if (base::Ref<Pack> pack = trade->GetStorePack()) {
            packs.push_back(std::move(pack));
        }
    }
    // The products are set before the login, so that they are already in place when it starts.
    Purchases().SetAvialableProducs(packs);
    Purchases().Login();
}

void StoreManager::Buy(const base::Ref<Trade>& trade) {
    if (trade->IsPrimaryStore()) {
        BuyPrimaryStore(trade);
    } else {
        BuySecondaryStore(trade);
    }
}

void StoreManager::BuySecondaryStore(const base::Ref<Trade>& /*trade*/) {
    Prompts::ShowMessage("", SECONDARY_STORE);
    base::Log::Info(SECONDARY_STORE);
}

// Needs both a pack in the design data and a store product attached to it. If either is missing,
// the attempt ends with a log line, and no purchase is started or recorded.
void StoreManager::BuyPrimaryStore(const base::Ref<Trade>& trade) {
    const base::Ref<Pack> pack = trade->GetStorePack();
    if (!pack) {
        base::Log::Info("Pack does not exists in brackwell design data");
        return;
    }
    if (!pack->storeProduct) {
        base::Log::Info("Pack does not exists in google/apple store");
        return;
    }
    // The trade's code goes along with the product, and the callback supplies the transaction id
    // under which the purchase is recorded.
    Purchases().PurchaseItem(pack->storeProduct, trade->code,
                             Guarded([this](const base::Ref<StoreProduct>& product, const std::string& transactionID) {
                                 PurchaseStartedCallback(product, transactionID);
                             }));
}

// OnPurchaseFailed later searches these keys for the purchase's developer payload. A repeated id
// replaces the product stored under it.
void StoreManager::PurchaseStartedCallback(const base::Ref<StoreProduct>& product, const std::string& transactionID) {
    purchaseStartedThisSession[transactionID] = product;
}

// Claims the rewards before asking for the popup, so the claim does not depend on the popup being
// shown or closed.
void StoreManager::OnPurchaseSucceded(const Loots& loots, const ExtendedPurchaseData& purchaseData,
                                      const base::Action<>& callback) {
    Game().rewards->ClaimRewards(loots);
    ShowPurchasePopup(loots, purchaseData, callback);
}

// Differs from OnPurchaseSucceded only in leaving out ClaimRewards, which would hand out the same
// loots again.
void StoreManager::OnPurchaseAlreadyFinished(const Loots& loots, const ExtendedPurchaseData& purchaseData,
                                             const base::Action<>& callback) {
    // The game server granted the rewards when it first validated the transaction.
    ShowPurchasePopup(loots, purchaseData, callback);
}

// Both kinds of finished purchase end here. The callback is not called but travels in the
// parameters under CLOSE_CALLBACK, and listeners of OnPurchasePopupRequested get the same
// parameters object as the popup.
void StoreManager::ShowPurchasePopup(const Loots& loots, const ExtendedPurchaseData& purchaseData,
                                     const base::Action<>& callback) {
    const ParametersRef parameters = ControllerParameters::Empty()
                                         ->AddParameter(TRADE_DATA, purchaseData.trade)
                                         ->AddParameter(LOOT_DATA, loots)
                                         ->AddParameter(CLOSE_CALLBACK, callback)
                                         ->AddParameter(POPUP_NAME, LM::_("SHOP_PURCHASE_SUCCESSFUL"))
                                         ->AddParameter(POPUP_DESC, LM::_("SHOP_ITEMS_LOCATION"));
    Screens().ShowPopUp(PURCHASE_POPUP, parameters);
    OnPurchasePopupRequested.Raise(parameters);
}

// Only Postponed and Failed are shown to the player; any other result passes silently.
void StoreManager::OnPurchaseFailed(const ExtendedPurchaseData& purchaseData) {
    switch (purchaseData.result) {
        case IAPResult::Postponed: {
            // A missing purchase gives an empty payload and is then treated like one that this run
            // did not start.
            const std::string payload = purchaseData.purchase ? purchaseData.purchase->developerPayload : "";
            if (payload.empty() || !purchaseStartedThisSession.contains(payload)) {
                // A purchase of an earlier run, found again at the store login.
                if (!std::exchange(startupRetryPopupShown, true)) {
                    Prompts::ShowLocalizedMessage(DELAYED_TITLE, "POP_UP_PURCHASE_RECORDED_CONTENT", "ButtonOK");
                }
            } else {
                // This run started the purchase, so the message appears each time, whatever the
                // flag says.
                Prompts::ShowLocalizedMessage(DELAYED_TITLE, "POP_UP_DELIVERY_DELAYED_CONTENT", "ButtonOK");
            }
            break;
        }
        case IAPResult::Failed:
            Prompts::ShowLocalizedMessage("POP_UP_PURCHASE_ERROR_TITLE", "POP_UP_PURCHASE_ERROR_CONTENT", "ButtonOK");
            break;
        default:
            break;
    }
}

}  // namespace tidecrown
