#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class EjabberdEventsManager final : public BaseManager {};

}  // namespace tidecrown
