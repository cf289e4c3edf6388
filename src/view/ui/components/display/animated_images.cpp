/*
 * Shows a picture that fills up or spins, frame by frame. The base class finds the image and
 * raises an update event each frame; the image's enabled flag doubles as the playing state. The
 * filling kind hooks its step onto that event when building completes, while the spinner overrides
 * the frame call and turns its own node. Both count elapsed seconds in a counter, so the image
 * must be found before an animation is started or stopped.
 */
#include "view/ui/components/display/animated_images.h"

#include <cmath>

#include "base/clock.h"
#include "engine/canvas/image.h"

namespace tidecrown {

void AnimateImageComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    BaseComponent::Build(symbol, mode);
    image = FindComponent<engine::Image>();
}

// Compares the exact type, so a subclass that does not override this is not copyable and cannot
// lose fields that WhenCopied here does not carry over.
bool AnimateImageComponent::IsCopyable() const {
    return typeid(*this) == typeid(AnimateImageComponent);
}

void AnimateImageComponent::WhenCopied(const Behaviour& original, const engine::CloneMap& clones) {
    BaseComponent::WhenCopied(original, clones);
    // Searched for again, so that the copy drives its own picture and not the original's.
    image = FindComponent<engine::Image>();
}

bool AnimateImageComponent::IsPlayingAnimation() const {
    return image->IsEnabled();
}

void AnimateImageComponent::PlayAnimation(bool play) {
    image->SetEnabled(play);
}

FilledImageComponent* FilledImageComponent::SetDuration(float seconds) {
    duration = seconds;
    return this;
}

FilledImageComponent* FilledImageComponent::SetLoop(bool loops) {
    loop = loops;
    return this;
}

FilledImageComponent* FilledImageComponent::InvertFill() {
    isInverted = !isInverted;
    return this;
}

FilledImageComponent* FilledImageComponent::InvertClockwise() {
    image->SetFillClockwise(!image->FillsClockwise());
    return this;
}

FilledImageComponent* FilledImageComponent::UpdateTimeLeft(float seconds) {
    duration = counter + seconds;
    counter = duration * (isInverted ? 1 - image->FillAmount() : image->FillAmount());
    return this;
}

FilledImageComponent* FilledImageComponent::SetAnimationStartAction(AnimationAction action) {
    onStart = std::move(action);
    return this;
}

FilledImageComponent* FilledImageComponent::SetAnimationEndAction(AnimationAction action) {
    onEnd = std::move(action);
    return this;
}

void FilledImageComponent::PlayAnimation(bool play) {
    AnimateImageComponent::PlayAnimation(play);
    counter = 0;
    if (play) {
        base::CallIfSet(onStart, this);
    }
    isPlaying = play;
}

void FilledImageComponent::OnBuildingComplete(BaseController* controller, BaseComponent* parent) {
    BaseComponent::OnBuildingComplete(controller, parent);
    // Removed first, so that completing the building again does not leave two subscriptions, which
    // would advance the counter twice a frame.
    UnsubscribeOnUpdate(this, &FilledImageComponent::Fill)->SubscribeOnUpdate(this, &FilledImageComponent::Fill);
    image->SetFillAmount(isInverted ? 1 : 0);
}

void FilledImageComponent::Clear() {
    BaseComponent::Clear();
    // A looping fill never reaches its end action in Fill, so it runs here, whether or not the
    // image is playing.
    if (loop) {
        base::CallIfSet(onEnd, this);
    }
}

void FilledImageComponent::Fill() {
    if (!IsPlayingAnimation()) {
        return;
    }
    // A loop restarts at 0. A single run reports its end once, guarded by isPlaying; the image
    // stays enabled and the clamp below holds it at its final amount.
    if (counter >= duration && loop) {
        counter = 0;
    } else if (counter >= duration && isPlaying) {
        base::CallIfSet(onEnd, this);
        isPlaying = false;
    }
    // A duration of 0 leaves the amount alone instead of dividing by zero. With 2 seconds and a
    // counter of 0.5, the share is 0.25, or 0.75 when inverted.
    if (duration != 0) {
        const float share = engine::Clamp01(counter / duration);
        image->SetFillAmount(isInverted ? 1 - share : share);
    }
    counter += base::Clock::DeltaTime();
}

void SpinnerComponent::Activate(bool active) {
    isActive = active;
    if (!active) {
        counter = 0;
        // Starting again waits 0.1 seconds, against 0.2 the first time.
        delay = LATER_DELAY;
        PlayAnimation(false);
        base::CallIfSet(onEnd);
    }
}

SpinnerComponent* SpinnerComponent::SetMaxTime(float time) {
    maxLoadingTime = time;
    return this;
}

SpinnerComponent* SpinnerComponent::SetDirection(RotationDirection direction) {
    _direction = direction;
    return this;
}

SpinnerComponent* SpinnerComponent::SetAnimationStartAction(base::Action<> action) {
    onStart = std::move(action);
    return this;
}

SpinnerComponent* SpinnerComponent::SetAnimationEndAction(base::Action<> action) {
    onEnd = std::move(action);
    return this;
}

void SpinnerComponent::OnBuildingComplete(BaseController* controller, BaseComponent* parent) {
    BaseComponent::OnBuildingComplete(controller, parent);
    // Setup runs once until Clear resets the flag. It puts the direction back to clockwise, so
    // another direction has to be set after it.
    if (std::exchange(_isSetUp, true)) {
        return;
    }
    PlayAnimation(false);
    _direction = RotationDirection::Clockwise;
    if (isActive) {
        Activate(false);  // a reused row does not wait for its predecessor's answer
    }
}

bool SpinnerComponent::IsCopyable() const {
    return typeid(*this) == typeid(SpinnerComponent);
}

void SpinnerComponent::WhenCopied(const Behaviour& original, const engine::CloneMap& clones) {
    AnimateImageComponent::WhenCopied(original, clones);
    // The cast relies on the original being a SpinnerComponent. The start and end actions are not
    // taken over here.
    const auto& built = static_cast<const SpinnerComponent&>(original);
    maxLoadingTime = built.maxLoadingTime;
    counter = built.counter;
    delay = built.delay;
    isActive = built.isActive;
    _isSetUp = built._isSetUp;
    _direction = built._direction;
}

void SpinnerComponent::Clear() {
    BaseComponent::Clear();
    // Stops the turning at once, while isActive stays set for the next completion to end the spin
    // properly.
    _isSetUp = false;
}

void SpinnerComponent::EachFrame() {
    if (_isSetUp) {
        Spin();
    }
    AnimateImageComponent::EachFrame();
}

void SpinnerComponent::Spin() {
    if (!isActive) {
        return;
    }
    if (delay > 0) {
        delay -= base::Clock::DeltaTime();
        return;
    }
    // A counter of 0 marks the first frame after the delay, the moment to show the image and
    // announce the start.
    if (counter == 0) {
        PlayAnimation(true);
        base::CallIfSet(onStart);
    }
    if (maxLoadingTime >= 0 && counter >= maxLoadingTime) {
        Activate(false);
        return;
    }
    counter += base::Clock::DeltaTime();
    // Only the fraction of a turn counts: at 1.25 seconds it is 0.25, which gives -90 degrees
    // clockwise.
    const float turn = std::fmod(counter / secondsPerRotation, 1.0F);
    GetNode().SetRotation(engine::FromEuler({0, 0, static_cast<float>(_direction) * 360 * turn}));
}

}  // namespace tidecrown
