/*
 * Collects window events in a queue and turns them, once a frame, into the state that the `Input`
 * getters read. `BeginFrame` clears the last frame's results, ages the touches and applies events
 * in order until one has to wait for the next frame. Presses, releases, wheel turns and keys go on
 * to the `EventSystem` as they are applied, moves only after the queue has been worked through.
 * Posting alone changes nothing that the getters show, apart from `HasQueuedEvents`.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

#include "engine/input/event_system.h"

namespace engine {

using Kind = WindowEvent::Kind;

namespace {

// Gives a reference to the pointer itself, so that `SetKeyboardFilter` can assign through it; null
// means no filter. It lives outside the queue, so `Reset` leaves it in place.
bool (*&KeyboardFilter())(const WindowEvent&) {
    static bool (*filter)(const WindowEvent&) = nullptr;
    return filter;
}

}  // namespace

/// The events that wait, and what those of this frame add up to.
class InputQueue {
public:
    struct Frame {
        bool pointerDown = false;
        bool pointerUp = false;
        bool back = false;
        float wheel = 0;
    };

    std::deque<WindowEvent> waiting;
    std::vector<Touch> touches;
    // The finger that leads the pointer. If it lifts while others stay down, none of them takes
    // over: a new leader needs a press with no touches left.
    std::optional<int> pointerFinger;
    Vec2 pointer{0};
    Frame frame;

    static InputQueue& Current() {
        static InputQueue queue;
        return queue;
    }

    void BeginFrame() {
        frame = {};
        AgeTouches();
        // Stops at the first event that must wait, which also holds back all behind it and so
        // keeps their order.
        while (!waiting.empty() && !MustWait(waiting.front())) {
            // Taken off the queue before it is applied, since a handler may post events or reset
            // the queue. What it posts can still be applied in this frame.
            const WindowEvent event = std::move(waiting.front());
            waiting.pop_front();
            Apply(event);
        }
        // However many reports the mouse sent, a drag moves once a frame.
        for (const Touch& touch : std::vector(touches)) {
            if (touch.phase == TouchPhase::Moved) {
                EventSystem::Move(touch.fingerId, touch.position);
            }
        }
    }

    void Reset() {
        *this = {};
        EventSystem::Reset();
    }

private:
    Touch* FindTouch(int fingerId) {
        const auto found = std::ranges::find(touches, fingerId, &Touch::fingerId);
        return found == touches.end() ? nullptr : &*found;
    }

    // Must run before any event is applied: it removes the fingers lifted last frame and ends
    // `Began`, which is what lets their waiting events through.
    void AgeTouches() {
        std::erase_if(touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
        for (Touch& touch : touches) {
            touch.phase = TouchPhase::Stationary;
            touch.delta = Vec2(0);
        }
    }

    bool MustWait(const WindowEvent& event) {
        if (event.kind == Kind::PointerDown || event.kind == Kind::PointerMove || event.kind == Kind::PointerUp) {
            const Touch* touch = FindTouch(event.pointer);
            // With a press and a release queued together, the press makes the touch `Began` and
            // the release waits. In the next frame the touch is `Stationary`, and the release goes
            // through. A new press of the same finger then waits until the ended touch is gone.
            return touch && (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended);
        }
        // Two quick presses of Escape thus count in two frames instead of merging into one.
        return event.kind == Kind::KeyDown && frame.back;
    }

    void Apply(const WindowEvent& event) {
        switch (event.kind) {
            case Kind::PointerDown:
            case Kind::PointerMove:
            case Kind::PointerUp:
                ApplyPointer(event);
                break;
            case Kind::Wheel:
                pointer = touches.empty() ? event.position : pointer;
                // Only notches that the canvas did not take are added up for `WheelDelta`.
                frame.wheel += EventSystem::TurnWheel(event.position, event.wheel) ? 0 : event.wheel.y;
                break;
            case Kind::KeyDown:
            case Kind::Text:
            case Kind::Composition:
                if (KeyboardFilter() && KeyboardFilter()(event)) {
                    break;
                }
                // `SendKeyboard` stands first so that it is called for every event, whatever the
                // key. Escape counts as back only if no focused node took it and it is not a
                // repeat.
                frame.back |= !EventSystem::SendKeyboard(event) && event.key == Key::Escape && !event.repeat;
                break;
            case Kind::KeyUp:
                break;
        }
    }

    void ApplyPointer(const WindowEvent& event) {
        // A second press of a finger that is already down ends up here too and counts as a move.
        if (Touch* touch = FindTouch(event.pointer)) {
            ContinueTouch(*touch, event);
            return;
        }
        const bool alone = touches.empty();
        // Without touches this follows the hovering mouse. A further finger does not pull the
        // pointer away from the first.
        pointer = alone ? event.position : pointer;
        if (event.kind == Kind::PointerDown) {
            pointerFinger = alone ? event.pointer : pointerFinger;
            frame.pointerDown |= alone;
            // Recorded before `Press`, so that handlers already find the new touch and pointer
            // position.
            touches.push_back({event.pointer, event.position});
            EventSystem::Press(event.pointer, event.position);
        }
    }

    void ContinueTouch(Touch& touch, const WindowEvent& event) {
        const bool ends = event.kind == Kind::PointerUp;
        // Adds up over all reports of the frame: moves of 3 and 4 pixels to the right give a delta
        // of 7.
        touch.delta += event.position - touch.position;
        touch.position = event.position;
        touch.phase = ends ? TouchPhase::Ended : TouchPhase::Moved;
        if (pointerFinger == event.pointer) {
            pointer = event.position;
            frame.pointerUp = ends;
            pointerFinger = ends ? std::nullopt : pointerFinger;
        }
        if (ends) {
            // Comes last, since a handler may reset the queue and `touch` would then refer to
            // nothing.
            EventSystem::Release(event.pointer, event.position);
        }
    }
};

bool Input::PointerWentDown() {
    return InputQueue::Current().frame.pointerDown;
}

bool Input::PointerWentUp() {
    return InputQueue::Current().frame.pointerUp;
}

// Already false in the frame of the release, while `TouchCount` still includes that finger.
bool Input::IsPointerHeld() {
    return InputQueue::Current().pointerFinger.has_value();
}

Vec2 Input::PointerPosition() {
    return InputQueue::Current().pointer;
}

int Input::TouchCount() {
    return static_cast<int>(InputQueue::Current().touches.size());
}

Touch Input::TouchAt(int index) {
    // An index outside the current touches, negative ones included, throws `std::out_of_range`.
    return InputQueue::Current().touches.at(index);
}

float Input::WheelDelta() {
    return InputQueue::Current().frame.wheel;
}

bool Input::BackPressed() {
    return InputQueue::Current().frame.back;
}

void Input::Post(const WindowEvent& event) {
    InputQueue::Current().waiting.push_back(event);
}

void Input::PressPointer(Vec2 position, int fingerId) {
    Post({Kind::PointerDown, fingerId, position});
}

void Input::MovePointer(Vec2 position, int fingerId) {
    Post({Kind::PointerMove, fingerId, position});
}

void Input::ReleasePointer(Vec2 position, int fingerId) {
    Post({Kind::PointerUp, fingerId, position});
}

void Input::Click(Vec2 position) {
    PressPointer(position);
    ReleasePointer(position);
}

void Input::TurnWheel(Vec2 position, Vec2 notches) {
    Post({.kind = Kind::Wheel, .position = position, .wheel = notches});
}

void Input::PressKey(Key key, bool shift, bool control) {
    Post({.kind = Kind::KeyDown, .key = key, .shift = shift, .control = control});
}

void Input::TypeText(std::string text) {
    Post({.kind = Kind::Text, .text = std::move(text)});
}

void Input::SetKeyboardFilter(bool (*filter)(const WindowEvent& event)) {
    KeyboardFilter() = filter;
}

bool Input::HasQueuedEvents() {
    // Can be true right after `BeginFrame`, when an event was put off to the next frame.
    return !InputQueue::Current().waiting.empty();
}

void Input::BeginFrame() {
    InputQueue::Current().BeginFrame();
}

void Input::Reset() {
    InputQueue::Current().Reset();
}

}  // namespace engine
