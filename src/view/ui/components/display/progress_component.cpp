/*
 * Draws a bar whose first child is the foreground, stretched to a share of the width, and gives
 * both parts their pictures.
 */
#include "view/ui/components/display/progress_component.h"

#include <cmath>

#include "view/ui/components/sprite_variants.h"

namespace tidecrown {

ProgressComponent* ProgressComponent::SetValue(float value) {
    // By its anchor, so that it keeps its share when the bar stretches. 0 of 0 is nothing.
    Foreground().SetAnchorMax({std::isfinite(value) ? value : 0, 1});
    return this;
}

void ProgressComponent::SetForegroundImage(const SpriteConfig* spriteConfig) {
    ShowSprite(Foreground().GetNode(), spriteConfig);
}

engine::RectTransform& ProgressComponent::Foreground() const {
    return engine::RectTransform::Of(*GetNode().Child(0));
}

void ProgressComponent::ConfigureImage(const PaxSymbol& symbol) {
    for (const auto& [node, suffix] :
         {std::pair(&Foreground().GetNode(), "_Foreground"), std::pair(&GetNode(), "_Background")}) {
        if (symbol.image) {
            ShowVariant(*node, *symbol.image, suffix);
        }
        // Applies even without a picture, so both parts share the layer's fill type.
        node->Get<engine::Image>()->SetType(symbol.fill);
    }
}

}  // namespace tidecrown
