#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class NPCCityMechanic final : public BaseManager {};

}  // namespace tidecrown
