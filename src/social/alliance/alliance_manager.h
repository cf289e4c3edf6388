#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class AllianceManager final : public BaseManager {};

}  // namespace tidecrown
