#pragma once

#include "base/enum_names.h"

namespace tidecrown {

NAMED_ENUM(UnitType, NONE, TRAP, REGULAR);

/// `ARMOR` units are passive: they take blows and deal none.
NAMED_ENUM(UnitClass, MELEE, RANGED, CAVALRY, SIEGE, ARMOR, Count);

}  // namespace tidecrown
