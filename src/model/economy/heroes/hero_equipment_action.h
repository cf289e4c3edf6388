#pragma once

#include "base/enum_names.h"

namespace tidecrown {

/// What changed in a preset's gear or support heroes.
NAMED_ENUM(HeroEquipmentAction, Add, Remove, Swap, Active, Active_hero_change);

}  // namespace tidecrown
