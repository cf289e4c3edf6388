/*
 * Sends the requests for items, heroes, crafting and store purchases. Most methods pass the
 * caller's data straight to one address, and the answer goes straight to the caller's callback.
 * Two calls do more: buying a consumable first looks up an address for the item type, and using a
 * speed-up first reports the new end time to the online manager's state changes before the caller
 * hears of it. Several groups share request and answer types, so there the method chosen, and with
 * it the address, is what tells the operations apart.
 */
#include "model/game/game_manager.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/crafting_messages.h"
#include "model/network/messages/hero_messages.h"
#include "model/network/messages/item_messages.h"
#include "model/network/messages/store_messages.h"
#include "model/network/online_constants.h"
#include "model/network/online_manager.h"
#include "model/network/pipeline/server_request.h"
#include "model/network/requests_manager.h"

namespace tidecrown {

// Buying works only for item types that have a buying address. For a type without one the method
// returns without sending, and neither onSuccess nor onFail is called, so a caller must not wait
// on a callback in that case.
void RequestsManager::BuyConsumableItemAction(const ItemRequestData& data, ItemType type,
                                              const OnSuccess<ItemActionResponseData>& onSuccess,
                                              const OnFail& onFail) {
    if (const auto url = OnlineConstants::GetBuyItemBuyURL(type)) {
        Send(Post(*url, data, onSuccess, onFail));
    }
}

void RequestsManager::UseSpeedUpItemAction(const SpeedUpItemRequestData& data,
                                           const OnSuccess<ItemActionResponseData>& onSuccess, const OnFail& onFail) {
    // Wraps the caller's callback so that the timer change is announced on every successful use,
    // whichever screen asked for it. onSuccess is captured by value because the parameter is a
    // reference, which may no longer be valid when the answer arrives.
    const OnSuccess<ItemActionResponseData> shortenTimer = [onSuccess](const ItemActionResponseData& response) {
        // The timer is updated first, so the caller's callback already runs against the new end
        // time. If the request fails, this lambda does not run and the timer keeps its old end.
        Game().online->StateChanges().TimerSpedUp(response._id, response.new_eta);
        // The caller may leave onSuccess empty; CallIfSet then skips it, while the timer update
        // above has still been made.
        base::CallIfSet(onSuccess, response);
    };
    // The wrapper is passed here in place of onSuccess. Passing onSuccess directly would still
    // compile, but the timer would not be told of the new end time.
    Send(Post(OnlineConstants::USE_SPEEDUP_ITEM(), data, shortenTimer, onFail));
}

// Takes the same ItemRequestData as buying, yet needs no item type, since there is one address for
// using resource items.
void RequestsManager::UseResourceItemAction(const ItemRequestData& data,
                                            const OnSuccess<ItemActionResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::USE_RESOURCE_ITEM(), data, onSuccess, onFail));
}

void RequestsManager::UseUtilityItemAction(const UtilityRequestData& data,
                                           const OnSuccess<ItemActionResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::USER_UTILIY_ITEM(), data, onSuccess, onFail));
}

void RequestsManager::UpgradeSkill(const UpgradeHeroSkillRequestData& data,
                                   const OnSuccess<UpgradeHeroSkillResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::UPGRADE_SKILL(), data, onSuccess, onFail));
}

void RequestsManager::ResetHeroSkills(const ResetHeroSkillsRequestData& data,
                                      const OnSuccess<ResetHeroSkillsResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::RESET_SKILL(), data, onSuccess, onFail));
}

void RequestsManager::EquipHeroItem(const HeroEquipRequestData& data, const OnSuccess<HeroEquipResponseData>& onSuccess,
                                    const OnFail& onFail) {
    Send(Post(OnlineConstants::HERO_ITEM_EQUIP(), data, onSuccess, onFail));
}

void RequestsManager::UnequipHeroItem(const HeroUnequipRequestData& data,
                                      const OnSuccess<HeroUnequipResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::HERO_ITEM_UNEQUIP(), data, onSuccess, onFail));
}

void RequestsManager::SetCityLeader(const HeroSetLeaderRequestData& data,
                                    const OnSuccess<HeroSetLeaderResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::HERO_SET_LEADER(), data, onSuccess, onFail));
}

// Adding, removing and switching a support hero share one request type and one answer type. The
// compiler will not notice if the wrong one of the three is called; the address alone carries the
// meaning.
void RequestsManager::AddSupportHero(const HeroSupportRequestData& data,
                                     const OnSuccess<HeroSupportResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::ADD_SUPPORT_HERO(), data, onSuccess, onFail));
}

void RequestsManager::RemoveSupportHero(const HeroSupportRequestData& data,
                                        const OnSuccess<HeroSupportResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::REMOVE_SUPPORT_HERO(), data, onSuccess, onFail));
}

void RequestsManager::SwitchSupportHero(const HeroSupportRequestData& data,
                                        const OnSuccess<HeroSupportResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::SWITCH_SUPPORT_HERO(), data, onSuccess, onFail));
}

void RequestsManager::Craft(const NormalCraftingRequestData& data,
                            const OnSuccess<NormalCraftingResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::CRAFT(), data, onSuccess, onFail));
}

// Reuses CancelTaskRequestData, the same type that cancels building, training and research, with
// an address of its own for crafting.
void RequestsManager::CancelCraftItemAction(const CancelTaskRequestData& data,
                                            const OnSuccess<CancelCraftItemResponsaData>& onSuccess,
                                            const OnFail& onFail) {
    Send(Post(OnlineConstants::CFRATING_CANCEL(), data, onSuccess, onFail));
}

// Answers with InventoryResponseData, as BreakItem does, so both can share one success callback
// that brings the inventory up to date.
void RequestsManager::UpgradeMaterial(const UpgradeMaterialRequestData& data,
                                      const OnSuccess<InventoryResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::UPGRADE_MATERIAL(), data, onSuccess, onFail));
}

void RequestsManager::BreakItem(const BreakRequestData& data, const OnSuccess<InventoryResponseData>& onSuccess,
                                const OnFail& onFail) {
    Send(Post(OnlineConstants::BREAK_ITEM(), data, onSuccess, onFail));
}

void RequestsManager::GetAvailableTrades(const GetAvailableTradesRequest& data,
                                         const OnSuccess<GetAvailableTradesResponse>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::IAP_AVAILABLE_TRADES(), data, onSuccess, onFail));
}

void RequestsManager::IAPStart(const IAPStartRequest& data, const OnSuccess<IAPStartResponse>& onSuccess,
                               const OnFail& onFail) {
    Send(Post(OnlineConstants::IAP_START(), data, onSuccess, onFail));
}

void RequestsManager::IAPValidate(const IAPValidateRequest& data, const OnSuccess<IAPValidateResponse>& onSuccess,
                                  const OnFail& onFail) {
    Send(Post(OnlineConstants::IAP_VALIDATE(), data, onSuccess, onFail));
}

// Has the same request and answer types as IAPValidate and differs in the address, so a caller can
// use the same data and callback for both.
void RequestsManager::GetTransactionRewards(const IAPValidateRequest& data,
                                            const OnSuccess<IAPValidateResponse>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::IAP_GET_REWARDS(), data, onSuccess, onFail));
}

}  // namespace tidecrown
