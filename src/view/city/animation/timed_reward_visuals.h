#pragma once

#include <array>
#include <string>

#include "model/events/eternal_flame.h"
#include "model/events/timed_gift.h"
#include "view/city/scene/building_visual.h"

namespace tidecrown {

/// The lighthouse's fire, as strong as the flame burns, with the streak beside it. A tap refuels it,
/// or opens its screen while it burns strong. Fields: streakAnimator (a node whose animator shows the
/// streak; the building's own when none).
class FlameVisual final : public BuildingVisual {
public:
    static constexpr const char* FIRE_OFF = "Fire Off";
    static constexpr const char* FIRE_SMALL = "Fire Small";
    static constexpr const char* FIRE_LARGE = "Fire Large";
    static constexpr const char* FIRE_LARGE_INSTANT = "Fire Large Instant";
    /// The streaks that have animations of their own; a longer one shows the last.
    static constexpr int LONGEST_SHOWN_STREAK = 7;

    FlameVisual();

    void InitBuilding(const base::Ref<BuildingInfo>& info, const base::Ref<LevelIndicator>& indicatorPrefab,
                      const base::Ref<VisualObject>& destroyIconPrefab,
                      const base::Ref<MaterialBuilder>& materialBuilder, bool isLocked,
                      const BuildingData& buildingData) override;
    void Reset() override;
    void TapAction(base::Action<> onOpened) override;
    void DescribeFields(engine::Fields& fields) override;

    std::array<std::string, LONGEST_SHOWN_STREAK + 1> streakTriggers;
    std::array<std::string, LONGEST_SHOWN_STREAK + 1> streakTriggersLoopable;
    std::array<std::string, LONGEST_SHOWN_STREAK + 1> streakTriggersOutro;
    int currentStreakAnim = 0;
    FlameState currentFlameAnim = FlameState::Unknown;

private:
    void WhenEnabled() override;
    void OnFlameStateChange(FlameState state, int streak);
    void SetFlameAnimation(FlameState state, bool instant);
    void SetStreakAnimation(int streak, const std::array<std::string, LONGEST_SHOWN_STREAK + 1>& triggers);
    void Trigger(bool onStreak, const std::string& name);

    base::Weak<engine::Node> streakAnimator;
};

/// The whirlpool's two spots, each a vortex that brings up a chest. A tap on a chest claims it.
/// Fields: firstVortex, secondVortex (the nodes of the two spots, each with its animator).
class TimedGiftVisual final : public BuildingVisual {
public:
    static constexpr const char* VORTEX_INTRO = "vortexIntro";
    static constexpr const char* VORTEX_OUTRO = "vortexOutro";
    static constexpr const char* VORTEX_LOOP = "vortexLoop";
    static constexpr const char* CHEST_SHOW_INTRO = "chestShowIntro";
    static constexpr const char* CHEST_SHOW_LOOP = "chestShowLoop";
    static constexpr const char* CHEST_CLAIM = "chestClaim";

    void InitBuilding(const base::Ref<BuildingInfo>& info, const base::Ref<LevelIndicator>& indicatorPrefab,
                      const base::Ref<VisualObject>& destroyIconPrefab,
                      const base::Ref<MaterialBuilder>& materialBuilder, bool isLocked,
                      const BuildingData& buildingData) override;
    void Reset() override;
    void EnableInput(bool enable) override;
    void TapAction(base::Action<> onOpened) override;
    void DescribeFields(engine::Fields& fields) override;

private:
    void WhenEnabled() override;
    void OnTimedGiftStateChange(TimedGiftState state, TimedGiftState previous);
    void LoadCurrentState(TimedGiftState state);
    void OnFirstTap();
    void OnSecondTap();
    void OnClaimed(int chests, const Loots& reward);
    static void Play(const base::Weak<engine::Node>& spot, const char* trigger);
    [[nodiscard]] static base::Ref<VisualObject> ClickableOf(const base::Weak<engine::Node>& spot);

    base::Weak<engine::Node> firstVortex;
    base::Weak<engine::Node> secondVortex;
};

}  // namespace tidecrown
