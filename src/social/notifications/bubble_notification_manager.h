/*
 * Declares the manager of bubble notifications, with Init as its one entry point.
 */
#pragma once

#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

class BubbleNotificationManager final : public BaseManager {
public:
    void Init() { NotBuiltYet("BubbleNotificationManager::Init"); }
};

}  // namespace tidecrown
