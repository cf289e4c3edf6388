#pragma once

#include "engine/math.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace engine {
class Node;
}

namespace tidecrown {

class ButtonComponent;
class DepthComponent;
class HeroPreset;
class ListComponent;
class MarchData;
class ScrollviewComponent;

/// The player's hero presets, one row each, the city leader's first and open, under the leader's figure. A row
/// opens its preset's hero panel or makes it the leader, which only a leader at home can hand over.
class HallOfHeroesController final : public BreadcrumbsController {
public:
    void InitObjects() override;
    void Destroy() override;

    /// The active preset first, the others in the order in which they came.
    [[nodiscard]] static std::vector<base::Ref<HeroPreset>> OrderedPresets();

private:
    void UpdatePresetList();
    void SetItemsOnSlots(const base::Ref<BaseComponent>& bar, const HeroPreset& preset);
    void SetSupportHeroes(const base::Ref<BaseComponent>& bar, const HeroPreset& preset);
    void SetupHeroModel();
    void MeasureDistances();
    void OnScrollValueChanged();
    void OnManageButtonPressed(const base::Ref<BaseComponent>& button);
    void OnSetLeader(const base::Ref<ButtonComponent>& button);
    void SpoilerPressedDelegate();
    void UpdateSetLeaderPresetList();
    void OnMarchCreate(const base::Ref<MarchData>& march);
    void OnMarchComplete(const base::Ref<MarchData>& march);

    base::Ref<DepthComponent> _background;
    base::Ref<ScrollviewComponent> _scrollView;
    base::Ref<ListComponent> _list;
    float _initialContentPosition = 0;
    engine::Vec3 _initialScrollViewPosition{0};
    engine::Vec3 _initialBackgroundPosition{0};
    float _initialImageHeight = 0;
    float _scrollViewOffset = 0;
    base::Ref<engine::Node> _character;
};

}  // namespace tidecrown
