#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class QuestsManager final : public BaseManager {};

}  // namespace tidecrown
