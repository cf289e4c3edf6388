#pragma once

#include "view/ui/components/controls/button_component.h"

namespace tidecrown {

class HUDModel;

/// The menu at the foot of the screen, with the chat bar above it.
class BottomBarComponent final : public BaseComponent {
public:
    void OnBuildingComplete(BaseController* controller, BaseComponent* parent) override;
    void Clear() override;

    [[nodiscard]] float BottomBarHeight() const { return _height; }

private:
    ButtonRef BindMenuButton(std::string_view id, bool showsBadge, base::Action<const ButtonRef&> onPress);
    void BindChatBar(BaseController& controller);
    /// The switch shows where a press leads: with a panel open, that is the view behind it.
    void ShowSwitch(bool toKingdom);

    void OnPanelOpened() { ShowSwitch(_isKingdom); }
    void OnPanelClosed() { ShowSwitch(!_isKingdom); }
    void OnGameStateChanged();
    void OnPrivateMessageEvent();

    ButtonRef _menuButton;
    base::Ref<HUDModel> _hudModel;
    bool _isKingdom = false;
    float _height = 0;
};

}  // namespace tidecrown
