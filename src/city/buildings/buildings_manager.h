#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class BuildingsManager final : public BaseManager {};

}  // namespace tidecrown
