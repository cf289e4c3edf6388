#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/event.h"
#include "model/game/base_manager.h"
#include "model/game/controller_parameters.h"

namespace tidecrown {

class Pack;
class StoreProduct;
class Trade;
struct ExtendedPurchaseData;
struct GetAvailableTradesResponse;
struct Loots;

/// The shop: which trades the game server puts on sale, their purchase, and what the player is shown of each outcome.
/// Only trades paid with a pack are sold for real money.
class StoreManager final : public BaseManager {
public:
    static constexpr const char* PURCHASE_POPUP = "PurchasePopup";
    static constexpr const char* TRADE_DATA = "TRADE_DARA";
    static constexpr const char* LOOT_DATA = "LOOT_DATA";
    static constexpr const char* CLOSE_CALLBACK = "CLOSE_CALLBACK";
    static constexpr const char* POPUP_NAME = "POPUP_NAME";
    static constexpr const char* POPUP_DESC = "POPUP_DESC";

    /// `brackwellEnvironment` names the store backend's environment, from the login data.
    void Init(const std::string& brackwellEnvironment);
    void Reset() override;

    void UpdateAvailableTrades();
    void Buy(const base::Ref<Trade>& trade);

    /// In the game server's order; every answer of the request adds its trades again.
    std::vector<base::Ref<Trade>> availableTrades;
    /// By the game server's transaction id, for the purchases that this run started.
    std::map<std::string, base::Ref<StoreProduct>> purchaseStartedThisSession;
    bool startupRetryPopupShown = false;

    /// With the parameters of every purchase popup that the manager asks for.
    base::Event<const ParametersRef&> OnPurchasePopupRequested;

private:
    void OnAvailableTrades(const GetAvailableTradesResponse& response);
    void BuyPrimaryStore(const base::Ref<Trade>& trade);
    void BuySecondaryStore(const base::Ref<Trade>& trade);
    void PurchaseStartedCallback(const base::Ref<StoreProduct>& product, const std::string& transactionID);
    void OnPurchaseSucceded(const Loots& loots, const ExtendedPurchaseData& purchaseData,
                            const base::Action<>& callback);
    void OnPurchaseAlreadyFinished(const Loots& loots, const ExtendedPurchaseData& purchaseData,
                                   const base::Action<>& callback);
    void OnPurchaseFailed(const ExtendedPurchaseData& purchaseData);
    void ShowPurchasePopup(const Loots& loots, const ExtendedPurchaseData& purchaseData,
                           const base::Action<>& callback);
};

}  // namespace tidecrown
