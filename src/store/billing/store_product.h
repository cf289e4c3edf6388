#pragma once

#include <string>

#include "base/ref.h"

namespace tidecrown {

/// A product of the platform's store. A pack of the design data is linked to at most one.
class StoreProduct final : public base::Object {
public:
    std::string id;
    std::string type;
    std::string formattedPrice;  // in the player's currency; empty until the store has answered
};

}  // namespace tidecrown
