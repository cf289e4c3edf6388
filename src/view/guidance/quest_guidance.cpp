/*
 * Turns each guidance order into a chain of small steps and hands the first step to the runner,
 * which drops the walk under way. A started walk begins by closing the panels; then, where it
 * needs a place, it goes to the city or the map. After that one step picks a target position and
 * later ones move the camera there, put up an arrow, show a message or open a panel. Fail links
 * lead to another search or to the message that there is no target. CenterCityOn moves the camera
 * directly, without a walk.
 */
#include "view/guidance/quest_guidance.h"

#include "model/text/lm.h"
#include "view/city/camera/village_camera.h"
#include "view/city/scene/slot.h"

namespace tidecrown {
namespace {

using Task = QuestNavigationTask::Ref;
using HUDTarget = Guidance::HUDTarget;

Task ToCity() {
    return base::Make<GoToLocationTask>(true);
}

Task ToMap() {
    return base::Make<GoToLocationTask>(false);
}

Task Close() {
    return base::Make<ClosePanelsTask>();
}

// Makes new steps on every call. A kind outside the cases gives null, and a null successor ends
// the walk.
Task StepsOf(const Guidance::Then& then) {
    switch (then.kind) {
        case Guidance::Then::Kind::Arrow:
            return QuestGuidance::FocusAndArrow(QuestGuidance::ARROW_OFFSET);
        case Guidance::Then::Kind::NoTargetMessage:
            return QuestGuidance::Chain({base::Make<FocusCameraAtTargetTask>(), QuestGuidance::NoTargetMessage()});
        case Guidance::Then::Kind::Panel:
            return QuestGuidance::Chain(
                {base::Make<FocusCameraAtTargetTask>(), base::Make<ShowPanelTask>(then.panel, then.parameters)});
    }
    return nullptr;
}

}  // namespace

// Needs at least one step, because the first is read without a check. A step that already has a
// success link can only stand last: elsewhere Add logs an error and keeps the old link. For {a, b,
// c}, a leads to b, b leads to c, and a is returned.
Task QuestGuidance::Chain(std::initializer_list<Task> steps) {
    Task previous;
    for (const Task& step : steps) {
        if (previous) {
            previous->Add(QuestTaskType::Success, step);
        }
        previous = step;
    }
    return *steps.begin();
}

// The adding step completes at once and leaves its arrow standing, so the removing step must
// follow it: that one holds the walk until the arrow is gone.
Task QuestGuidance::FocusAndArrow(float offset) {
    return Chain({base::Make<FocusCameraAtTargetTask>(), base::Make<AddHighlightTask>(true, offset),
                  base::Make<RemoveHighlightTask>()});
}

Task QuestGuidance::NoTargetMessage() {
    return base::Make<ShowMessageTask>(LM::_("POP_UP_UNABLE_PERFORM_TITLE"),
                                       LM::_("POP_UP_NO_AVAILABLE_TARGET_CONTENT"));
}

Task QuestGuidance::HighlightSlotForBuildingTask(BuildingId building) {
    const Task slot = base::Make<SelectSlotForBuildingTask>(building);
    return Chain({ToCity(), slot, FocusAndArrow(ARROW_OFFSET)});
}

Task QuestGuidance::HighlightPresetBuliding(BuildingId building) {
    return Chain({ToCity(), base::Make<SelectTargetBuildingTask>(building), FocusAndArrow(ARROW_OFFSET)});
}

Task QuestGuidance::HighlightHudElementTask(HUDTarget target) {
    const Task select = base::Make<SelectHUDElementTask>(target);
    // Chain returns `select` itself, which is already held here, so the result can be dropped.
    std::ignore = Chain({select, base::Make<AddHighlightTask>(false, 10), base::Make<RemoveHighlightTask>()});
    // The quest bar stands in the city alone; at sea its place is another button's.
    return target == HUDTarget::Quests ? Chain({ToCity(), select}) : select;
}

void QuestGuidance::CloseScreens() {
    Start(Close());
}

// The free slot is tried only after no building was found, and only if `atFreeSlot` is given.
// Without it a failed search ends the walk with no message.
void QuestGuidance::ToBuilding(BuildingId building, int maxLevel, const Then& atBuilding,
                               const std::optional<Then>& atFreeSlot) {
    const Task found = base::Make<SelectTargetBuildingTask>(building, maxLevel);
    const Task there = StepsOf(atBuilding);
    found->Add(QuestTaskType::Success, there);
    if (atFreeSlot) {
        const Task slot = base::Make<SelectSlotForBuildingTask>(building);
        found->Add(QuestTaskType::Fail, slot);
        // One walk takes only one of the two branches, so two arrow endings can share the same
        // steps.
        const bool same = atFreeSlot->kind == Then::Kind::Arrow && atBuilding.kind == Then::Kind::Arrow;
        slot->Add(QuestTaskType::Success, same ? there : StepsOf(*atFreeSlot));
        slot->Add(QuestTaskType::Fail, NoTargetMessage());
    }
    Start(Chain({Close(), ToCity(), found}));
}

void QuestGuidance::ToFreeSlot(BuildingId building) {
    const Task highlight = HighlightSlotForBuildingTask(building);
    // The slot step is the second of the chain.
    highlight->OnSuccessTask()->Add(QuestTaskType::Fail, NoTargetMessage());
    Start(Chain({Close(), highlight}));
}

// There is no fail link here: if the city has no such slot, the walk ends silently.
void QuestGuidance::ToSlotPart(int slot, std::string part) {
    Start(Chain({Close(), ToCity(), base::Make<SelectSlotTask>(slot, std::move(part)), FocusAndArrow(ARROW_OFFSET)}));
}

void QuestGuidance::ToHudElement(HUDTarget target) {
    Start(Chain({Close(), HighlightHudElementTask(target)}));
}

// The search reads the map's controller on entry, so the move to the map has to come before it.
void QuestGuidance::ToTile(TileTest test, int radius, float arrowOffset) {
    const Task search = base::Make<FindClosestTileTask>(std::move(test), radius);
    search->Add(QuestTaskType::Success, FocusAndArrow(arrowOffset));
    search->Add(QuestTaskType::Fail, NoTargetMessage());
    Start(Chain({Close(), ToMap(), search}));
}

void QuestGuidance::Advise(std::string title, std::string text) {
    Start(Chain({Close(), base::Make<ShowMessageTask>(std::move(title), std::move(text))}));
}

void QuestGuidance::CenterCityOn(const base::Ref<Slot>& slot) {
    VillageCamera::Instance()->SetPositionCentered(slot->GetNode().Position());
}

}  // namespace tidecrown
