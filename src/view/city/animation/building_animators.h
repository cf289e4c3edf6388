#pragma once

#include <string>
#include <vector>

#include "base/ref.h"
#include "model/network/messages/timer_types.h"

namespace engine {
class Animator;
}

namespace tidecrown {

class BuildingVisual;
class TimerCalv;

/// Tells the views of one kind of building what their kind is doing, through the triggers of their animators.
class BaseBuildingAnimator : public base::Object {
public:
    virtual void Init() {}
    /// The city is shown again, with its animators rewound.
    virtual void OnEnabled();

    void AddBuilding(const base::Ref<BuildingVisual>& visual, bool initialized);
    void RemoveBuilding(const base::Ref<BuildingVisual>& visual);

protected:
    /// Brings one view up to date.
    virtual void OnBuildingAdded(BuildingVisual& visual) = 0;

    /// Null for a view that is hidden or never moves.
    [[nodiscard]] static base::Ref<engine::Animator> ShownAnimator(const BuildingVisual& visual);
    static void PlayAnimation(const BuildingVisual& visual, const char* trigger);
    void PlayAnimation(const char* trigger) const;

    std::vector<base::Ref<BuildingVisual>> buildings;
};

/// Follows how many of the player's timers of one type run.
class TimerWatchingAnimator : public BaseBuildingAnimator {
public:
    using TimerCondition = bool (*)(const TimerCalv&);

    explicit TimerWatchingAnimator(TimerType type, TimerCondition condition = nullptr)
        : timerType(type), timerCondition(condition) {}
    void Init() override;

protected:
    virtual void OnFirstTimerStarted() = 0;
    /// Finished or cancelled.
    virtual void OnLastTimerEnded() = 0;

    int timersNum = 0;

private:
    [[nodiscard]] bool Counts(const TimerCalv& timer) const;
    void OnTimerCreate(const base::Ref<TimerCalv>& timer);
    void OnTimerComplete(const base::Ref<TimerCalv>& timer);

    TimerType timerType;
    TimerCondition timerCondition;
};

/// A building that works while a timer runs.
class BuildingTimerAnimation final : public TimerWatchingAnimator {
public:
    using TimerWatchingAnimator::TimerWatchingAnimator;

private:
    static constexpr const char* ANIMATION_INTRO = "Intro";
    static constexpr const char* ANIMATION_LOOP = "Loop";
    static constexpr const char* ANIMATION_OUTRO = "Outro";

    void OnBuildingAdded(BuildingVisual& visual) override;
    void OnFirstTimerStarted() override { PlayAnimation(ANIMATION_INTRO); }
    void OnLastTimerEnded() override { PlayAnimation(ANIMATION_OUTRO); }
};

/// A building that works until the stock of its resource is full.
class BuildingResourceAnimation final : public BaseBuildingAnimator {
public:
    explicit BuildingResourceAnimation(std::string produced) : resource(std::move(produced)) {}
    void Init() override;

private:
    void OnBuildingAdded(BuildingVisual& visual) override;
    void OnResourceCapReached(bool overCapacity);

    std::string resource;
};

/// A preset building that comes to life once the player owns it.
class BuildingLockedAnimation final : public BaseBuildingAnimator {
private:
    void OnBuildingAdded(BuildingVisual& visual) override;
};

}  // namespace tidecrown
