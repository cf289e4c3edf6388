#pragma once

#include "view/ui/components/base_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class AudioManager;
class ButtonComponent;
class ConsumableManager;
class ListComponent;

/// Sound effects and music on or off, and whether spending gold or loyalty asks first. Each switch is
/// kept the moment it is pressed.
class OptionsPanelController final : public BreadcrumbsController {
public:
    OptionsPanelController();

    void InitObjects() override;

private:
    ComponentRef AddSoundRow(const char* textKey, bool on, void (OptionsPanelController::*onToggle)());
    ComponentRef AddWarningRow(const char* textKey, bool on, void (OptionsPanelController::*onPress)(),
                               base::Ref<BaseComponent>& checkMark);

    void OnToggleSound();
    void OnToggleMusic();
    void OnButtonGold();
    void OnButtonLoyality();

    base::Ref<ListComponent> _soundSettingsList;
    base::Ref<ListComponent> _warningList;
    base::Ref<BaseComponent> _toggleSound;
    base::Ref<BaseComponent> _toggleMusic;
    base::Ref<ButtonComponent> _buttonGold;
    base::Ref<ButtonComponent> _buttonLoyality;
    base::Ref<BaseComponent> _checkGold;
    base::Ref<BaseComponent> _checkLoyality;
    base::Ref<AudioManager> _audio;
    base::Ref<ConsumableManager> _consumables;
};

}  // namespace tidecrown
