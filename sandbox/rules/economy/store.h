#pragma once

#include <map>
#include <string>

#include "world/realm.h"

namespace sandbox {

/// An answer of the store backend, which speaks plain HTTP.
struct StoreAnswer {
    int status = 200;
    std::string body;
    std::string transactionId;  // goes out as a header too
};

/// A receipt check, as the backend's partner endpoint answers it. `form` holds the fields that were posted.
StoreAnswer CheckReceipt(Realm& realm, const std::map<std::string, std::string>& form, const std::string& publicKey);
/// The packs with their prices, as the backend's catalogue lists them.
Json Catalogue(const Realm& realm);

}  // namespace sandbox
