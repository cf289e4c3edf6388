#pragma once

#include <map>
#include <string>

#include "base/ref.h"

namespace tidecrown {

/// The social network's app events and purchase logs.
class FacebookManager final : public base::Object {
public:
    using Parameters = std::map<std::string, std::string>;

    void Init();
    void SendCustomEvent(const std::string& eventName, const Parameters& parameters = {});
    void SendPurchaseEvent(float amount, const std::string& currency, const Parameters& parameters);
};

}  // namespace tidecrown
