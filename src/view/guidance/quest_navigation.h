/*
 * Declares the steps of a guidance walk and the runner that takes them one after another. A step
 * does its work in OnEnter, reports through IsComplete when the runner may go on, and through
 * IsSuccess which successor comes next. Steps do not call each other: they pass the target on
 * through the runner's targetPosition, and the highlight steps also share the arrow's node name.
 * Most of the steps keep the defaults for completion, so they last until the first Update after
 * their entry.
 */
#pragma once

#include <functional>
#include <string>

#include "base/math.h"
#include "base/ordered_map.h"
#include "base/ref.h"
#include "model/designdata/types/building_types.h"
#include "model/game/game_flow_state.h"
#include "model/game/guidance.h"

namespace engine {
class Node;
}  // namespace engine

namespace tidecrown {

class QuestNavigationHelper;
class ControllerParameters;
class TileData;

// The keys of a step's successors, which hold at most one step for each.
enum class QuestTaskType { Success, Fail };

/// One step of a walk to a quest's target. Its successors say where to go when it succeeds or fails.
class QuestNavigationTask : public base::Object {
public:
    using Ref = base::Ref<QuestNavigationTask>;

    // Asked after each Update while the step is current. The default lets the walk go on at the
    // first chance.
    [[nodiscard]] virtual bool IsComplete() const { return true; }
    // Read once the step is complete and before its OnExit, so the result must still stand at that
    // moment.
    [[nodiscard]] virtual bool IsSuccess() const { return true; }
    virtual void Update(float /*deltaTime*/) {}
    virtual void OnEnter() {}
    // Called whenever the step stops being current, whether it finished or the walk was replaced
    // or ended.
    virtual void OnExit() {}
    // Called after OnExit, and only when the walk is ended through EndCurrentTask. Normal progress
    // never gets here, so an arrow outlives the step that added it.
    virtual void OnClose() {}

    /// Null when there is none.
    [[nodiscard]] Ref operator[](QuestTaskType kind) const { return _next.ValueOr(kind); }
    [[nodiscard]] Ref OnSuccessTask() const { return (*this)[QuestTaskType::Success]; }
    [[nodiscard]] Ref OnFailTask() const { return (*this)[QuestTaskType::Fail]; }
    void Add(QuestTaskType kind, Ref task);

protected:
    [[nodiscard]] static QuestNavigationHelper& Helper();

private:
    // The links hold their steps, so keeping the first step of a chain keeps the rest.
    base::OrderedMap<QuestTaskType, Ref> _next;
};

/// Runs one walk at a time, a step at most per frame, and keeps the target that its steps share. The view's guidance
/// holds it.
class QuestNavigationHelper final {
public:
    /// The runner of this run's guidance.
    [[nodiscard]] static QuestNavigationHelper& Current();

    void StartTask(const QuestNavigationTask::Ref& task);
    // Exits the current step without closing it and sets the target back to the origin.
    void Reset();
    /// Also closes the step, which takes its arrow away.
    void EndCurrentTask();
    void AdvanceTask(const QuestNavigationTask::Ref& task);
    void Update(float deltaTime);

    [[nodiscard]] const QuestNavigationTask::Ref& CurrentTask() const { return currentTask; }

    // Written by the selecting steps and read by the camera and arrow steps. It keeps its last
    // value when a selection finds nothing.
    base::Vec3 targetPosition{0};  // world units
    // The arrows' templates, read at their first use. The helper ends with the quests manager that holds its
    // guidance, so a restart reads them again from the resources of its own run.
    base::Ref<engine::Node> highlightArrow2dTemplate;
    base::Ref<engine::Node> highlightArrow3dTemplate;

private:
    // Null when no walk is under way.
    QuestNavigationTask::Ref currentTask;
};

class ClosePanelsTask final : public QuestNavigationTask {
public:
    void OnEnter() override;
};

// Goes to the city for true and to the kingdom map for false.
class GoToLocationTask final : public QuestNavigationTask {
public:
    explicit GoToLocationTask(bool village) : _isVillageLocation(village) {}

    // The flag keeps the step from counting as complete before its entry, as the default delay of
    // 0 would be met straight away.
    [[nodiscard]] bool IsComplete() const override { return locationChanged && timeElapsed >= PostTransitionDelay; }
    void Update(float deltaTime) override { timeElapsed += deltaTime; }
    void OnEnter() override;
    void OnExit() override { locationChanged = false; }

    // Has to be set before the step is entered to count in full, since OnEnter uses it to skip the
    // wait when the place is already right.
    float PostTransitionDelay = 0;  // seconds

private:
    bool _isVillageLocation;
    bool locationChanged = false;
    float timeElapsed = 0;
};

class SelectTargetBuildingTask final : public QuestNavigationTask {
public:
    /// Below `maxLevel` when that is 1 or more.
    explicit SelectTargetBuildingTask(BuildingId building, int maxLevel = 0)
        : _buildingId(building), _maxLevel(maxLevel) {}

    [[nodiscard]] bool IsSuccess() const override { return positionWasFound; }
    void OnEnter() override;

private:
    BuildingId _buildingId;
    int _maxLevel;
    bool positionWasFound = false;
};

// Succeeds with a free slot or, for a preset building, with its fixed one.
class SelectSlotForBuildingTask final : public QuestNavigationTask {
public:
    explicit SelectSlotForBuildingTask(BuildingId building) : _buildingId(building) {}

    [[nodiscard]] bool IsSuccess() const override { return positionWasSelected; }
    void OnEnter() override;

private:
    BuildingId _buildingId;
    bool positionWasSelected = false;
};

// Selects a slot by its index, or a named node inside it when `childObjectName` is not empty.
class SelectSlotTask final : public QuestNavigationTask {
public:
    SelectSlotTask(int slotIndex, std::string childObjectName)
        : _slotIndex(slotIndex), _childObjectName(std::move(childObjectName)) {}

    [[nodiscard]] bool IsSuccess() const override { return _positionWasSelected; }
    void OnEnter() override;

private:
    int _slotIndex;
    std::string _childObjectName;
    bool _positionWasSelected = false;
};

class SelectHUDElementTask final : public QuestNavigationTask {
public:
    using HUDTarget = Guidance::HUDTarget;

    // The point is in fractions of the element's size, so the default (0.5, 1) lies at half the
    // width and at the full height.
    explicit SelectHUDElementTask(HUDTarget target, base::Vec2 targetPoint = {0.5F, 1.F});

    [[nodiscard]] bool IsSuccess() const override { return !_hudDescendant.empty(); }
    void OnEnter() override;

private:
    std::string _hudDescendant;
    base::Vec2 _targetPoint;
};

// Can last many frames: the search answers through a callback, and completion waits for it.
class FindClosestTileTask final : public QuestNavigationTask {
public:
    using Predicate = Guidance::TileTest;

    FindClosestTileTask(Predicate findPredicate, int radious)
        : _findPredicate(std::move(findPredicate)), _radious(radious) {}

    [[nodiscard]] bool IsComplete() const override { return _isCompleted; }
    [[nodiscard]] bool IsSuccess() const override { return _tileFound; }
    void OnEnter() override;

private:
    Predicate _findPredicate;
    int _radious;
    bool _tileFound = false;
    bool _isCompleted = false;
};

class FocusCameraAtTargetTask final : public QuestNavigationTask {
public:
    static constexpr base::Vec2 QUEST_CAMERA_CENTER_RATIO{0.5F, 0.3F};

    // Both parts are needed: the first says that a camera was there to take the order, the second
    // that its move has ended.
    [[nodiscard]] bool IsComplete() const override { return cameraWasFocused && *focusAnimationIsComplete; }
    void OnEnter() override;
    void Update(float deltaTime) override;

private:
    void Focus();

    bool cameraWasFocused = false;
    // Set from the start because IsComplete reads through the pointer without a check.
    std::shared_ptr<bool> focusAnimationIsComplete = std::make_shared<bool>(false);
};

class AddHighlightTask final : public QuestNavigationTask {
public:
    static constexpr const char* HIGHLIGHT_ARROW_NAME = "HighlightArrow";
    static constexpr const char* HIGHLIGHT_ARROW_2D_PATH = "Effects/HighlightArrow2D";
    static constexpr const char* HIGHLIGHT_ARROW_3D_PATH = "Effects/HighlightArrow3D";

    // The offset is used for 3D arrows only.
    AddHighlightTask(bool is3D, float offset) : _is3DHighlightArrow(is3D), highlightArrow3dOffset(0, offset, 0) {}

    void OnEnter() override;
    void OnClose() override;

private:
    static const base::Ref<engine::Node>& LoadArrow(base::Ref<engine::Node>& slot, const char* path);

    bool _is3DHighlightArrow = true;
    base::Vec3 highlightArrow3dOffset{0, 10, 0};
    // Weak, because the arrow belongs to the scene and may be destroyed there first.
    base::Weak<engine::Node> currentHighlightArrow;
};

// Holds the walk while the arrow stands and takes it down when the player acts.
class RemoveHighlightTask final : public QuestNavigationTask {
public:
    [[nodiscard]] bool IsComplete() const override;
    // True only if this step's own Update took the arrow down; an arrow that was missing or
    // vanished otherwise counts as a failure.
    [[nodiscard]] bool IsSuccess() const override { return wasRemoved; }
    void OnEnter() override;
    void Update(float deltaTime) override;
    void OnExit() override;

private:
    void RemoveArrow();

    base::Weak<engine::Node> currentHighlightArrow;
    bool wasRemoved = false;
    // The place at entry. Leaving it takes the arrow down.
    GameFlowState currentGameFlowState{};
    base::Vec2 downPoint{0};  // screen pixels
    // Set by a press that began off the UI, and cleared by its release.
    bool pressed = false;
};

class ShowMessageTask final : public QuestNavigationTask {
public:
    ShowMessageTask(std::string title, std::string description)
        : _title(std::move(title)), _description(std::move(description)) {}

    [[nodiscard]] bool IsSuccess() const override { return messageWasShown; }
    void OnEnter() override;

private:
    std::string _title;
    std::string _description;
    bool messageWasShown = false;
};

class ShowPanelTask final : public QuestNavigationTask {
public:
    ShowPanelTask(std::string panelName, base::Ref<ControllerParameters> parameters);

    [[nodiscard]] bool IsSuccess() const override { return panelWasShown; }
    void OnEnter() override;

private:
    std::string _panelName;
    base::Ref<ControllerParameters> _parameters;
    bool panelWasShown = false;
};

}  // namespace tidecrown
