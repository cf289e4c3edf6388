#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class OnlineServicesManager final : public BaseManager {};

}  // namespace tidecrown
