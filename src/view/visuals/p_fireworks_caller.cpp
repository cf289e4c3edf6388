/*
 * Turns two quick presses on the node's collider into a timed show of its first child. Each frame
 * tests for a press with a ray from the main camera, then runs the countdown, which hides the
 * child when it reaches zero.
 */
#include "view/visuals/p_fireworks_caller.h"

#include "base/clock.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/world/box_collider.h"

namespace tidecrown {
namespace {

constexpr float DOUBLE_TAP_SECONDS = 1;
constexpr float SHOW_SECONDS = 4;

}  // namespace

void PFireworksCaller::OnPress() {
    if (_fireworks->IsActive()) {
        return;
    }
    const auto now = static_cast<float>(base::Clock::RealTime());
    // After a tap stored at 10.0, one at 10.6 starts the show, while one at 11.5 is stored as a
    // new first tap.
    if (now - _clickTime > DOUBLE_TAP_SECONDS) {
        _clickTime = now;
        return;
    }
    _playTime = SHOW_SECONDS;
    _fireworks->SetActive(true);
}

void PFireworksCaller::WhenStarted() {
    _fireworks = GetNode().Child(0);
}

void PFireworksCaller::EachFrame() {
    if (IsPressed()) {
        OnPress();
    }
    if (_playTime > 0) {
        _playTime -= base::Clock::DeltaTime();
        _fireworks->SetActive(_playTime > 0);
    }
}

bool PFireworksCaller::IsPressed() const {
    const base::Ref<engine::Camera> camera = engine::Input::PointerWentDown() ? engine::Camera::Main() : nullptr;
    if (!camera) {
        return false;
    }
    const std::optional<engine::RayHit> hit = engine::CastRay(camera->ScreenRay(engine::Input::PointerPosition()));
    return hit && &hit->collider->GetNode() == &GetNode();
}

}  // namespace tidecrown
