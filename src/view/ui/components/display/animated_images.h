#pragma once

#include "view/ui/components/base_component.h"

namespace engine {
class Image;
}

namespace tidecrown {

/// An image that changes every frame. It is playing while its image is enabled.
class AnimateImageComponent : public BaseComponent {
public:
    [[nodiscard]] bool IsPlayingAnimation() const;
    virtual void PlayAnimation(bool play);

    /// The listener runs every frame, playing or not.
    AnimateImageComponent* SubscribeOnUpdate(auto* owner, auto listener) {
        onUpdate.Add(owner, std::move(listener));
        return this;
    }
    AnimateImageComponent* UnsubscribeOnUpdate(auto* owner, auto method) {
        onUpdate.Remove(owner, method);
        return this;
    }

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;
    [[nodiscard]] bool IsCopyable() const override;

protected:
    void WhenCopied(const Behaviour& original, const engine::CloneMap& clones) override;

    base::Ref<engine::Image> image;

    void EachFrame() override { onUpdate.Raise(); }

private:
    base::Event<> onUpdate;
};

/// Fills its image over a duration, once or again and again.
class FilledImageComponent : public AnimateImageComponent {
public:
    using AnimationAction = base::Action<const base::Ref<FilledImageComponent>&>;

    FilledImageComponent* SetDuration(float seconds);
    FilledImageComponent* SetLoop(bool loops);
    /// From full to empty, or back again.
    FilledImageComponent* InvertFill();
    FilledImageComponent* InvertClockwise();
    /// Changes the pace without a jump in what is shown.
    FilledImageComponent* UpdateTimeLeft(float seconds);
    FilledImageComponent* SetAnimationStartAction(AnimationAction action);
    /// Runs when a single run ends, and when a looping one is cleared.
    FilledImageComponent* SetAnimationEndAction(AnimationAction action);

    /// Starts from the beginning, or stops and hides the image.
    void PlayAnimation(bool play) override;
    void OnBuildingComplete(BaseController* controller, BaseComponent* parent) override;
    void Clear() override;

private:
    void Fill();

    float duration = 0;
    float counter = 0;
    bool loop = false;
    bool isPlaying = false;
    bool isInverted = false;
    AnimationAction onStart;
    AnimationAction onEnd;
};

/// The sign of the angle.
enum class RotationDirection { Clockwise = -1, Reversed = 1 };

/// Shows itself after a short delay, so that quick answers cause no flicker, and turns until it is
/// stopped or its time is up.
class SpinnerComponent : public AnimateImageComponent {
public:
    /// Stopping runs the end action, even when it was not turning.
    void Activate(bool active);
    /// Seconds; negative for no limit.
    SpinnerComponent* SetMaxTime(float time);
    [[nodiscard]] RotationDirection Direction() const { return _direction; }
    SpinnerComponent* SetDirection(RotationDirection direction);
    SpinnerComponent* SetAnimationStartAction(base::Action<> action);
    SpinnerComponent* SetAnimationEndAction(base::Action<> action);

    void OnBuildingComplete(BaseController* controller, BaseComponent* parent) override;
    void Clear() override;
    [[nodiscard]] bool IsCopyable() const override;

private:
    static constexpr float FIRST_DELAY = 0.2F;

    void WhenCopied(const Behaviour& original, const engine::CloneMap& clones) override;
    static constexpr float LATER_DELAY = 0.1F;
    static constexpr float secondsPerRotation = 1;

    /// While it is active, turns from its completion until it is cleared; it needs no listener of its own for that.
    void EachFrame() override;
    void Spin();

    float maxLoadingTime = 5;
    float counter = 0;
    float delay = FIRST_DELAY;
    bool isActive = false;
    bool _isSetUp = false;
    RotationDirection _direction = RotationDirection::Clockwise;
    base::Action<> onStart;
    base::Action<> onEnd;
};

}  // namespace tidecrown
