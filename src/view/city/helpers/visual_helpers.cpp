/*
 * Small behaviours that sit on scene nodes and adjust how they look or sound, such as facing a
 * camera, filling the view or flickering. They share no state with one another. Some poll in
 * EachFrame, while the others wait for a canvas, an animator, a clip or a caller to invoke them.
 */
#include "view/city/helpers/visual_helpers.h"

#include "base/clock.h"
#include "base/random.h"
#include "engine/animation/animator.h"
#include "engine/canvas/graphic.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/text/world_text.h"
#include "engine/world/noise.h"
#include "model/game/game_manager.h"
#include "view/audio/audio_manager.h"
#include "view/scene/camera_controller.h"
#include "view/scene/camera_manager.h"
#include "view/scene/scene_utils.h"

namespace tidecrown {

void Billboard::EachFrame() {
    // The camera is cached and looked up again only once it is destroyed or inactive; with no
    // camera at all the node keeps its last rotation.
    if (!IsCarrentCameraValid()) {
        UpdateCurrentCamera();
    }
    if (currentCammera) {
        GetNode().SetRotation(engine::LookRotation(currentCammera->GetNode().Position() - GetNode().Position()));
    }
}

bool Billboard::IsCarrentCameraValid() const {
    return currentCammera && currentCammera->GetNode().IsActiveInScene();
}

void Billboard::UpdateCurrentCamera() {
    const auto cameras = engine::Camera::All();
    currentCammera = cameras.empty() ? nullptr : cameras.front();
}

void FillTheScreen::EachFrame() {
    if (_fittedScreen != engine::Screen::Size()) {
        Resize();
    }
}

void FillTheScreen::Resize() {
    const auto& cameras = Game().cameraManager;
    if (!cameras || !cameras->CurrentCamera) {
        return;  // until a scene is entered
    }
    // Recorded only once a camera exists, so until then EachFrame tries again on every frame.
    _fittedScreen = engine::Screen::Size();
    const engine::Vec2 screen(_fittedScreen);
    const engine::Vec3 sprite = GetNode().Get<engine::SpriteRenderer>()->LocalBounds().size;
    const float height = 2 * cameras->CurrentCamera->CameraZoom();
    // With zoom 5, a 2000 by 1000 screen and a 4 by 5 sprite, the view is 20 by 10 units and the
    // scale becomes 5 by 2.
    GetNode().SetLocalScale({height * screen.x / screen.y / sprite.x, height / sprite.y, 1});
}

void ScreenSpaceMesh::ModifyMesh(engine::CanvasMesh& mesh) {
    for (engine::Vertex& vertex : mesh.vertices) {
        // With its corners on one point a triangle has no area, so nothing is drawn although the
        // vertices remain.
        vertex.position = engine::Vec3(0);
    }
}

void AjustableBackgroundTextMesh::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("textMesh", textMesh);
    fields.Add("background", background);
}

void AjustableBackgroundTextMesh::SetText(std::string text) {
    constexpr float MARGIN = 0.5F;
    textMesh->SetText(std::move(text));
    // Measured after the new text is set. The margin is a total for both sides: an area of 3 by 1
    // gives a scale of 3.5 by 1.5.
    background->SetLocalScale(Utils::TextMeshArea(*textMesh) + MARGIN);
}

void LightFlicker::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("flicker", flicker);
    fields.Add("flickerIntensity", flickerIntensity);
}

void LightFlicker::WhenWoken() {
    lightComp = GetNode().Get<engine::Renderer>();
    // Kept from the start, because EachFrame overwrites the alpha and dips taken from the current
    // value would add up.
    baseIntensity = lightComp->GetColor().a;
}

void LightFlicker::EachFrame() {
    if (flicker) {
        const float noise =
            engine::PerlinNoise(base::Random::Range(0.0F, 1000.0F), static_cast<float>(base::Clock::Time()));
        // With a base of 0.9 and an intensity of 0.5, noise of 0 gives 0.4, 0.5 gives 0.65 and 1
        // gives 0.9.
        const float intensity = engine::Lerp(baseIntensity - flickerIntensity, baseIntensity, noise);
        lightComp->SetColor(lightComp->GetColor().WithAlpha(intensity));
    }
}

void SkeletonChangeAnimationbehaviour::DescribeFields(engine::Fields& fields) {
    StateBehaviour::DescribeFields(fields);
    fields.Add("animationName", animationName);
}

void SkeletonChangeAnimationbehaviour::WhenStateEntered(engine::Animator& animator, const std::string&) {
    for (const auto& skeleton : animator.GetNode().GetAllInChildren<engine::Animator>()) {
        // The search can return the animator that entered the state, so it is passed over; the
        // first other one whose Play succeeds ends the search.
        if (skeleton != &animator && skeleton->Play(animationName)) {
            return;
        }
    }
}

void AnimationSoundPlayer::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Operation("PlaySound", this, &AnimationSoundPlayer::PlaySound);
}

void AnimationSoundPlayer::PlaySound(SfxType sound) {
    if (Game().audio) {
        Game().audio->PlaySfx(sound);
    }
}

}  // namespace tidecrown
