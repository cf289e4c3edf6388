#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class FPAchievementsManager final : public BaseManager {};

}  // namespace tidecrown
