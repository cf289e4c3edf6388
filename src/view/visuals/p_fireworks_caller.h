#pragma once

#include "engine/scene/behaviour.h"

namespace tidecrown {

/// A toy: a double tap on the node's collider shows its first child for a few seconds.
class PFireworksCaller final : public engine::Behaviour {
public:
    void OnPress();

private:
    void WhenStarted() override;
    void EachFrame() override;
    [[nodiscard]] bool IsPressed() const;

    base::Weak<engine::Node> _fireworks;
    float _clickTime = 0;  // real time of the last lone tap
    float _playTime = 0;   // seconds left
};

}  // namespace tidecrown
