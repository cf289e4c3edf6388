#pragma once

#include "view/ui/screens/base_controller.h"

namespace tidecrown {

/// A title, a text and one button. Opened by `PaxUIManager::ShowMessage`.
class MessagePopUpController : public BasePopUpController {
public:
    static constexpr const char* PARAM_MESSAGE_TITLE = "MessageTitle";
    static constexpr const char* PARAM_MESSAGE_TEXT = "MessageText";
    static constexpr const char* PARAM_BUTTON_LABEL = "ButtonLabel";
    /// A callback, run however the popup goes away.
    static constexpr const char* CLOSE_ACTION = "CloseAction";
    /// A bool. When false, the main button and taps outside the dialog do nothing.
    static constexpr const char* CAN_BE_CLOSED = "CanBeClosed";

    void InitObjects() override;
    void Destroy() override;
};

/// A message with two buttons. Opened by `PaxUIManager::ShowChoice`.
class ChoicePopUpController : public MessagePopUpController {
public:
    static constexpr const char* PARAM_LEFT_BUTTON_TEXT = "LeftButtonText";
    static constexpr const char* PARAM_LEFT_BUTTON_ACTION = "LeftButtonAction";
    static constexpr const char* PARAM_RIGHT_BUTTON_TEXT = "RightButtonText";
    static constexpr const char* PARAM_RIGHT_BUTTON_ACTION = "RightButtonAction";
    /// True when the action destroys or loses something: it is then red rather than green.
    static constexpr const char* PARAM_ACTION_LOSES = "ActionLoses";

    void InitObjects() override;

private:
    /// A label that only leaves the question: "Cancel", "No", "Close".
    [[nodiscard]] static bool IsWayBack(std::string_view label);
    void OnButtonLeft();
    void OnButtonRight();
    void CloseAndRun(std::string_view actionName);
};

/// Asks whether to leave the game.
class QuitAppPopupController final : public ChoicePopUpController {
public:
    static constexpr const char* OVERRIDE_SORTING = "overrideSorting";
    static constexpr int SORTING_ORDER = 100;

    /// With `overrideSorting` it is drawn and touched above the tutorial's own canvases.
    static void Show(bool overrideSorting, base::Action<> onCancel = {});
    [[nodiscard]] static bool IsShown();
    static void Hide();

    void InitObjects() override;
    void OnButtonClose() override;
};

/// A help text: a title, two paragraphs and an icon. Each text is a key or a finished text.
class ProtectRssPopupController final : public BasePopUpController {
public:
    static constexpr const char* PARAM_TITLE = "title";
    static constexpr const char* PARAM_CONTENT1 = "content1";
    static constexpr const char* PARAM_CONTENT2 = "content2";
    /// A sprite configuration; optional.
    static constexpr const char* PARAM_ICON = "icon";

    void InitObjects() override;
};

}  // namespace tidecrown
