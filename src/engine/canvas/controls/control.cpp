/*
 * Keeps one graphic tinted to match a control's state. Setters, presses, releases and disabling
 * store their change first and then have the tint worked out anew from the whole state, so calls
 * may come in any order.
 */
#include "engine/canvas/controls/control.h"

#include "engine/scene/fields.h"

namespace engine {

void Control::SetInteractable(bool interactable) {
    _interactable = interactable;
    ShowState();
}

void Control::SetColors(const ControlColors& colors) {
    _colors = colors;
    ShowState();
}

void Control::SetTarget(const base::Ref<Graphic>& graphic) {
    _target = graphic;
    ShowState();
}

void Control::OnPointerDown(const PointerEvent&) {
    _pressed = true;
    ShowState();
}

void Control::OnPointerUp(const PointerEvent&) {
    _pressed = false;
    ShowState();
}

void Control::DescribeFields(Fields& fields) {
    CanvasPart::DescribeFields(fields);
    fields.Add("interactable", _interactable);
    fields.Add("target", _target);
    fields.Add("normalColor", _colors.normal);
    fields.Add("pressedColor", _colors.pressed);
    fields.Add("disabledColor", _colors.disabled);
}

// Forgets a press in progress, so that a control disabled while held does not come back in its
// pressed colour.
void Control::WhenDisabled() {
    _pressed = false;
    ShowState();
}

void Control::ShowState() {
    if (Graphic* graphic = (_target ? _target : GetRect().parts.graphic).Get()) {
        // The press is tracked even while not interactable, but the disabled colour wins.
        const Color usable = _pressed ? _colors.pressed : _colors.normal;
        graphic->SetTint(_interactable ? usable : _colors.disabled);
    }
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) {
        OnClick.Raise();
    }
}

}  // namespace engine
