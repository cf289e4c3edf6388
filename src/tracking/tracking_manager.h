#pragma once

#include "base/log.h"
#include "core/base_manager.h"
#include "tracking/tracking_types.h"

namespace tidecrown {

struct HeroSupportRequestData;

class TrackingManager final : public BaseManager {
public:
    void OnCustomFlyer(CustomFlyerEventName /*milestone*/) { NotBuiltYet("TrackingManager::OnCustomFlyer"); }
    void SendSupportHeroEvent(const HeroSupportRequestData& /*request*/, HeroEquipmentAction /*action*/) {
        NotBuiltYet("TrackingManager::SendSupportHeroEvent");
    }
    void LoadTrackedData() { NotBuiltYet("TrackingManager::LoadTrackedData"); }
    void Init() { NotBuiltYet("TrackingManager::Init"); }
    void Update(float /*deltaTime*/) { NotBuiltYet("TrackingManager::Update"); }
};

}  // namespace tidecrown
