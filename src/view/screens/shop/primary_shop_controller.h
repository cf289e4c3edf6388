#pragma once

#include <vector>

#include "view/ui/components/controls/button_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ListComponent;
class ScrollviewComponent;
class Trade;

/// The packs sold for real money: one fills the screen, a strip of thumbnails chooses another. It covers the
/// HUD's bottom bar while it is open.
class PrimaryShopController final : public BreadcrumbsController {
public:
    /// How far scrolling the contents may push the header up, in layout units.
    static constexpr float SCROLL_UP_MOVE = 450;

    void InitObjects() override;
    void Destroy() override;

private:
    void SetupProdicts();
    void SetupSelectedProduct(const base::Ref<Trade>& trade);
    void ListContents(const Trade& trade);
    void Select(int index);
    [[nodiscard]] int IndexOfCurrent() const;
    void OnThumbnail(const ComponentRef& row);
    void OnLeftArrow();
    void OnRightArrow();
    void OnBuy(const ButtonRef& button);
    void OnContentsScrolled();

    std::vector<base::Ref<Trade>> trades;
    base::Ref<Trade> currentTrade;
    ComponentRef currentSelectedProduct;
    base::Ref<ListComponent> bundleList;
    ComponentRef header;
    ComponentRef bottomBlock;
    base::Ref<ScrollviewComponent> scrollView;
    ButtonRef rightArrow;
    ButtonRef leftArrow;
    // Layout units that the header stands above its place, and where the content stood after it last moved.
    float headerRaise = 0;
    float currentScrollContentPosition = 0;
};

}  // namespace tidecrown
