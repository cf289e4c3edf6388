#pragma once

#include "base/enum_names.h"

namespace tidecrown {

/// How a modifier changes its stat. The formatter takes a modifier's sign from it.
NAMED_ENUM(ModifierOperation, OP_ADD_VALUE, OP_SUB_VALUE, OP_MULT_VALUE, OP_DIV_VALUE, OP_ADD_PERCENT, OP_SUB_PERCENT);

}  // namespace tidecrown
