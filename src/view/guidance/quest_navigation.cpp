/*
 * Carries out a walk as a linked set of steps, one current at a time. The runner enters a step,
 * updates it each frame until it reports completion, then exits it and enters its success or fail
 * successor. Selecting steps write a world position into the runner's shared targetPosition, and
 * the camera and arrow steps after them read it, so a selection has to come first in a chain.
 * Starting a new walk clears that position, while moving from step to step keeps it.
 */
#include "view/guidance/quest_navigation.h"

#include <functional>

#include "base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "model/city/building_info.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/events/quests/quests_helper.h"
#include "model/game/controller_parameters.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/prompts.h"
#include "model/game/screen_journal.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/tiles/tile_data.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_controller.h"
#include "view/city/scene/slot.h"
#include "view/guidance/quest_guidance.h"
#include "view/input/input_controller.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/ui/components/base_component.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

base::Vec3 PositionOfSlot(const Slot& slot) {
    return slot.GetNode().Position();
}

// Null while there is no city, so callers have to check the slot even for a valid index.
base::Ref<Slot> CitySlot(int index) {
    const auto city = CityController::Instance();
    return city ? city->GetSlot(index) : nullptr;
}

// Depth first, starting with the node itself: of several nodes with the same name, the first on
// that path wins. Null when none matches.
base::Ref<engine::Node> FindByName(const base::Ref<engine::Node>& node, const std::string& name) {
    if (node->Name() == name) {
        return node;
    }
    for (const auto& child : node->Children()) {
        if (auto found = FindByName(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The paths must match the node names of the HUD's tree. An empty path, for a value outside the
// cases, makes the selecting step report failure.
const char* PathOf(SelectHUDElementTask::HUDTarget target) {
    switch (target) {
        case SelectHUDElementTask::HUDTarget::Alliance:
            return "HUDRoot/BottomBar/MenuBar/Buttons/MenuIcon3";
        case SelectHUDElementTask::HUDTarget::Quests:
            return "HUDRoot/QuestBarContainer/QuestBar/PaxQuestIcon";
        case SelectHUDElementTask::HUDTarget::Map:
            return "HUDRoot/BottomBar/MenuBar/Buttons/MenuIcon1";
        case SelectHUDElementTask::HUDTarget::Chat:
            return "HUDRoot/BottomBar/ChatBar";
    }
    return "";
}

}  // namespace

// The first successor of a kind stays; a second one is logged and dropped, so links cannot be
// replaced later.
void QuestNavigationTask::Add(QuestTaskType kind, Ref task) {
    if (_next.contains(kind)) {
        base::Log::Error("Can't have more than one {} following task for {}",
                         kind == QuestTaskType::Success ? "Success" : "Fail", typeid(*this).name());
        return;
    }
    _next[kind] = std::move(task);
}

QuestNavigationHelper& QuestNavigationTask::Helper() {
    return QuestNavigationHelper::Current();
}

// Casting to a reference throws std::bad_cast if the current guidance is of another class, so
// steps that use the helper run only under a QuestGuidance.
QuestNavigationHelper& QuestNavigationHelper::Current() {
    return dynamic_cast<QuestGuidance&>(Guidance::Current()).Navigation();
}

// The old step is exited but not closed. A null task just stops the walk.
void QuestNavigationHelper::StartTask(const QuestNavigationTask::Ref& task) {
    Reset();
    currentTask = task;
    if (currentTask) {
        currentTask->OnEnter();
    }
}

void QuestNavigationHelper::Reset() {
    targetPosition = base::Vec3(0);
    // The member is emptied before OnExit runs, so code called from there already sees no current
    // task.
    if (const auto running = std::exchange(currentTask, nullptr)) {
        running->OnExit();
    }
}

// Unlike Reset, this keeps targetPosition and also calls OnClose, which is where an adding step
// destroys its arrow.
void QuestNavigationHelper::EndCurrentTask() {
    if (const auto running = std::exchange(currentTask, nullptr)) {
        running->OnExit();
        running->OnClose();
    }
}

// Keeps targetPosition, unlike StartTask, so the new step can go on with what an earlier one
// selected.
void QuestNavigationHelper::AdvanceTask(const QuestNavigationTask::Ref& task) {
    if (currentTask) {
        currentTask->OnExit();
    }
    currentTask = task;
    if (currentTask) {
        currentTask->OnEnter();
    }
}

// An entered step is first asked for completion in the next call, so even steps that complete at
// once take a frame each. After StartTask on a chain of close, go to city and select, the first
// Update enters the move, the second the selection, and the third exits the selection.
void QuestNavigationHelper::Update(float deltaTime) {
    if (!currentTask) {
        return;
    }
    // This copy keeps the step alive if its own Update starts or ends a walk. The comparison below
    // then notices the change and leaves the new walk alone.
    const QuestNavigationTask::Ref running = currentTask;
    running->Update(deltaTime);
    if (!running->IsComplete() || running != currentTask) {
        return;
    }
    // The successor is chosen before OnExit, which may reset the state that the result is read
    // from.
    const auto next = (*running)[running->IsSuccess() ? QuestTaskType::Success : QuestTaskType::Fail];
    running->OnExit();
    currentTask = next;
    if (next) {
        next->OnEnter();
    }
}

void ClosePanelsTask::OnEnter() {
    Screens().Close();
}

// If the wanted place is already showing, the delay counts as served. The same holds outside the
// play states, where no change is ordered at all. Otherwise the time starts at 0 and Update adds
// to it: with a delay of 2 seconds, the step completes once the frames since entry add up to 2.
void GoToLocationTask::OnEnter() {
    timeElapsed = 0;
    const GameFlowState wanted = _isVillageLocation ? GameFlowState::VILLAGE : GameFlowState::KINGDOM;
    IGameFlow& flow = Flow();
    if (flow.CurrentState() == wanted || !IsPlayState(flow.CurrentState())) {
        timeElapsed = PostTransitionDelay;
    } else {
        flow.ChangeState(wanted);
    }
    locationChanged = true;
}

void SelectTargetBuildingTask::OnEnter() {
    const base::Ref<BuildingInfo> found = QuestsHelper::TargetBuilding(_buildingId, _maxLevel);
    const auto slot = found ? CitySlot(found->slot_id) : nullptr;
    // A building that hides itself, as the gift ship does while no gift waits, is nothing to point at.
    positionWasFound = slot && slot->IsDrawn();
    // The position is stored even for a hidden building, though the step then fails; a following
    // selection can overwrite it.
    if (slot) {
        Helper().targetPosition = PositionOfSlot(*slot);
    }
}

void SelectSlotForBuildingTask::OnEnter() {
    // A building without a design record has nowhere to go; this lookup does not count as an error.
    const base::Ref<BuildingData> record = Design().buildingData->buildings.ValueOr(base::EnumName(_buildingId));
    base::Ref<Slot> slot;
    if (record) {
        // A free slot comes first. Only a preset building falls back to the fixed slot of its
        // design record, and only if that field parses as a number.
        slot = BuildingsManager::GetFreeSlot(_buildingId);
        if (!slot && record->GetBuildingType() == BuildingsType::PRESET) {
            if (const auto index = base::ParseInt(record->slot)) {
                slot = CitySlot(*index);
            }
        }
    }
    positionWasSelected = static_cast<bool>(slot);
    if (slot) {
        Helper().targetPosition = PositionOfSlot(*slot);
    }
}

void SelectSlotTask::OnEnter() {
    const auto slot = CitySlot(_slotIndex);
    _positionWasSelected = static_cast<bool>(slot);
    if (!slot) {
        return;
    }
    Helper().targetPosition = PositionOfSlot(*slot);
    // The slot's own position is already set, so a part that is not found leaves the slot as the
    // target and the step still succeeds.
    if (!_childObjectName.empty()) {
        if (const auto child = FindByName(base::Ref<engine::Node>(&slot->GetNode()), _childObjectName)) {
            Helper().targetPosition = child->Position();
        }
    }
}

SelectHUDElementTask::SelectHUDElementTask(HUDTarget target, base::Vec2 targetPoint)
    : _hudDescendant(PathOf(target)), _targetPoint(targetPoint) {}

void SelectHUDElementTask::OnEnter() {
    const auto& hud = UI().HUDController();
    if (!hud || _hudDescendant.empty()) {
        return;
    }
    if (const auto element = hud->GetDescendant(_hudDescendant)) {
        const engine::RectTransform& rect = element->GetRect();
        // Turns a point given in fractions of the rectangle into an offset from its pivot. For the
        // point (0.5, 1), a pivot of (0.5, 0.5) and a size of 100 by 40, the offset is (0, 20).
        const base::Vec2 local = (_targetPoint - rect.Pivot()) * rect.Size();
        Helper().targetPosition = rect.GetNode().ToWorld(base::Vec3(local, 0));
    }
}

void FindClosestTileTask::OnEnter() {
    // Both flags are cleared before the search starts, so an answer that arrives during the call
    // is not overwritten.
    _isCompleted = false;
    _tileFound = false;
    const auto map = Game().kingdom->MapController;
    if (!map) {
        // With no map nothing would ever answer, so the step completes here as a failure instead
        // of holding the walk.
        _isCompleted = true;
        return;
    }
    // The predicate is copied into the search, so the step keeps its own and can be entered again.
    map->FindClosestTileData(
        [predicate = _findPredicate](const base::Ref<TileData>& tile) { return predicate(tile.Get()); },
        Guarded([this](const base::Ref<TileData>& tile) {
            _isCompleted = true;
            _tileFound = static_cast<bool>(tile);
            if (tile) {
                Helper().targetPosition = Game().kingdom->MapController->mapInfo.GetWorldPosition(tile->TileIndex());
            }
        }),
        _radious);
}

void FocusCameraAtTargetTask::OnEnter() {
    cameraWasFocused = false;
    // Each entry gets a new flag. A callback left over from an earlier entry sets the old one and
    // cannot complete this move too early.
    focusAnimationIsComplete = std::make_shared<bool>(false);
    Focus();
}

// Tries again every frame until a camera exists, as there may be none yet just after a change of
// place.
void FocusCameraAtTargetTask::Update(float /*deltaTime*/) {
    if (!cameraWasFocused) {
        Focus();
    }
}

void FocusCameraAtTargetTask::Focus() {
    const GameFlowState state = Flow().CurrentState();
    if (state == GameFlowState::VILLAGE) {
        const auto camera = VillageCamera::Instance();
        if (!camera) {
            return;
        }
        cameraWasFocused = true;
        // The callback holds the flag by shared ownership and the camera weakly, not the step
        // itself, so it can still run after the step or the camera has gone.
        camera->FocusAt(Helper().targetPosition, QUEST_CAMERA_CENTER_RATIO, false,
                        [done = focusAnimationIsComplete, weak = base::Weak<VillageCamera>(camera)] {
                            *done = true;
                            if (const auto focused = weak.Lock()) {
                                focused->Unlock();
                            }
                        });
    } else if (state == GameFlowState::KINGDOM) {
        const auto camera = KingdomCamera::Instance();
        if (!camera) {
            return;
        }
        // The map's camera gives no callback here, so the move counts as finished at once and the
        // walk does not wait for it.
        camera->GoTo(Helper().targetPosition);
        camera->ResetZoom();
        cameraWasFocused = true;
        *focusAnimationIsComplete = true;
    }
}

/// An arrow whose template cannot be read is left out with a warning: the guidance goes on without it.
const base::Ref<engine::Node>& AddHighlightTask::LoadArrow(base::Ref<engine::Node>& slot, const char* path) {
    // `slot` is the helper's own template member, so a successful load is reused by later arrows.
    // After a failed load it stays null and the next arrow tries again.
    if (!slot) {
        try {
            slot = engine::Resources::Load<engine::Node>(path);
        } catch (const engine::AssetError& error) {
            base::Log::Warning("[Quests] No guidance arrow: {}", error.what());
        }
    }
    return slot;
}

void AddHighlightTask::OnEnter() {
    const base::Ref<engine::Node>& highlightArrow2dTemplate =
        LoadArrow(Helper().highlightArrow2dTemplate, HIGHLIGHT_ARROW_2D_PATH);
    const base::Ref<engine::Node>& highlightArrow3dTemplate =
        LoadArrow(Helper().highlightArrow3dTemplate, HIGHLIGHT_ARROW_3D_PATH);
    base::Ref<engine::Node> arrow;
    if (_is3DHighlightArrow) {
        const auto city = CityController::Instance();
        if (city && highlightArrow3dTemplate) {
            arrow = highlightArrow3dTemplate->Clone(base::Ref<engine::Node>(&city->GetNode()));
            // The offset lifts the arrow along y: a target at (4, 0, 6) with an offset of 10 puts
            // it at (4, 10, 6). The 2D arrow takes the target position as it is.
            arrow->SetPosition(Helper().targetPosition + highlightArrow3dOffset);
        }
    } else if (const auto canvas = UI().Canvas(); canvas && highlightArrow2dTemplate) {
        arrow = highlightArrow2dTemplate->Clone(base::Ref<engine::Node>(&canvas->GetNode()));
        arrow->SetPosition(Helper().targetPosition);
    }
    if (arrow) {
        arrow->MoveToLast();
        // RemoveHighlightTask finds the arrow by this name, the only link between the two steps.
        arrow->SetName(HIGHLIGHT_ARROW_NAME);
        currentHighlightArrow = arrow;
    }
}

void AddHighlightTask::OnClose() {
    if (const auto arrow = currentHighlightArrow.Lock()) {
        arrow->Destroy();
    }
}

void RemoveHighlightTask::OnEnter() {
    wasRemoved = false;
    pressed = false;
    currentGameFlowState = Flow().CurrentState();
    // If no arrow was put up, this stays empty and the step is complete from the start.
    currentHighlightArrow = engine::Node::FindInScenes(AddHighlightTask::HIGHLIGHT_ARROW_NAME);
}

// Tests the arrow itself, so the step also ends when something else destroys it, for example along
// with its parent.
bool RemoveHighlightTask::IsComplete() const {
    return !currentHighlightArrow.Lock();
}

void RemoveHighlightTask::Update(float /*deltaTime*/) {
    if (IsComplete()) {
        return;
    }
    using engine::Input;
    bool tapped = false;
    // A press counts only if it begins off the UI with at most one touch; a release without such a
    // press is ignored.
    if (Input::PointerWentDown() && Input::TouchCount() <= 1 && !InputController::IsPointOverUI()) {
        downPoint = Input::PointerPosition();
        pressed = true;
    } else if (Input::PointerWentUp() && pressed) {
        pressed = false;
        const auto camera = VillageCamera::Instance();
        const float limit = camera ? static_cast<float>(camera->PixelDistanceConsideredMove()) : 3.F;
        // Only the straight distance between press and release matters. With the fallback limit of
        // 3 pixels, a release 2 pixels away is a tap and one 5 pixels away is a drag, which leaves
        // the arrow up.
        tapped = glm::distance(downPoint, Input::PointerPosition()) <= limit;
    }
    const IGameFlow& flow = Flow();
    // A tap is not the only end: an open panel or popup, a change of place or a restart also takes
    // the arrow away.
    if (Screens().IsPanelOpen() || Screens().IsPopUpOpen() || tapped || flow.CurrentState() != currentGameFlowState ||
        flow.IsRestarting()) {
        RemoveArrow();
        wasRemoved = true;
    }
}

// Runs on every way out of the step, so replacing or ending the walk at this point leaves no arrow
// behind.
void RemoveHighlightTask::OnExit() {
    RemoveArrow();
}

void RemoveHighlightTask::RemoveArrow() {
    if (const auto arrow = currentHighlightArrow.Lock()) {
        arrow->Destroy();
    }
}

void ShowMessageTask::OnEnter() {
    // A message without a description is not shown and fails the step; a missing title only
    // selects the form without one.
    messageWasShown = !_description.empty();
    if (!_title.empty() && messageWasShown) {
        Prompts::ShowMessage(_title, _description);
    } else if (messageWasShown) {
        Prompts::ShowMessage(_description);
    }
}

ShowPanelTask::ShowPanelTask(std::string panelName, base::Ref<ControllerParameters> parameters)
    : _panelName(std::move(panelName)), _parameters(std::move(parameters)) {}

void ShowPanelTask::OnEnter() {
    panelWasShown = !_panelName.empty();
    if (panelWasShown) {
        // Null parameters are replaced by the empty set, so the screens get an object either way.
        Screens().ShowPanel(_panelName, _parameters ? _parameters : ControllerParameters::Empty());
    }
}

}  // namespace tidecrown
