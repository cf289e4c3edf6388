/*
 * Finds a screen's model from its class name given as text, so a caller that holds only a string
 * can reach it through UI().
 */
#include <functional>
#include <map>

#include "view/screens/city/buildings/building_info_panel_controller.h"
#include "view/screens/city/buildings/upgrade_model.h"
#include "view/screens/city/buildings/welcome_panel_controller.h"
#include "view/ui/screens/view_model_table.h"

namespace tidecrown {
namespace {

template <class Model>
base::Ref<BaseModel> Get() {
    return UI().GetModel<Model>();
}

}  // namespace

base::Ref<BaseModel> GetViewModelByName(std::string_view className) {
    // The table holds functions, not models, so a model is fetched only when its name is asked
    // for; an unknown name gives null.
    static const std::map<std::string_view, base::Ref<BaseModel> (*)()> MODELS = {
        {"BuildingInfoModel", Get<BuildingInfoModel>},
        {"UpgradeModel", Get<UpgradeModel>},
        {"WelcomeModel", Get<WelcomeModel>},
    };
    const auto found = MODELS.find(className);
    return found == MODELS.end() ? nullptr : found->second();
}

}  // namespace tidecrown
