#pragma once

#include <vector>

#include "view/ui/screens/base_controller.h"

namespace tidecrown {

class ButtonComponent;
class HScrollSnapComponent;
class HeroPreset;

/// The tutorial's choice of the city's leader among the presets, on a carousel of the heroes. It stays open
/// until the tutorial closes it.
class SelectHeroPopupController final : public BasePopUpController {
public:
    static constexpr const char* PARAM_INDEX = "index";

    void InitObjects() override;

    /// Moves the first preset of that id to `position`, by an exchange; an unknown or empty id moves nothing.
    static void SetPresetPos(std::vector<base::Ref<HeroPreset>>& presets, std::string_view presetId, size_t position);

private:
    void OnSelectionChange();
    void ShowPerks();
    void OnLeftArrow();
    void OnRightArrow();
    void OnSelect(const base::Ref<ButtonComponent>& button);
    static void SendHeroLevelTrackEvent(const HeroPreset& preset);
    [[nodiscard]] int Selected() const;

    base::Ref<HScrollSnapComponent> _heroes;
    std::vector<base::Ref<HeroPreset>> _presets;
};

}  // namespace tidecrown
