#pragma once

#include <array>
#include <vector>

#include "view/ui/screens/base_controller.h"

namespace tidecrown {

class ToggleComponent;

/// Asks how long a new rally waits for the allies, before its troops are chosen.
class StartRallyPopupController final : public BasePopUpController {
public:
    static constexpr const char* PARAM_TILE_DATA = "TileData";
    /// Minutes, in the order of the options. The rally request names the option's index.
    static constexpr std::array<int, 5> tempDesignDataOptions = {5, 10, 30, 60, 480};

    static void Show(int tileIndex);
    /// "5 minutes", "1 hour", "8 hours".
    [[nodiscard]] static std::string OptionLabel(int minutes);

    void InitObjects() override;

private:
    void OnConfirm();
    void OnToggle(const base::Ref<ToggleComponent>& toggle);

    std::vector<base::Ref<ToggleComponent>> toggleOptions;
    int selectedIndex = 0;
};

}  // namespace tidecrown
