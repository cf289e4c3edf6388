#include "view/ui/screens/ui_root.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "model/registry/colors.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/safe_arena_helper.h"

namespace tidecrown {
namespace {

constexpr float CAMERA_DEPTH = 100;  // after the scene's cameras

/// It draws nothing itself: it converts between the canvas and the screen, and clears the screen while
/// the scene's camera is off.
base::Ref<engine::Camera> CreateCamera() {
    const auto node = engine::Node::Create("UICamera");
    node->SurviveSceneLoads();
    const auto camera = node->Add<engine::Camera>();
    camera->clear = engine::ClearMode::Nothing;
    camera->layers = 0;
    camera->depth = CAMERA_DEPTH;
    return camera;
}

/// `edge` is 1 for the top and 0 for the bottom.
base::Ref<engine::RectTransform> CreateStrip(const char* name, const base::Ref<engine::Node>& parent, float edge) {
    const auto strip = engine::RectTransform::Create(name, parent);
    strip->SetAnchors({0, edge}, {1, edge});
    strip->SetPivot({0.5F, edge});
    strip->SetSizeDelta({0, 0});
    strip->GetNode().Add<engine::Image>()->SetColor(Colors::PaxSECTIONBG->Color());
    return strip;
}

}  // namespace

base::Ref<engine::Node> CreateUIRoot() {
    const auto root = engine::Node::Create("ParentCanvas");
    root->SurviveSceneLoads();
    root->Add<engine::Canvas>()->SetCamera(CreateCamera());
    root->Add<engine::CanvasScaler>();

    const auto main = engine::RectTransform::Create("Canvas", root);
    main->Stretch();
    UI().SetCanvas(main->GetNode().Add<engine::Canvas>());

    const auto safeArea = root->Add<SafeArenaHelper>();
    safeArea->ParentCanvas = &engine::RectTransform::Of(*root);
    safeArea->MainCanvas = main;
    safeArea->TopCanvas = CreateStrip("TopCanvas", root, 1);
    safeArea->BottomCanvas = CreateStrip("BottomCanvas", root, 0);

    BaseController::MoveToLayer(*root, PaxUIManager::GetUILayerMask());
    return root;
}

}  // namespace tidecrown
