#pragma once

#include "base/event.h"
#include "engine/canvas/graphic.h"
#include "engine/input/event_handlers.h"

namespace engine {

/// The tints of a control's graphic.
struct ControlColors {
    Color normal = Color::WHITE;
    Color pressed = Color::Rgb(0xC8C8C8);
    Color disabled = Color::Rgb(0xC8C8C8);
};

/// Something to press. Switched off as a behaviour it is deaf but looks the same; not interactable,
/// it looks disabled and swallows presses. Fields: interactable, target, normalColor, pressedColor,
/// disabledColor.
class Control : public CanvasPart, public IPointerDownHandler {
public:
    [[nodiscard]] bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);

    [[nodiscard]] const ControlColors& Colors() const { return _colors; }
    void SetColors(const ControlColors& colors);
    /// The graphic that is tinted; the node's own when none is set.
    void SetTarget(const base::Ref<Graphic>& graphic);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void DescribeFields(Fields& fields) override;

protected:
    void WhenEnabled() override { ShowState(); }
    void WhenDisabled() override;

    ControlColors _colors;

private:
    void ShowState();

    base::Weak<Graphic> _target;
    bool _interactable = true;
    bool _pressed = false;
};

class Button : public Control, public IPointerClickHandler {
public:
    base::Event<> OnClick;

    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
