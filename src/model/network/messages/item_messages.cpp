/*
 * Keeps the two hard currency amounts of an answer equal, creating the final resources if absent.
 */
#include "model/network/messages/item_messages.h"

namespace tidecrown {

void ItemActionResponseData::SetHardCurrency(std::int64_t amount) {
    hc = amount;
    if (!final_resources) {
        final_resources.emplace();
    }
    final_resources->hard_currency = amount;
}

}  // namespace tidecrown
