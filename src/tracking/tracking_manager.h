#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class TrackingManager final : public BaseManager {};

}  // namespace tidecrown
