#pragma once

#include "model/kingdom/marches/march_data.h"
#include "view/visuals/visual_object.h"

namespace engine {
class Animator;
}

namespace tidecrown {

/// The glow round the screen while a fleet is on its way to the player.
class WarningFrameVisual final : public VisualObject {
public:
    /// The names are the animator's triggers.
    NAMED_MEMBER_ENUM(WarningFrameStates, battleIntro, battleOutro, battleIntroAlliance, battleOutroAlliance,
                      battleScoutIntro, battleScoutOutro);

    void OnIncomingMarchesEvent() { SetFrame(); }

private:
    void WhenStarted() override;
    void WatchPlayer();
    void SetFrame();
    void StartAnimation();
    void StopAnimation();

    base::Weak<engine::Animator> _animator;
    MarchType _firstIncomingMarchType = MarchType::NONE;
};

}  // namespace tidecrown
