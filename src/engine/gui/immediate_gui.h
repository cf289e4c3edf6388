#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "engine/math.h"
#include "engine/text/text_style.h"

namespace engine {

class Node;
struct WindowEvent;

/// The looks of the immediate-mode controls.
struct GuiSkin {
    int fontSize = 24;
    Alignment labelAlignment = Alignment::MiddleLeft;
    Alignment buttonAlignment = Alignment::MiddleCenter;
    Color textColor = Color::WHITE;
    Color boxBackground{0.25F, 0.25F, 0.25F, 0.9F};
    Color buttonBackground{0.3F, 0.3F, 0.34F, 1};
    Color fieldBackground{0.1F, 0.1F, 0.1F, 1};
    float verticalScrollbarWidth = 16;  // pixels, fixed
};

/// Controls that the caller describes anew in every pass, as code rather than as nodes. Each frame
/// has a layout pass and then a drawing pass, which also takes the input; both raise `OnGui`. The
/// controls are drawn above every screen and are there off screen too, for tests.
///
/// Rectangles are pixels from the top left of the screen. `Button` and the other controls of
/// the drawing pass answer what the player did in this frame.
class ImmediateGui {
public:
    enum class Pass { Layout, Draw };
    enum class Kind { Box, Label, Button, TextField, TextArea, Toggle };

    /// What was shown in the last drawing pass, in the order of drawing.
    struct Shown {
        Kind kind = Kind::Label;
        std::string text;
        Rect rect;  // from the top left
        bool enabled = true;
    };

    /// Hooks the layer into the loop; every loop needs it once.
    static void Install();

    /// Raised twice a frame, in the layout pass and then in the drawing pass.
    static base::Event<>& OnGui();
    [[nodiscard]] static Pass CurrentPass();

    static GuiSkin& Skin();
    /// Multiplies the colours of the controls that follow.
    static Color& Tint();
    /// While false, the controls that follow are drawn dimmed and take no input.
    static bool& Enabled();

    static void Box(Rect rect, std::string_view text = {});
    static void Label(Rect rect, std::string_view text, std::optional<Color> color = {});
    /// True in the frame in which a press that began on it ends on it.
    static bool Button(Rect rect, std::string_view text);
    /// Gives what the field holds after this frame's typing.
    static std::string TextField(Rect rect, const std::string& text);
    /// The same, but the text stands selected when the field takes the keyboard, so that typing replaces it.
    static std::string ReplacingTextField(Rect rect, const std::string& text);
    static std::string TextArea(Rect rect, const std::string& text);
    static bool Toggle(Rect rect, bool value, std::string_view text);

    /// Controls between these two are placed in `content` and shown through `view`, scrolled by
    /// the wheel. Gives the scroll position after this frame.
    static Vec2 BeginScrollView(Rect view, Vec2 scroll, Rect content);
    static void EndScrollView();

    /// Automatic layout: controls placed one under the other from the top left, or side by side in a row.
    static void BeginHorizontal();
    static void EndHorizontal();
    static void Space(float pixels);
    static bool LayoutButton(std::string_view text);
    static void LayoutLabel(std::string_view text);
    static void LayoutBox(std::string_view text, std::optional<Color> color = {});
    static std::string LayoutTextField(const std::string& text, float minWidth = 0);
    static std::string LayoutTextArea(const std::string& text);
    static bool LayoutToggle(bool value, std::string_view text);

    [[nodiscard]] static const std::vector<Shown>& ShownControls();
    /// Whether the pointer is over a control of the last drawing pass. The controls lie above the
    /// game, so a press there is not one on the world below them.
    [[nodiscard]] static bool IsPointerOver();
    /// Whether the node is one of the layer's own.
    [[nodiscard]] static bool Owns(const Node& node);
    /// A field has the keyboard.
    [[nodiscard]] static bool HasFocus();

private:
    friend class GuiAccess;
};

}  // namespace engine
