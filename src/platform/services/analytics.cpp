#include "platform/services/analytics.h"

#include "platform/services/stand_in_file.h"

namespace platform {

std::optional<AdvertisingIdClient::Info> AdvertisingIdClient::getAdvertisingIdInfo() {
    const std::optional<std::string> id = ReadStandIn<AdvertisingAnswers>().advertisingId;
    return id ? std::optional<Info>(Info(*id)) : std::nullopt;
}

}  // namespace platform
