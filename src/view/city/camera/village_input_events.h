#pragma once

#include "view/input/input_controller.h"

namespace tidecrown {

class VillageCamera;

/// Turns a tap into a click on whatever stands under it in the city, unless the camera is busy.
class VillageInputEvents final : public base::Object, public IInputListener {
public:
    explicit VillageInputEvents(const base::Ref<VillageCamera>& villageCamera);

    void OnTap(glm::vec2 screenPosition) override;

private:
    base::Weak<VillageCamera> _villageCamera;
    float _rayCastDistance;
};

}  // namespace tidecrown
