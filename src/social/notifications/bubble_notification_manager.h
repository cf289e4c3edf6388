#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class BubbleNotificationManager final : public BaseManager {};

}  // namespace tidecrown
