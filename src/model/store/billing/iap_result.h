#pragma once

#include "base/enum_names.h"

namespace tidecrown {

/// How a purchase ended.
NAMED_ENUM(IAPResult, Failed, Cancelled, Successful, Deffered, Postponed);

}  // namespace tidecrown
