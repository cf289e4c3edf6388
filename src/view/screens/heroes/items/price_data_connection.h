#pragma once

#include <string_view>

#include "base/ref.h"

namespace tidecrown {

using OnDoubleUpdateDelegate = base::Action<double>;

/// Where a price widget learns its price. A screen's model implements it.
class IPriceDataConnection {
public:
    /// Also reports the present price at once.
    virtual void SubscribeToPriceUpdates(std::string_view resourceType, base::Object* owner,
                                         OnDoubleUpdateDelegate listener) = 0;
    virtual void UnsubscribeFromPriceUpdates(std::string_view resourceType, const base::Object* owner) = 0;

protected:
    ~IPriceDataConnection() = default;
};

}  // namespace tidecrown
