#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class CameraManager final : public BaseManager {};

}  // namespace tidecrown
