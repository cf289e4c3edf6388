#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class MiscQuestsManager final : public BaseManager {};

}  // namespace tidecrown
