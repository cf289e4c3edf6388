#include "platform/services/analytics.h"

#include "platform/services/stand_in_file.h"

namespace platform {

std::optional<std::string> AdvertisingId::Get() {
    return ReadStandIn<AdvertisingAnswers>().advertisingId;
}

}  // namespace platform
