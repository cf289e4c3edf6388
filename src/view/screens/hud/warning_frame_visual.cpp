/*
 * Plays the screen's warning glow according to the player's first incoming march. Once the user
 * data exists, each march added or removed leads to SetFrame, which compares the first march's
 * type with the remembered one and fires the animator's stop and start triggers when they differ.
 * The remembered type is the only state, and it also selects the triggers.
 */
#include "view/screens/hud/warning_frame_visual.h"

#include "engine/animation/animator.h"
#include "model/game/game_loader_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/users/user_data.h"

namespace tidecrown {
namespace {

using enum WarningFrameVisual::WarningFrameStates;

/// The trigger that starts the glow, and the one that stops it.
auto TriggersOf(MarchType type) {
    switch (type) {
        case MarchType::SCOUT:
            return std::pair(battleScoutIntro, battleScoutOutro);
        case MarchType::REINFORCE:
        case MarchType::RALLY_JOIN:
        case MarchType::RESOURCE:
            return std::pair(battleIntroAlliance, battleOutroAlliance);
        default:
            return std::pair(battleIntro, battleOutro);
    }
}

}  // namespace

void WarningFrameVisual::WhenStarted() {
    _animator = GetNode().Get<engine::Animator>();
    if (Game().user->userData) {
        WatchPlayer();
    } else {
        // The user data may not be loaded yet when the visual starts, so watching waits for the
        // loader's event.
        Game().gameLoader->onInitEvent.Add(this, &WarningFrameVisual::WatchPlayer);
    }
}

void WarningFrameVisual::WatchPlayer() {
    Game().user->userData->onIncomingMarchAdded.Add(this, &WarningFrameVisual::OnIncomingMarchesEvent);
    Game().user->userData->onIncomingMarchRemoved.Add(this, &WarningFrameVisual::OnIncomingMarchesEvent);
    // Marches already on their way raise no added event, so the frame is set once by hand.
    SetFrame();
}

void WarningFrameVisual::SetFrame() {
    const base::Ref<MarchData> first = Game().user->userData->GetFirstIncomingMarch();
    const MarchType type = first ? first->marchType : MarchType::NONE;
    if (type == _firstIncomingMarchType) {
        return;
    }
    // The old glow must stop before the type is overwritten, since StopAnimation picks its trigger
    // by the remembered type. From SCOUT to ATTACK this fires battleScoutOutro and then
    // battleIntro.
    if (_firstIncomingMarchType != MarchType::NONE) {
        StopAnimation();
    }
    _firstIncomingMarchType = type;
    if (first) {
        StartAnimation();
    }
}

void WarningFrameVisual::StartAnimation() {
    _animator->SetTrigger(base::EnumName(TriggersOf(_firstIncomingMarchType).first));
}

void WarningFrameVisual::StopAnimation() {
    _animator->SetTrigger(base::EnumName(TriggersOf(_firstIncomingMarchType).second));
}

}  // namespace tidecrown
