#pragma once

#include <map>
#include <string>
#include <vector>

#include "view/ui/components/controls/button_component.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {

class ChanceToDropModel;
class ChestData;

/// What opened chests gave. The loot has been credited when the chests were opened, so collecting only flies it
/// to the top of the screen.
class OpenChestPopupController final : public BasePopUpController {
public:
    static constexpr const char* PARAM_LOOTS = "loots";
    static constexpr const char* PARAM_AMOUNT_CHESTS = "amountChest";

    void InitObjects() override;

private:
    void OnCollect(const ButtonRef& button);
};

/// What a chest can hold, and how likely each is.
class ChanceToDropPopupController final : public BasePopUpController {
public:
    static constexpr const char* CHEST_ID = "chestId";

    void PrepareModel() override;
    void InitObjects() override;

private:
    base::Ref<ChanceToDropModel> _model;
};

/// The chest of the drop-chance popup, kept between its openings.
class ChanceToDropModel final : public base::Object {
public:
    /// An id that the design data lacks leaves no chest, and so no rewards.
    void SetChest(std::string_view chestId);
    [[nodiscard]] float GetSetProbability(std::string_view setId) const;
    /// The codes that can drop, by their probability, the least likely first. Each code is listed once for
    /// each probability.
    [[nodiscard]] std::map<float, std::vector<std::string>> GetRewards() const;

private:
    base::Ref<ChestData> _chest;
};

}  // namespace tidecrown
