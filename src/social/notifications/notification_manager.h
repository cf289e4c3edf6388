#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class NotificationManager final : public BaseManager {};

}  // namespace tidecrown
