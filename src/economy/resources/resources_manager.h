/*
 * Declares a final manager; its members all come from BaseManager.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class ResourcesManager final : public BaseManager {};

}  // namespace tidecrown
