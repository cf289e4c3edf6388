/*
 * Passes custom events and purchases unchanged to the social channel of the platform's analytics.
 * It keeps no state and reports no result to the caller.
 */
#include "store/services/facebook_manager.h"

#include "platform/services/analytics.h"

namespace tidecrown {

void FacebookManager::SendCustomEvent(const std::string& eventName, const Parameters& parameters) {
    platform::Analytics::Instance().LogSocialEvent(eventName, parameters);
}

void FacebookManager::SendPurchaseEvent(float amount, const std::string& currency, const Parameters& parameters) {
    platform::Analytics::Instance().LogSocialPurchase(amount, currency, parameters);
}

}  // namespace tidecrown
