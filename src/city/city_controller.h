#pragma once

#include "base/log.h"
#include "core/singleton.h"

namespace tidecrown {

/// The city scene: its slots and the views of its buildings.
class CityController final : public Singleton<CityController> {
public:
    void Init() { NotBuiltYet("CityController::Init"); }
    void EnterCity() { NotBuiltYet("CityController::EnterCity"); }
    void LeaveCity() { NotBuiltYet("CityController::LeaveCity"); }
};

}  // namespace tidecrown
