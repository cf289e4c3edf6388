#pragma once

#include <string>

#include "engine/animation/state_machine.h"
#include "engine/canvas/mesh_modifier.h"

namespace engine {
class Camera;
class Renderer;
class WorldText;
}  // namespace engine

namespace tidecrown {

enum class SfxType;

/// Keeps its node's forward axis pointed at a camera: the first live one, for as long as that stays so.
class Billboard final : public engine::Behaviour {
private:
    void EachFrame() override;
    [[nodiscard]] bool IsCarrentCameraValid() const;
    void UpdateCurrentCamera();

    base::Weak<engine::Camera> currentCammera;
};

/// Stretches its node's sprite over the view, anew when the screen's size changes but not with the zoom.
class FillTheScreen final : public engine::Behaviour {
public:
    void Resize();

private:
    void EachFrame() override;

    engine::IVec2 _fittedScreen{0};
};

/// Lets a graphic keep its rectangle and catch touches while it draws nothing.
class ScreenSpaceMesh final : public engine::Behaviour, public engine::IMeshModifier {
public:
    void ModifyMesh(engine::CanvasMesh& mesh) override;
};

/// A text in the world whose backdrop fits it. Fields: textMesh, background.
class AjustableBackgroundTextMesh final : public engine::Behaviour {
public:
    void SetText(std::string text);
    void DescribeFields(engine::Fields& fields) override;

    base::Weak<engine::WorldText> textMesh;
    base::Weak<engine::Node> background;
};

/// Makes a glow flicker: the opacity of its node's renderer dips by up to `flickerIntensity`.
/// Fields: flicker, flickerIntensity.
class LightFlicker final : public engine::Behaviour {
public:
    void DescribeFields(engine::Fields& fields) override;

    bool flicker = true;
    float flickerIntensity = 0.5F;

private:
    void WhenWoken() override;
    void EachFrame() override;

    base::Weak<engine::Renderer> lightComp;
    float baseIntensity = 0;
};

/// When its state is entered, the cut-out figure below the animator plays the animation of that name.
/// Fields: animationName.
class SkeletonChangeAnimationbehaviour final : public engine::StateBehaviour {
public:
    void WhenStateEntered(engine::Animator& animator, const std::string& state) override;
    void DescribeFields(engine::Fields& fields) override;

    std::string animationName;
};

/// Lets a clip play a sound effect: the event `PlaySound`, with the effect's number.
class AnimationSoundPlayer final : public engine::Behaviour {
public:
    void PlaySound(SfxType sound);
    void DescribeFields(engine::Fields& fields) override;
};

}  // namespace tidecrown
