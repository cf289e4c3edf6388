#pragma once

#include "view/ui/components/base_component.h"

namespace tidecrown {

/// The player's stock of the resource that its layer names. A tap leads to where more can be had.
class ResourceComponent final : public BaseComponent {
public:
    static constexpr const char* AMOUNT = "Amount";
    static constexpr const char* RESOURCES_ICON = "Icon";

    /// The icon follows for gold and loyalty only.
    void ChangeResourceType(std::string_view resourceType);
    void UpdateData(double stock);

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;
    void OnBuildingComplete(BaseController* controller, BaseComponent* parent) override;
    void Clear() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnTap();
    void ExplainLoyalty();

    std::string _resourceType;  // empty while the screen has not chosen one
    ComponentRef _currencyIcon;
};

}  // namespace tidecrown
