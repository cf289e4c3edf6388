/*
 * A final manager with no state or behaviour beyond BaseManager.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class GameLoaderManager final : public BaseManager {};

}  // namespace tidecrown
