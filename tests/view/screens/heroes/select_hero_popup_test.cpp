#include "model/economy/heroes/hero_preset.h"
#include "view/screens/heroes/select_hero_popup_controller.h"

namespace tidecrown {
namespace {

std::vector<std::string> IdsOf(const std::vector<base::Ref<HeroPreset>>& presets) {
    std::vector<std::string> ids;
    for (const base::Ref<HeroPreset>& preset : presets) {
        ids.push_back(preset->presetId);
    }
    return ids;
}

TEST(SelectHeroPopup, TheNamedPresetsTakeTheFirstPlacesByExchange) {
    const struct {
        const char* first;
        const char* second;
        std::vector<std::string> order;
    } cases[] = {
        {"C", "", {"C", "B", "A", "D"}},   // the third and the first change places
        {"C", "A", {"C", "A", "B", "D"}},  // then the first's old occupant moves to the second place
        {"", "", {"A", "B", "C", "D"}},    // nothing named, nothing moved
        {"X", "D", {"A", "D", "C", "B"}},  // an unknown id moves nothing
    };
    for (const auto& [first, second, order] : cases) {
        std::vector<base::Ref<HeroPreset>> presets;
        for (const char* id : {"A", "B", "C", "D"}) {
            presets.push_back(base::Make<HeroPreset>(id, nullptr));
        }
        SelectHeroPopupController::SetPresetPos(presets, first, 0);
        SelectHeroPopupController::SetPresetPos(presets, second, 1);
        EXPECT_EQ(IdsOf(presets), order) << first << " " << second;
    }
}

}  // namespace
}  // namespace tidecrown
