#pragma once

#include "view/screens/city/buildings/base_building_model.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class SelectionModel;
class SpoilerComponent;

/// A screen about one building, or about one empty slot. It centres the city on its subject, highlights the
/// building and redraws whenever the city's buildings change.
///
/// `InitObjects` draws for the first time, so a derived screen finds what it draws into in `PrepareModel`.
class BaseBuildingController : public BreadcrumbsController {
public:
    /// A `BuildingInfo`.
    static constexpr const char* PARAM_BUILDING_DATA = "BuildingData";
    /// A `Slot`. A screen without a building model needs it.
    static constexpr const char* PARAM_SLOT = "Slot";
    /// A `std::vector<int>`: the free slots that this chain of requirements has already offered.
    static constexpr const char* PARAM_IGNORED_SLOTS = "IgnoredSlots";
    /// The level that the previous screen asks of this building.
    static constexpr const char* PARAM_CONSTRUCT_DEPENDENCY = "ConstructDependency";

    void PrepareModel() override;
    void InitObjects() override;
    [[nodiscard]] bool IsFullScreen() const override { return false; }
    void Destroy() override;

protected:
    /// Draws the screen from its model.
    virtual void OnBuildingUpdate() {}

    /// The shared model of that class, filled with this screen's building.
    template <std::derived_from<BaseBuildingModel> Model>
    base::Ref<Model> GetBuildingModel() {
        const base::Ref<Model> model = GetModel<Model>();
        UseModel(model);
        return model;
    }
    /// A new bag that names this screen's building.
    [[nodiscard]] ParametersRef BuildingParameters() const;
    /// Leads to the upgrade of the highest such building, or to its construction on a free slot.
    void CallBuilding(BuildingId code, int requiredLevel);

    /// Binds the layout's piece `BuildingPanel`: its information button, which opens the building's information
    /// unless `onInfo` says otherwise, and its window onto the city.
    void BindCityWindow(base::Action<> onInfo = {});
    /// Titles a `SectionHeader`, and keeps its state in a flag of the model.
    void BindSection(std::string_view path, std::string_view titleKey, bool& isShown);

    base::Ref<BaseBuildingModel> buildingModel;
    base::Ref<SelectionModel> selectionModel;

private:
    void UseModel(const base::Ref<BaseBuildingModel>& model);
    void CenterCamera();
    void HandleBuildingUpdate(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event);
    [[nodiscard]] bool HasMetDependency() const;
};

}  // namespace tidecrown
