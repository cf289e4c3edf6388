#pragma once

#include "base/ref.h"
#include "model/game/game_flow_state.h"

namespace tidecrown {

/// Covers the UI canvas while the game loads: with the painted screen at the start, and with a
/// frozen picture of the last frame when the game leaves a play state.
class LoadingScreenManager final : public base::Object {
public:
    class LoadingScreen;

    static LoadingScreenManager& Instance();

    void Init();
    void ShowLoadingScreen();
    /// Only in a play state, and never over another screen.
    void ShowRestartScreen();
    /// During a restart the screen stays, until the loading that ends the restart closes it.
    void CloseLoadingScreen();
    /// Moves the screen over the rest of the UI; it starts beneath, where popups can be seen.
    void SetAsLastSibling();

    [[nodiscard]] bool IsShown() const { return static_cast<bool>(_currentRestartScreen); }

private:
    void OnGameStateChanged(GameFlowState newState);
    void Show(const base::Ref<LoadingScreen>& screen);

    base::Ref<LoadingScreen> _currentRestartScreen;
    bool _gameReached = false;
};

}  // namespace tidecrown
