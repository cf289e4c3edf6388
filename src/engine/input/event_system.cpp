/*
 * Turns pointer, wheel and keyboard input into calls on the behaviours of canvas nodes. A press
 * hit-tests the canvas and keeps a contact per finger with the nodes that may hear of a hold, a
 * click or a drag; moves and the release then work from that contact, not from a new search for
 * those nodes. Handlers run in the middle of these steps and may destroy nodes, drop touches or
 * move the focus. So nodes are held weakly, contacts are shared, and state is changed before the
 * call that reports it.
 */
#include "engine/input/event_system.h"

#include <algorithm>
#include <map>
#include <memory>

#include "base/clock.h"
#include "base/log.h"
#include "engine/canvas/canvas_system.h"
#include "engine/input/input.h"
#include "engine/loop/screen.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

/// How far a press travels before it is a drag, as a share of the screen's height.
constexpr float DRAG_THRESHOLD = 0.008F;

/// One finger on the canvas, and the nodes that still hear of it.
struct Contact {
    PointerEvent event;
    // Has been told of the press and is still owed `OnPointerUp`; null once that is sent.
    base::Weak<Node> held;
    // Becomes null when a drag begins, so that a press which turned into a drag ends without a
    // click.
    base::Weak<Node> clicked;
    // Until `event.dragging` is set this is just the nearest candidate; `TryBeginDrag` makes the
    // final choice.
    base::Weak<Node> dragged;
};

struct EventState {
    /// Shared, since a handler may drop the contact that is calling it.
    std::map<int, std::shared_ptr<Contact>> contacts;
    base::Weak<Node> focused;
    std::int64_t usedInFrame = -1;  // the last one with a press or a click on the canvas
    bool enabled = true;
};

EventState& State() {
    static EventState state;
    return state;
}

/// The nearest node, from `from` upwards, with a live handler that `accepts`.
template <class Handler, class Accepts>
Node* Nearest(Node* from, Accepts accepts) {
    // Gives the node and not the handler: `Send` then calls every live handler of that kind on it,
    // also those that `accepts` turned down.
    for (Node* node = from; node; node = node->RawParent()) {
        for (const base::Ref<Behaviour>& behaviour : node->BehavioursView()) {
            const auto* handler = dynamic_cast<const Handler*>(behaviour.Get());
            if (handler && behaviour->IsLive() && accepts(*handler)) {
                return node;
            }
        }
    }
    return nullptr;
}

template <class Handler>
Node* Nearest(Node* from) {
    return Nearest<Handler>(from, [](const Handler&) { return true; });
}

/// The nearest handler that wants a movement, or else the nearest of all.
template <class Handler>
Node* Keenest(Node* from, bool (Handler::*wants)(Vec2) const, Vec2 movement) {
    // The fallback means that a movement nobody wants still goes to the nearest handler, so null
    // comes back only if there is no live handler at all.
    Node* keen = Nearest<Handler>(from, [&](const Handler& handler) { return (handler.*wants)(movement); });
    return keen ? keen : Nearest<Handler>(from);
}

template <class Handler, class... Params, class... Args>
void Send(const base::Weak<Node>& target, void (Handler::*method)(Params...), const Args&... args) {
    if (!target) {
        return;
    }
    const std::span<const base::Ref<Behaviour>> all = target->BehavioursView();
    // Works on a copy of the list, since a handler may add or remove behaviours. `IsLive` is asked
    // right before each call, so a behaviour that an earlier handler ended is skipped, and an
    // exception in one does not keep the event from the rest.
    for (const base::Ref<Behaviour>& behaviour : std::vector(all.begin(), all.end())) {
        if (auto* handler = dynamic_cast<Handler*>(behaviour.Get()); handler && behaviour->IsLive()) {
            base::CatchAndLog([&] { (handler->*method)(args...); });
        }
    }
}

std::shared_ptr<Contact> FindContact(int pointerId) {
    const auto found = State().contacts.find(pointerId);
    return found == State().contacts.end() ? nullptr : found->second;
}

// Each node is taken out of the contact before it is called, so a handler that comes back to this
// contact cannot cause a second report. `OnPointerUp` goes out before `OnEndDrag`, and the latter
// only if a drag had begun.
void EndContact(Contact& contact) {
    contact.clicked = nullptr;
    Send(std::exchange(contact.held, nullptr), &IPointerDownHandler::OnPointerUp, contact.event);
    const base::Weak<Node> dragged = std::exchange(contact.dragged, nullptr);
    if (contact.event.dragging) {
        Send(dragged, &IEndDragHandler::OnEndDrag, contact.event);
    }
}

void TryBeginDrag(Contact& contact, Vec2 travel) {
    Node* nearest = contact.dragged.Get();
    // Only handlers on the candidate node itself can waive the threshold; one further up gives a
    // different node here, and the comparison fails.
    const bool eager = Nearest<IDragHandler>(nearest, [](const IDragHandler& handler) {
                           return !handler.UsesDragThreshold();
                       }) == nearest;
    // On a screen 1000 pixels high the threshold is 8 pixels: a travel of 5 waits for more, one of
    // 9 begins the drag.
    if (!eager && glm::length(travel) < DRAG_THRESHOLD * static_cast<float>(Screen::Height())) {
        return;
    }
    contact.dragged = Keenest(nearest, &IDragHandler::WantsDrag, travel);
    contact.clicked = nullptr;
    contact.event.dragging = true;
    // The `OnDrag` that `Move` sends next carries the whole way since the press, so the dragged
    // thing catches up with the finger. With steps of 5 and 4 pixels the first delta is 9, not 4.
    contact.event.delta = travel;
    // A node that is both held and dragged stays held until the contact ends.
    if (contact.held != contact.dragged) {
        Send(std::exchange(contact.held, nullptr), &IPointerDownHandler::OnPointerUp, contact.event);
    }
    Send(contact.dragged, &IBeginDragHandler::OnBeginDrag, contact.event);
}

}  // namespace

void EventSystem::SetEnabled(bool enabled) {
    State().enabled = enabled;
    if (!enabled) {
        // The flag is already off here, so a press made by a handler during this clean-up is
        // ignored. With no contacts left, `Move` and `Release` need no check of their own.
        DropTouches();
        SetFocus(nullptr);
    }
}

bool EventSystem::IsEnabled() {
    return State().enabled;
}

bool EventSystem::IsPointerOverUI() {
    // A press stays with the canvas until its frame is over, even if it has closed what it hit.
    return IsEnabled() &&
           (State().usedInFrame == base::Clock::FrameCount() || CanvasSystem::HitTest(Input::PointerPosition()));
}

void EventSystem::DropTouches() {
    // The map is emptied first, so handlers that press or drop again do not disturb this loop.
    for (const auto& [id, contact] : std::exchange(State().contacts, {})) {
        EndContact(*contact);
    }
}

base::Ref<Node> EventSystem::Focused() {
    return State().focused;
}

void EventSystem::SetFocus(const base::Ref<Node>& node) {
    // A node that is not active in the scene is refused, and the old focus stays.
    if (State().focused == node || (node && !node->IsActiveInScene())) {
        return;
    }
    Send(std::exchange(State().focused, node), &IFocusHandler::OnDeselect);
    // `OnDeselect` may have moved the focus elsewhere; then this node must not hear that it was
    // selected.
    if (State().focused == node) {
        Send(node, &IFocusHandler::OnSelect);
    }
}

void EventSystem::SendEndDrag(Node& node) {
    Send(&node, &IEndDragHandler::OnEndDrag, PointerEvent{.position = Input::PointerPosition()});
}

void EventSystem::Press(int pointerId, Vec2 position) {
    if (!IsEnabled()) {
        return;
    }
    const base::Ref<Node> hit = CanvasSystem::HitTest(position);
    const auto contact = std::make_shared<Contact>(Contact{
        .event = {.pointerId = pointerId, .position = position, .pressPosition = position, .pressed = hit},
        .held = Nearest<IPointerDownHandler>(hit.Get()),
        .clicked = Nearest<IPointerClickHandler>(hit.Get()),
        .dragged = Nearest<IDragHandler>(hit.Get()),
    });
    // A press that hits nothing leaves no contact, so its moves and its release are ignored. It
    // still takes the focus away below.
    if (hit) {
        State().contacts[pointerId] = contact;
        State().usedInFrame = base::Clock::FrameCount();
    }
    SetFocus(Nearest<IFocusHandler>(hit.Get()));
    Send(contact->held, &IPointerDownHandler::OnPointerDown, contact->event);
    Send(contact->dragged, &IDragHandler::PrepareDrag, contact->event);
}

void EventSystem::Move(int pointerId, Vec2 position) {
    const std::shared_ptr<Contact> contact = FindContact(pointerId);
    if (!contact || position == contact->event.position) {
        return;
    }
    PointerEvent& event = contact->event;
    event.delta = position - event.position;
    event.position = position;
    // Once the drag runs, the node stays the same wherever the pointer goes.
    if (contact->dragged && !event.dragging) {
        TryBeginDrag(*contact, position - event.pressPosition);
    }
    if (event.dragging) {
        Send(contact->dragged, &IDragHandler::OnDrag, event);
    }
}

void EventSystem::Release(int pointerId, Vec2 position) {
    // The last stretch may itself begin a drag, which rules out the click. The contact is looked
    // up only afterwards, because handlers called by the move may have dropped it.
    Move(pointerId, position);
    const std::shared_ptr<Contact> contact = FindContact(pointerId);
    if (!contact) {
        return;
    }
    State().contacts.erase(pointerId);
    // Copied because `EndContact` clears it. The click therefore comes after `OnPointerUp`.
    const base::Weak<Node> clicked = contact->clicked;
    EndContact(*contact);
    // Tests the canvas anew, after `OnPointerUp` may have changed it. The first check keeps two
    // nulls from counting as a match.
    if (clicked && clicked == Nearest<IPointerClickHandler>(CanvasSystem::HitTest(position).Get())) {
        State().usedInFrame = base::Clock::FrameCount();
        Send(clicked, &IPointerClickHandler::OnPointerClick, contact->event);
    }
}

bool EventSystem::TurnWheel(Vec2 position, Vec2 notches) {
    const base::Ref<Node> hit = IsEnabled() ? CanvasSystem::HitTest(position) : nullptr;
    Node* target = Keenest(hit.Get(), &IWheelHandler::WantsWheel, notches);
    Send(target, &IWheelHandler::OnWheel, PointerEvent{.position = position, .wheel = notches, .pressed = hit});
    // True even if no handler wanted the notches, as long as one was found to receive them.
    return target != nullptr;
}

bool EventSystem::SendKeyboard(const WindowEvent& event) {
    const base::Weak<Node> focused = State().focused;
    // Settled before sending, since the handler may give up the focus or destroy its node while it
    // deals with the key.
    const bool taken = focused && Nearest<IFocusHandler>(focused.Get()) == focused.Get();
    Send(focused, &IFocusHandler::OnKeyboard, event);
    return taken;
}

void EventSystem::Reset() {
    // Contacts and focus vanish without `OnPointerUp`, `OnEndDrag` or `OnDeselect`, and the canvas
    // is enabled again.
    State() = {};
}

}  // namespace engine
