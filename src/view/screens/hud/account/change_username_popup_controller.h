#pragma once

#include "view/ui/screens/base_controller.h"

namespace tidecrown {

class InputTextComponent;

enum class LenghtMinLimit { NAME_SIZE = 3, MOTO_SIZE = 0 };
enum class LenghtMaxLimit { NAME_SIZE = 12, MOTO_SIZE = 50, APPLY_SIZE = 30 };

/// Asks for one line of text, of a limited length: a name, a motto.
class ChangeUsernamePopupController final : public BasePopUpController {
public:
    static constexpr const char* PARAM_MIN_LIMIT = "minLimit";
    static constexpr const char* PARAM_MAX_LIMIT = "maxLimit";
    static constexpr const char* PARAM_ACTION_BUTTON = "actionButton";
    static constexpr const char* PARAM_SET_TITLE = "title";
    static constexpr const char* PARAM_IS_NAME = "isName";
    static constexpr const char* MINIMUM_CHARACTERS_NUMBER = "{MinimumCharactersNumber}";
    static constexpr const char* MAXIMUM_CHARACTERS_NUMBER = "{MaximumCharactersNumber}";

    using TextAction = base::Action<const std::string&>;

    /// An empty title key keeps the layout's title. A name may not hold an alliance's tag.
    static void ShowPopup(int minimum, int maximum, TextAction action, std::string_view titleKey = {},
                          bool isName = false);

    void PrepareModel() override;

private:
    void UpdateState();
    void OnButtonOK();

    int MIN_SIZE = static_cast<int>(LenghtMinLimit::NAME_SIZE);
    int MAX_SIZE = static_cast<int>(LenghtMaxLimit::NAME_SIZE);
    bool _isName = false;
    base::Ref<InputTextComponent> inputText;
    TextAction onButtonAction;
};

}  // namespace tidecrown
