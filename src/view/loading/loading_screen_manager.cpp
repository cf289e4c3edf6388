/*
 * Puts one cover at a time over the UI while the game loads or restarts. Show replaces an earlier
 * cover and CloseLoadingScreen removes the present one, and both report to SafeArenaHelper. The
 * covers differ in how Generate makes their node, which the base class then fits to the screen.
 * Init has to run before a restart cover can appear, because that needs a play state to have been
 * reported.
 */
#include "view/loading/loading_screen_manager.h"

#include "base/globals.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/loop/loop.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "view/tutorial/ftue_manager.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/ui/screens/safe_arena_helper.h"

namespace tidecrown {

/// One kind of cover over the UI canvas.
class LoadingScreenManager::LoadingScreen : public base::Object {
public:
    void Show() {
        _loadingScreen = Generate();
        Attach();
    }
    virtual void Close() {
        if (_loadingScreen) {
            _loadingScreen->Destroy();
        }
    }
    void SetAsLastSibling() { _loadingScreen->MoveToLast(); }

protected:
    virtual base::Ref<engine::Node> Generate() = 0;

    static base::Ref<engine::Node> Instantiate(std::string_view path) {
        return engine::Resources::Require<engine::Node>(path)->Clone(&UI().Canvas()->GetNode());
    }

private:
    void Attach() {
        _loadingScreen->MoveToFirst();
        // The canvas keeps to the safe area, but a cover spans the whole screen.
        const engine::RectTransform& canvas = UI().Canvas()->GetRect();
        engine::RectTransform& cover = engine::RectTransform::Of(*_loadingScreen);
        // Takes the canvas's own inset out again: if the canvas has a size delta of (0, -100) and
        // a position of (0, -20), a cover that starts from zeros gets (0, 100) and (0, 20).
        cover.SetSizeDelta(cover.SizeDelta() - canvas.SizeDelta());
        cover.SetAnchoredPosition(cover.AnchoredPosition() - canvas.AnchoredPosition());
    }

    base::Weak<engine::Node> _loadingScreen;
};

namespace {

/// The painting with the loading bar.
class StartLoadingScreen final : public LoadingScreenManager::LoadingScreen {
    base::Ref<engine::Node> Generate() override { return Instantiate("UI/LoadingScreen"); }
};

/// The last frame of play, without its panels and popups.
class RenderTargetOfScreen final : public LoadingScreenManager::LoadingScreen {
    base::Ref<engine::Node> Generate() override {
        if (Game().ftue) {
            Game().ftue->Reset();
        }
        // The UI closes before the frame is drawn, to keep panels out of the picture, and the
        // cover is created afterwards, so that it does not picture itself. The clear mode changes
        // last, once the frame has been drawn with the old one.
        UI().Close();
        const base::Ref<engine::Texture> renderTexture = engine::Texture::Target(engine::Screen::Size());
        engine::Loop::Current().DrawInto(*renderTexture);

        base::Ref<engine::Node> screen = Instantiate("UI/RestartScreen");
        screen->GetInChildren<engine::TextureImage>()->SetTexture(renderTexture);
        SetUICameraClear(engine::ClearMode::Color);
        return screen;
    }

    // Sets the mode to Nothing, whatever it was before the cover came.
    void Close() override {
        SetUICameraClear(engine::ClearMode::Nothing);
        LoadingScreen::Close();
    }

    static void SetUICameraClear(engine::ClearMode mode) {
        if (const base::Ref<engine::Camera> camera = UI().GetUICamera()) {
            camera->clear = mode;
        }
    }
};

}  // namespace

LoadingScreenManager& LoadingScreenManager::Instance() {
    return base::Global<LoadingScreenManager>();
}

void LoadingScreenManager::Init() {
    Flow().OnStateChangeEvent.Add(this, &LoadingScreenManager::OnGameStateChanged);
}

void LoadingScreenManager::OnGameStateChanged(GameFlowState newState) {
    // Once set, this stays set; later states outside play do not clear it.
    _gameReached = _gameReached || IsPlayState(newState);
}

void LoadingScreenManager::ShowLoadingScreen() {
    Show(base::Make<StartLoadingScreen>());
}

void LoadingScreenManager::ShowRestartScreen() {
    if (!IsShown() && _gameReached && Flow().IsInPlayingState()) {
        Show(base::Make<RenderTargetOfScreen>());
    }
}

// The earlier cover closes before the new one is generated. In the other order its Close could
// undo the clear mode that the new one has just set on the UI camera.
void LoadingScreenManager::Show(const base::Ref<LoadingScreen>& screen) {
    if (const base::Ref<LoadingScreen> earlier = std::exchange(_currentRestartScreen, screen)) {
        earlier->Close();
    }
    screen->Show();
    SafeArenaHelper::SetLoadingState(true);
}

void LoadingScreenManager::CloseLoadingScreen() {
    // During a restart the cover stays, so a call made then has no effect and another has to
    // follow.
    if (IsShown() && !Flow().IsRestarting()) {
        // The field is emptied first, and the temporary reference keeps the cover alive until its
        // Close returns.
        std::exchange(_currentRestartScreen, nullptr)->Close();
        SafeArenaHelper::SetLoadingState(false);
        if (engine::Loop::Exists()) {
            engine::Loop::Current().ReleaseUndrawnPictures();  // the loading art
        }
    }
}

void LoadingScreenManager::SetAsLastSibling() {
    if (IsShown()) {
        _currentRestartScreen->SetAsLastSibling();
    }
}

}  // namespace tidecrown
