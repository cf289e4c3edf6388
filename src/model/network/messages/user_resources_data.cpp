/*
 * Adds up four amounts as doubles, so the sum cannot overflow a 64-bit integer.
 */
#include "model/network/messages/user_resources_data.h"

namespace tidecrown {

double UserResourcesData::GetResourcesNumber() const {
    return static_cast<double>(Resource1) + static_cast<double>(Resource2) + static_cast<double>(Resource3) +
           static_cast<double>(Resource4);
}

}  // namespace tidecrown
