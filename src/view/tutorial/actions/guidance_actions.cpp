/*
 * Points the player at things during a tutorial: cloned arrows, a hand sweeping across an element,
 * a list held at one row, a camera flight and a highlight popup. On reads the action's parameters,
 * finds its target by name, shows the hint and reports completion, usually on the next frame,
 * while the hint itself stays up until Off. Clones are held by weak reference and coroutines by
 * handle, so Off copes with a hint that was never shown or is already gone. In the arrow, swipe
 * and camera actions a target that is not found logs a warning and completes the action, which
 * keeps the tutorial moving.
 */
#include <cmath>

#include "base/clock.h"
#include "base/globals.h"
#include "base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "model/game/coroutine_manager.h"
#include "view/city/camera/village_camera.h"
#include "view/screens/tutorial/ftue_popups.h"
#include "view/tutorial/actions/action_logics.h"
#include "view/tutorial/ftue_manager.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using P = NodeParameters;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

constexpr const char* UI_CAMERA = "UICamera";

/// Depth first, inactive elements too.
base::Ref<engine::Node> FindByName(std::string_view name, const engine::Node& parent) {
    // A child is compared before its subtree, and its subtree before the next sibling, so a deeply
    // nested match under the first child beats a direct match further along. The parent itself is
    // not compared.
    for (const base::Ref<engine::Node>& child : parent.ChildrenView()) {
        if (child->Name() == name) {
            return child;
        }
        if (base::Ref<engine::Node> found = FindByName(name, *child)) {
            return found;
        }
    }
    return nullptr;
}

// Null also when there is no canvas, which the callers treat like an element that was not found.
base::Ref<engine::Node> FindOnCanvas(std::string_view name) {
    return UI().Canvas() ? FindByName(name, UI().Canvas()->GetNode()) : nullptr;
}

/// Any scene object of that name that is active in its scene.
base::Ref<engine::Node> FindActiveObject(std::string_view name, const engine::Node& parent) {
    for (const base::Ref<engine::Node>& child : parent.ChildrenView()) {
        // Skipping here drops the whole subtree, so nothing below an inactive node can be found.
        if (!child->IsActiveInScene()) {
            continue;
        }
        if (child->Name() == name) {
            return child;
        }
        if (base::Ref<engine::Node> found = FindActiveObject(name, *child)) {
            return found;
        }
    }
    return nullptr;
}

base::Ref<engine::Node> FindActiveObject(std::string_view name) {
    // A root is nobody's child, so its own name has to be compared here before the search goes
    // down into it.
    for (const base::Ref<engine::Node>& root : engine::Node::Roots()) {
        if (root->IsActiveInScene() && root->Name() == name) {
            return root;
        }
        if (base::Ref<engine::Node> found = root->IsActiveInScene() ? FindActiveObject(name, *root) : nullptr) {
            return found;
        }
    }
    return nullptr;
}

/// The first scroll view at or below a node.
engine::ScrollRect* ScrollViewIn(engine::Node& node) {
    // The node itself wins over its descendants. The pointer is borrowed from the node, so a
    // caller that needs it in later frames must not keep it raw.
    if (auto* list = node.GetRaw<engine::ScrollRect>()) {
        return list;
    }
    for (const base::Ref<engine::Node>& child : node.ChildrenView()) {
        if (auto* list = ScrollViewIn(*child)) {
            return list;
        }
    }
    return nullptr;
}

/// The templates that every instance of a kind shares, loaded once in a run of the game.
struct GuidanceTemplates {
    base::Ref<engine::Node> arrow2D;
    base::Ref<engine::Node> arrow3D;
    base::Ref<engine::Node> swipe;
};

/// A template that cannot be read is left out with a warning, as one that is missing: the step goes on without it.
base::Ref<engine::Node>& Loaded(base::Ref<engine::Node>& slot, const char* path) {
    // A failed load leaves the slot empty, so the next action that needs this template tries the
    // load again. Exceptions other than AssetError pass through to the caller.
    if (!slot) {
        try {
            slot = engine::Resources::Load<engine::Node>(path);
        } catch (const engine::AssetError& error) {
            base::Log::Warning("[FTUE] No guidance template: {}", error.what());
        }
    }
    return slot;
}

}  // namespace

void UIArrowHighlightLogic::On() {
    Off();  // a second switch-on keeps only the latest arrow
    const base::Ref<engine::Node>& arrowTemplate =
        Loaded(base::Global<GuidanceTemplates>().arrow2D, HIGHLIGHT_ARROW_PATH);
    const base::Ref<engine::Node> element = FindOnCanvas(GetParameter(P::PARAM_ID));
    if (!arrowTemplate || !element) {
        base::Log::Warning("[FTUE] {}: no arrow for {}", Where(), GetParameter(P::PARAM_ID));
        CompleteNextFrame();
        return;
    }
    const base::Ref<engine::Node> arrow = arrowTemplate->Clone(element, engine::Keep::Local);
    _arrow = arrow;
    arrow->SetRotation(engine::FromEuler(Vec3(0, 0, GetFloatParameter(P::PARAM_ANGLE, 0))));
    const auto& children = arrow->ChildrenView();
    // Expects the template to nest as arrow, holder, image. With another shape the arrow still
    // shows, but without the offset and the sorting below.
    if (!children.empty() && !children[0]->ChildrenView().empty()) {
        engine::Node& holder = *children[0];
        const RectTransform& image = RectTransform::Of(*holder.ChildrenView()[0]);
        RectTransform& holderRect = RectTransform::Of(holder);
        // With the pivot in its lower left corner, the holder has to move left by half the image
        // width to be centred. An image 80 wide and no offset parameter give the position (-40,
        // 30).
        holderRect.SetPivot({0, 0});
        holderRect.SetSizeDelta(image.Size());
        holderRect.SetAnchoredPosition(Vec2(-0.5F * image.Width(), GetFloatParameter(P::PARAM_OFFSET, 30)));
        if (holder.GetRaw<engine::Canvas>()) {
            _coroutine = CoroutineManager::Instance().StartCoroutine(KeepSorted(&holder));
        }
    }
    CompleteNextFrame();
}

// Sets the flag again each frame, so a reset from elsewhere lasts a frame at most. The loop ends
// by itself once the holder can no longer be locked.
base::Task UIArrowHighlightLogic::KeepSorted(base::Weak<engine::Node> holder) {
    while (const base::Ref<engine::Node> alive = holder.Lock()) {
        if (auto* canvas = alive->GetRaw<engine::Canvas>()) {
            canvas->SetOverrideSorting(true);
        }
        co_await base::NextFrame();
    }
}

void UIArrowHighlightLogic::Off() {
    // The coroutine belongs to the CoroutineManager and not to the arrow, so it is stopped
    // explicitly, before the node it works on is destroyed. Clearing the handle lets a second Off
    // pass harmlessly.
    if (_coroutine) {
        CoroutineManager::Instance().StopCoroutine(_coroutine);
        _coroutine = {};
    }
    if (const base::Ref<engine::Node> arrow = _arrow.Lock()) {
        arrow->Destroy();
    }
}

void GameObjectHighlightLogic::On() {
    Off();
    const base::Ref<engine::Node>& arrowTemplate =
        Loaded(base::Global<GuidanceTemplates>().arrow3D, HIGHLIGHT_ARROW_PATH);
    const base::Ref<engine::Node> camera = FindActiveObject(UI_CAMERA);
    const base::Ref<engine::Node> goal = GetGameObject(GetParameter(P::PARAM_TYPE), GetParameter(P::PARAM_ID));
    if (!arrowTemplate || !camera || !goal) {
        base::Log::Warning("[FTUE] {}: no arrow over {} {}", Where(), GetParameter(P::PARAM_TYPE),
                           GetParameter(P::PARAM_ID));
        CompleteNextFrame();
        return;
    }
    const base::Ref<engine::Node> arrow = arrowTemplate->Clone(camera);
    _currentHighlightArrow = arrow;
    // Placed once and not updated afterwards, so the arrow does not follow a goal that moves. A
    // goal at (5, 0, 3) with PARAM_OFFSET missing and PARAM_OFFSET_LEFT 2 puts it at (7, 10, 3): a
    // positive left offset raises x.
    arrow->SetPosition(goal->Position() + Vec3(0, static_cast<float>(GetIntParameter(P::PARAM_OFFSET, 10)), 0) +
                       Vec3(static_cast<float>(GetIntParameter(P::PARAM_OFFSET_LEFT, 0)), 0, 0));
    CompleteNextFrame();
}

void GameObjectHighlightLogic::Off() {
    if (const base::Ref<engine::Node> arrow = _currentHighlightArrow.Lock()) {
        arrow->Destroy();
    }
}

void SwipeAnimLogic::On() {
    Off();
    const base::Ref<engine::Node>& swipeTemplate = Loaded(base::Global<GuidanceTemplates>().swipe, SWIPE_PREFAB);
    const base::Ref<engine::Node> element = FindOnCanvas(GetParameter(P::PARAM_OBJECT_ID));
    if (!swipeTemplate || !element || !UI().ParentCanvas()) {
        base::Log::Warning("[FTUE] {}: no swipe over {}", Where(), GetParameter(P::PARAM_OBJECT_ID));
        CompleteNextFrame();
        return;
    }
    const base::Ref<engine::Node> hint = swipeTemplate->Clone(&UI().ParentCanvas()->GetNode(), engine::Keep::Local);
    // The clone already counts among the children, so the last index is the size less one: with
    // four children, the hint included, it goes to index 3.
    hint->SetSiblingIndex(static_cast<int>(UI().ParentCanvas()->GetNode().ChildrenView().size()) - 1);
    // Both references must be set before the coroutine starts, because Swipe reads them and gives
    // up when either is empty.
    current = hint;
    target = element;
    if (const base::Ref<FTUEManager> manager = Manager()) {
        coroutine = manager->StartCoroutine(Swipe());
    }
    CompleteNextFrame();
}

// Repeats one sweep of the hand from left to right, then a pause, until Off stops it or the hint,
// the hand or the target is gone. The parameters are read once, the target's place and size anew
// for each sweep.
base::Task SwipeAnimLogic::Swipe() {
    const base::Ref<engine::Node> container = current.Lock();
    if (!container || container->ChildrenView().empty()) {
        co_return;
    }
    const base::Weak<engine::Node> hand = container->ChildrenView()[0];
    engine::Image* image = hand.Lock()->GetInChildren<engine::Image>().Get();
    const float delay = GetFloatParameter(P::PARAM_DELAY, 1);
    const float speed = GetFloatParameter(P::PARAM_SPEED, 1);
    const float left = GetFloatParameter(P::PARAM_OFFSET_LEFT, 0);
    const float right = GetFloatParameter(P::PARAM_OFFSET_RIGHT, 0);
    const float top = GetFloatParameter(P::PARAM_OFFSET_TOP, 0);
    while (true) {
        const base::Ref<engine::Node> goal = target.Lock();
        const base::Ref<engine::Node> self = current.Lock();
        if (!goal || !self || !hand.Lock()) {
            co_return;
        }
        // Undoes the hiding at the end of the previous sweep.
        if (image) {
            image->SetEnabled(true);
        }
        const RectTransform& goalRect = RectTransform::Of(*goal);
        // The hand travels between the two margins: a target 200 wide with left 20 and right 30
        // gives 150, so x runs from 20 to about 170. Margins as wide as the target leave no sweep,
        // just the pause.
        const float length = goalRect.Width() - left - right;
        self->SetPosition(goal->Position());
        RectTransform::Of(*self).SetSizeDelta(goalRect.Size());
        for (float progress = 0; progress < length;) {
            // Speed is in canvas units per second, whatever the frame rate. At speed 100 a frame
            // of 0.02 s moves the hand by 2, and the last step may overshoot the end by less than
            // one such step.
            progress += base::Clock::DeltaTime() * speed;
            if (const base::Ref<engine::Node> moving = hand.Lock()) {
                RectTransform::Of(*moving).SetAnchoredPosition(Vec2(progress + left, -top));
            }
            co_await base::EndOfFrame();
        }
        if (image) {
            image->SetEnabled(false);
        }
        co_await base::Seconds(delay);
    }
}

void SwipeAnimLogic::Off() {
    if (coroutine) {
        // The manager started this coroutine, so it has to be the one to stop it. If the manager
        // is gone, just the handle is dropped.
        if (const base::Ref<FTUEManager> manager = Manager()) {
            manager->StopCoroutine(coroutine);
        }
        coroutine = {};
    }
    if (const base::Ref<engine::Node> hint = current.Lock()) {
        hint->Destroy();
    }
}

void UIListScrollLogic::On() {
    _vgroup = GetBooleanParameter(P::PARAM_VGROUP, false);
    const base::Ref<engine::Node> list = FindActiveObject(GetParameter(P::PARAM_LIST_ID));
    engine::ScrollRect* scroll = list ? ScrollViewIn(*list) : nullptr;
    if (!scroll) {
        CompleteNextFrame();
        return;
    }
    _scrollRect = scroll;
    // Remember the list's own settings before both axes are locked, since Off puts them back.
    // Locking after reading is what keeps the player's original scrolling recoverable.
    _horizontal = scroll->Scrolls(engine::HORIZONTAL);
    _vertical = scroll->Scrolls(engine::VERTICAL);
    scroll->SetHorizontal(false);
    scroll->SetVertical(false);
    const std::string objectId = GetParameter(P::PARAM_OBJECT_ID);
    // An object that is already there is held at once and the action completes. Otherwise
    // completion is left to WaitForTarget.
    if (const base::Ref<engine::Node> element = FindActiveObject(objectId)) {
        _scrollingCoroutine = CoroutineManager::Instance().StartCoroutine(Hold(element));
        CompleteNextFrame();
    } else {
        _waitingCoroutine = CoroutineManager::Instance().StartCoroutine(WaitForTarget(objectId));
    }
}

// The id is taken by value because the coroutine outlives the string in On; a reference would
// dangle after the first suspension.
base::Task UIListScrollLogic::WaitForTarget(std::string objectId) {
    UI().ShowLoadingVeil(this);
    // Tells Off that the veil is still up, in case the action is switched off during the wait.
    _veilHeld = true;
    co_await base::NextFrame();
    base::Ref<engine::Node> element;
    while (!(element = FindActiveObject(objectId))) {
        co_await base::NextFrame();
    }
    _scrollingCoroutine = CoroutineManager::Instance().StartCoroutine(Hold(element));
    CompleteNextFrame();
    UI().HideLoadingVeil(this);
    _veilHeld = false;
}

// Sets the scroll position again at each end of frame, so layout changes cannot move the row away.
// It stops when the target, its parent or the list is gone.
base::Task UIListScrollLogic::Hold(base::Weak<engine::Node> element) {
    while (true) {
        const base::Ref<engine::Node> target = element.Lock();
        const base::Ref<engine::ScrollRect> scroll = _scrollRect.Lock();
        if (!target || !scroll || !target->RawParent()) {
            co_return;
        }
        const RectTransform& parent = RectTransform::Of(*target->RawParent());
        float fraction = 0;
        // With PARAM_VGROUP the target's parent is what is placed in the content: height 100 at y
        // -300 in content 1600 high gives 400 / 1600 = 0.25, so the list is set to 0.75. An empty
        // content gives 0 instead of a division by zero.
        if (_vgroup) {
            const float content = scroll->Content() ? scroll->Content()->Height() : 0;
            fraction = content > 0 ? (std::abs(parent.Height()) + std::abs(parent.AnchoredPosition().y)) / content : 0;
        } else {
            // Here the target's own offset inside its parent counts: y -300 in a parent 1200 high
            // also gives 0.25.
            fraction =
                parent.Height() > 0 ? std::abs(RectTransform::Of(*target).AnchoredPosition().y) / parent.Height() : 0;
        }
        scroll->SetVerticalPosition(1 - fraction);
        co_await base::EndOfFrame();
    }
}

void UIListScrollLogic::Off() {
    if (const base::Ref<engine::ScrollRect> scroll = _scrollRect.Lock()) {
        scroll->SetVertical(_vertical);
        scroll->SetHorizontal(_horizontal);
    }
    for (base::TaskHandle* handle : {&_scrollingCoroutine, &_waitingCoroutine}) {
        if (*handle) {
            CoroutineManager::Instance().StopCoroutine(*handle);
            *handle = {};
        }
    }
    // Reached with the flag set when Off cut WaitForTarget short before it could hide the veil
    // itself.
    if (_veilHeld) {
        UI().HideLoadingVeil(this);
        _veilHeld = false;
    }
}

void ToggleUIListScrollLogic::On() {
    const base::Ref<engine::Node> list = FindActiveObject(GetParameter(P::PARAM_LIST_ID));
    if (engine::ScrollRect* scroll = list ? ScrollViewIn(*list) : nullptr) {
        _scrollRect = scroll;
        // Both axes are written each time, so a parameter left out switches its axis off rather
        // than leaving it as it was.
        scroll->SetVertical(GetBooleanParameter(P::PARAM_VERTICAL, false));
        scroll->SetHorizontal(GetBooleanParameter(P::PARAM_HORIZONTAL, false));
    }
    Complete();
}

void CameraAtGameObjectLogic::On() {
    const base::Ref<engine::Node> goal = GetGameObject(GetParameter(P::PARAM_TYPE), GetParameter(P::PARAM_ID));
    const base::Ref<VillageCamera> camera = VillageCamera::Instance();
    if (!goal || !camera) {
        base::Log::Warning("[FTUE] {}: the camera has nothing to fly to at {} {}", Where(), GetParameter(P::PARAM_TYPE),
                           GetParameter(P::PARAM_ID));
        CompleteNextFrame();
        return;
    }
    // The offsets default to 0 here, while GameObjectHighlightLogic lifts its arrow by 10 when
    // PARAM_OFFSET is missing.
    const Vec3 point = goal->Position() + Vec3(0, GetFloatParameter(P::PARAM_OFFSET, 0), 0) +
                       Vec3(GetFloatParameter(P::PARAM_OFFSET_LEFT, 0), 0, 0);
    // The action completes when the flight reports back, not on the next frame. The camera is
    // fetched again in the callback because the instance may have changed or gone by then.
    camera->FocusAt(point, true, Guarded([this] {
                        if (const base::Ref<VillageCamera> flown = VillageCamera::Instance()) {
                            flown->Unlock();
                        }
                        CompleteNextFrame();
                    }));
}

void UIObjectHighlightLogic::On() {
    // The arguments are matched by position, with the paddings in the order left, right, top,
    // bottom. Swapping two of the integers would still compile.
    HighlightPopupController::Show(
        GetParameter(P::PARAM_ID), GetBooleanParameter(P::PARAM_NO_FRAME, false),
        GetBooleanParameter(P::PARAM_NO_BACKGROUND, false), GetIntParameter(P::PARAM_RAYCAST_PADDING_LEFT, 0),
        GetIntParameter(P::PARAM_RAYCAST_PADDING_RIGHT, 0), GetIntParameter(P::PARAM_RAYCAST_PADDING_TOP, 0),
        GetIntParameter(P::PARAM_RAYCAST_PADDING_BOTTOM, 0), GetBooleanParameter(P::PARAM_ACTIVE_TARGET, false),
        GetIntParameter(P::PARAM_VERTICAL_EXTRA, 0), GetIntParameter(P::PARAM_OFFSET, 0));
    CompleteNextFrame();
}

void UIObjectHighlightLogic::Off() {
    // With PARAM_NO_DESTROY the popup outlives this action, and something else has to hide it.
    if (!GetBooleanParameter(P::PARAM_NO_DESTROY, false)) {
        UI().HidePopUp(PaxUINames::HIGHLIGHT_POPUP);
    }
}

}  // namespace tidecrown
