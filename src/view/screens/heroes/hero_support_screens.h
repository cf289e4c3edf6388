#pragma once

#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ButtonComponent;
class Hero;
class HeroKin;
class HeroPreset;
class ScrollviewComponent;
class VGComponent;

/// Which support slot of which preset the list is about.
class HeroSupportListModel final : public base::Object {
public:
    void SetModelData(const std::string& preset, const std::string& slot);
    /// Null for an empty slot.
    [[nodiscard]] base::Ref<Hero> GetSupportHero() const;

    std::string presetId;
    std::string slotId;
    base::Ref<HeroPreset> heroPreset;
    /// That of the preset's own hero; null when the table lacks it.
    base::Ref<HeroKin> heroKin;
};

/// The heroes that could fill one support slot of a preset, each with what it would bring there: its team
/// skill scaled by how well its kin and the leader's agree. The slot's hero can be removed or switched.
class HeroSupportListController final : public BreadcrumbsController {
public:
    static constexpr const char* PARAM_SLOT_ID = "SlotId";
    static constexpr const char* PARAM_PRESET_ID = "PresetId";

    void PrepareModel() override;
    void InitObjects() override;

private:
    void ShowPanel();
    void OnRequestFailed();
    void UpdateTopInfo();
    void UpdateList();
    void FillHeroTopWidget(const base::Ref<BaseComponent>& widget, const base::Ref<Hero>& hero);
    void SetListButtonsState(bool enabled);
    void UpdateScrollListrLayout();
    void AddHero(const base::Ref<ButtonComponent>& button);
    void SwapHero(const base::Ref<ButtonComponent>& button);
    void RemoveHero(const base::Ref<ButtonComponent>& button);
    void StartRequest(const base::Ref<ButtonComponent>& button);

    base::Ref<VGComponent> VGroup;
    base::Ref<ScrollviewComponent> scroll;
    base::Ref<HeroSupportListModel> model;
    base::Weak<ButtonComponent> currentButtonPressed;
};

/// What support heroes are for.
class HeroSupportPopupController final : public BasePopUpController {
public:
    void InitObjects() override;
};

}  // namespace tidecrown
