#include "view/ui/components/controls/tab_group_component.h"

#include "engine/canvas/image.h"
#include "model/registry/fonts.h"
#include "model/registry/sprites.h"

namespace tidecrown {

void TabGroupComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    BaseComponent::Build(symbol, mode);
    if (symbol->image) {
        inactiveSprite = Sprites::GetSpriteConfigById(symbol->image->Id() + "_Inactive");
        RemoveComponent<engine::Image>();
    }
    if (symbol->font) {
        inactiveTextFont = Fonts::GetFontConfigByTitle(symbol->font->Title() + "_Inactive");
    }
    for (const ComponentRef& child : Children()) {
        if (const ButtonRef button = child.As<ButtonComponent>()) {
            buttons.push_back(button);
        }
    }
}

void TabGroupComponent::OnBuildingComplete(BaseController* controller, BaseComponent* parent) {
    BaseComponent::OnBuildingComplete(controller, parent);
    for (const ButtonRef& button : buttons) {
        button->OnPress.RemoveAll(this);
        button->OnPress.Add(this, &TabGroupComponent::SetSelected);
    }
}

void TabGroupComponent::SetSelected(const ButtonRef& button) {
    if (button == currentSelection) {
        return;
    }
    currentSelection = button;
    for (const ButtonRef& tab : buttons) {
        const bool isSelected = tab == button;
        tab->SetImage(isSelected ? Symbol().image : inactiveSprite)
            ->SetFont(isSelected ? Symbol().font : inactiveTextFont);
    }
    onButtonSelected.Raise(ButtonRef(button));
}

}  // namespace tidecrown
