#pragma once

#include <initializer_list>

#include "model/game/guidance.h"
#include "view/guidance/quest_navigation.h"

namespace tidecrown {

/// The guidance on screen: each walk that the rules choose is a chain of steps, which the runner takes a step at
/// most a frame.
class QuestGuidance final : public Guidance {
public:
    static constexpr float ARROW_OFFSET = 10;  // world units over a building's foot

    void Update(float deltaTime) override { _navigation.Update(deltaTime); }
    void EndWalk() override { _navigation.EndCurrentTask(); }

    void CloseScreens() override;
    void ToBuilding(BuildingId building, int maxLevel, const Then& atBuilding,
                    const std::optional<Then>& atFreeSlot) override;
    void ToFreeSlot(BuildingId building) override;
    void ToSlotPart(int slot, std::string part) override;
    void ToHudElement(HUDTarget target) override;
    void ToTile(TileTest test, int radius, float arrowOffset) override;
    void Advise(std::string title, std::string text) override;
    void CenterCityOn(const base::Ref<Slot>& slot) override;

    [[nodiscard]] QuestNavigationHelper& Navigation() { return _navigation; }

    /// The first steps of a walk, not started.
    [[nodiscard]] static QuestNavigationTask::Ref HighlightSlotForBuildingTask(BuildingId building);
    [[nodiscard]] static QuestNavigationTask::Ref HighlightPresetBuliding(BuildingId building);
    [[nodiscard]] static QuestNavigationTask::Ref HighlightHudElementTask(HUDTarget target);
    /// Shown when the walk finds nothing to point at.
    [[nodiscard]] static QuestNavigationTask::Ref NoTargetMessage();
    /// Links each step to the next on success, and returns the first.
    [[nodiscard]] static QuestNavigationTask::Ref Chain(std::initializer_list<QuestNavigationTask::Ref> steps);
    /// The camera's move and an arrow over what it shows.
    [[nodiscard]] static QuestNavigationTask::Ref FocusAndArrow(float offset);

private:
    void Start(const QuestNavigationTask::Ref& first) { _navigation.StartTask(first); }

    QuestNavigationHelper _navigation;
};

}  // namespace tidecrown
