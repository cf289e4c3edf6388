/*
 * Puts text, pictures, colors and touch behaviour on a component, first from its PaxSymbol and
 * later through chainable setters that return the component. A setter looks up the engine part it
 * needs at each call and does nothing when there is none, so callers need not check first. Text
 * setters funnel into SetText. Sprites may arrive late, so the image methods share
 * _latestImageRequest and _awaitedSprite: whatever changes or removes the image raises the
 * counter, and a reply carrying an older number is dropped.
 */
#include "base/log.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "model/registry/colors.h"
#include "model/registry/fonts.h"
#include "model/registry/sprites.h"
#include "model/text/lm.h"
#include "view/content/font_assets.h"
#include "view/content/sprite_assets.h"
#include "view/ui/components/base_component.h"
#include "view/ui/components/custom_ui_image.h"
#include "view/ui/components/touch_area.h"

namespace tidecrown {
namespace {

// The limit itself is already cut off: 98 shows as "98", while 99 and 250 both show as "99+".
constexpr int BUBBLE_LIMIT = 99;

// Switches the node and the image together, since SetImage must also undo a state where just one
// of them was off. An empty preserveAspect keeps the image's present setting.
void PrepareImage(engine::Image& image, bool shown, std::optional<bool> preserveAspect) {
    image.GetNode().SetActive(shown);
    image.SetEnabled(shown);
    if (preserveAspect) {
        image.SetPreserveAspect(*preserveAspect);
    }
}

}  // namespace

void BaseComponent::ConfigureText(const PaxSymbol& symbol) {
    auto* text = FindComponent<engine::Text>();
    if (!text) {
        return;
    }
    if (!symbol.text.empty()) {
        text->SetText(LM::_(symbol.text));
    } else if (!IsDynamicComponent()) {
        // A component that is not dynamic has its text part disabled when the symbol brings no
        // text; a dynamic one keeps it enabled to be filled at run time. SetText switches the node
        // and not this flag.
        text->SetEnabled(false);
    }
    if (symbol.font) {
        ApplyFont(*text, *symbol.font);
    }
    text->SetAlignment(symbol.align);
}

BaseComponent* BaseComponent::SetText(std::string_view newText) {
    if (auto* text = FindComponent<engine::Text>()) {
        text->SetText(std::string(newText));
        // An empty string hides the whole node that carries the text, not just the letters, and
        // the next non-empty one shows it again. This also overrides an earlier SetTextVisible.
        text->GetNode().SetActive(!newText.empty());
    }
    return this;
}

std::string BaseComponent::GetText() const {
    const auto* text = FindComponent<engine::Text>();
    return text ? text->GetText() : "";
}

BaseComponent* BaseComponent::SetBubbleText(int value) {
    return SetText(value >= BUBBLE_LIMIT ? "99+" : std::to_string(value));
}

// Needs a symbol, whose own formatting is used. Without formatting the text on show stays as it
// was and an error is logged.
BaseComponent* BaseComponent::SetTimeText(double seconds) {
    if (_symbol->formatting.empty()) {
        base::Log::Error("No specified time formatting for symbol {}", ID());
        return this;
    }
    return SetTimeText(seconds, _symbol->formatting);
}

BaseComponent* BaseComponent::SetTimeText(double seconds, std::string_view formatting) {
    return SetText(Formatter::FormatCustom(seconds, formatting));
}

BaseComponent* BaseComponent::SetTimeText(double seconds, const Formatter::TimeFormatter& formatting) {
    return SetText(Formatter::FormatCustom(seconds, formatting));
}

void BaseComponent::SetTextVisible(bool visible) {
    if (auto* text = FindComponent<engine::Text>()) {
        text->GetNode().SetActive(visible);
    }
}

// Sets the color along with the font, so a SetTextColor that should last has to come after
// SetFont. The font must have a color configuration, as it is used unchecked.
void BaseComponent::ApplyFont(engine::Text& text, const FontConfiguration& font) {
    text.SetFont(FontAssets::Font(font));
    text.SetFontSize(font.FontSize());
    text.SetStyle(FontAssets::Style(font));
    text.SetColor(font.ColorConfiguration()->Color());
}

BaseComponent* BaseComponent::SetFont(const FontConfiguration* font) {
    if (auto* text = FindComponent<engine::Text>(); text && font) {
        ApplyFont(*text, *font);
    }
    return this;
}

BaseComponent* BaseComponent::SetTextColor(const ColorConfiguration* color) {
    if (auto* text = FindComponent<engine::Text>(); text && color) {
        text->SetColor(color->Color());
    }
    return this;
}

BaseComponent* BaseComponent::SetTextBestFit(bool bestFit) {
    if (auto* text = FindComponent<engine::Text>()) {
        text->SetBestFit(bestFit);
    }
    return this;
}

BaseComponent* BaseComponent::SetTextFitMax(int max) {
    if (auto* text = FindComponent<engine::Text>()) {
        text->SetMaxSize(max);
    }
    return this;
}

BaseComponent* BaseComponent::SetTextHorizontalOverflow(engine::HorizontalWrap wrap) {
    if (auto* text = FindComponent<engine::Text>()) {
        text->SetHorizontalWrap(wrap);
    }
    return this;
}

void BaseComponent::ConfigureImage(const PaxSymbol& symbol) {
    auto* image = FindComponent<engine::Image>();
    if (!image) {
        return;
    }
    if (!symbol.image) {
        // Only the image part goes off here. Passing null to SetImageAsync would deactivate the
        // node too, and with it everything attached to that node.
        image->SetEnabled(false);
        return;
    }
    SetImageAsync(symbol.image);
    // Type, fill and color belong to the image and not to the sprite, so they can be set while the
    // sprite is still loading; its arrival does not touch them.
    image->SetType(symbol.fill);
    if (symbol.fill == ImageFillType::Filled) {
        image->SetFillMethod(symbol.fillMethod);
        image->SetFillOrigin(symbol.fillOrigin);
        image->SetFillClockwise(symbol.fillClockwise);
    }
    if (symbol.color) {
        image->SetColor(symbol.color->Color());
    }
}

BaseComponent* BaseComponent::SetImage(const SpriteConfig* sprite, std::optional<bool> setPreserveAspect) {
    return SetImageAsync(sprite, setPreserveAspect);
}

// Shows the sprite at once if it is already known, or else asks for it and returns before it is
// there. Null hides the image. The node and image are switched on before the sprite arrives, so
// until then the image keeps the sprite it had.
BaseComponent* BaseComponent::SetImageAsync(const SpriteConfig* sprite, std::optional<bool> setPreserveAspect) {
    auto* image = FindComponent<engine::Image>();
    if (!image) {
        return this;
    }
    PrepareImage(*image, sprite != nullptr, setPreserveAspect);
    // Taken before the null check, so that clearing the image also cancels a request under way.
    // Example: A takes ticket 1 and B ticket 2; when A's reply comes, the counter is 2, not 1, and
    // A is dropped even if it arrives after B.
    const int ticket = ++_latestImageRequest;
    _awaitedSprite = nullptr;
    if (!sprite) {
        return this;
    }
    if (const base::Ref<engine::Sprite> known = SpriteAssets::KnownSprite(sprite->Path())) {
        DoOnSpriteLoaded(known);  // as the request would at once, without making it
        return this;
    }
    _awaitedSprite = sprite;
    // A weak reference, so a pending request does not keep the component alive. onLoaded uses self
    // unchecked and counts on isStillNeeded having been asked first, which gives false for a
    // component that is gone.
    const base::Weak<BaseComponent> self = this;
    const auto isStillNeeded = [self, ticket](const SpriteRequest&) {
        return self && self->_latestImageRequest == ticket;
    };
    const auto onLoaded = [self](const SpriteRequest& request, const SpriteResponse& response) {
        if (response.IsSuccess) {
            self->DoOnSpriteLoaded(response.Data);
        } else {
            // A failed load changes nothing on screen: the image keeps its previous sprite.
            base::Log::Warning("[ShowInUI] Asset not found: {}", request.AssetPath());
        }
    };
    SpriteAssets::TryGetSpriteAsync(sprite->Path(), onLoaded, isStillNeeded);
    return this;
}

void BaseComponent::DoOnSpriteLoaded(const base::Ref<engine::Sprite>& sprite) {
    // A spinner or a search bar may have switched its image off while the sprite was on its way.
    if (auto* image = FindComponent<engine::Image>()) {
        // SetImage enables the image through PrepareImage, so the flag has to be read before that
        // call and put back after it.
        const bool wasEnabled = image->IsEnabled();
        SetImage(sprite);
        image->SetEnabled(wasEnabled);
    }
}

BaseComponent* BaseComponent::SetImage(const base::Ref<engine::Sprite>& sprite, std::optional<bool> setPreserveAspect) {
    if (auto* image = FindComponent<engine::Image>()) {
        // A sprite set directly outranks a request still on its way, whose ticket no longer
        // matches. For a null sprite the image is hidden but its old sprite is not replaced.
        ++_latestImageRequest;
        _awaitedSprite = nullptr;
        PrepareImage(*image, static_cast<bool>(sprite), setPreserveAspect);
        if (sprite) {
            image->SetSprite(sprite);
        }
    }
    return this;
}

// Accepts null and answers false, so the result of a lookup can be passed in unchecked.
bool BaseComponent::RemovePart(Behaviour* part) {
    if (!part) {
        return false;
    }
    if (dynamic_cast<engine::Image*>(part)) {
        ++_latestImageRequest;  // or a late sprite would land on a child's image
        _awaitedSprite = nullptr;
    }
    part->Destroy();
    return true;
}

BaseComponent* BaseComponent::SetColor(const ColorConfiguration* color) {
    if (auto* image = FindComponent<engine::Image>(); image && color) {
        image->SetColor(color->Color());
    }
    return this;
}

// Works on a CustomUIImage only; a component with a plain image is left as it is, without a
// message.
BaseComponent* BaseComponent::SetEffects(UIImageEffects effectMask) {
    if (auto* image = FindComponent<CustomUIImage>()) {
        image->ActivateEffect(effectMask);
    }
    return this;
}

BaseComponent* BaseComponent::SetCustomEffect(base::Action<engine::Material&> setup,
                                              const base::Ref<engine::Material>& material) {
    if (auto* image = FindComponent<CustomUIImage>()) {
        image->AddCustomEffecst(std::move(setup), material);
    }
    return this;
}

BaseComponent* BaseComponent::SetVisible(bool isVisible) {
    GetNode().SetActive(isVisible);
    MarkForRebuild();
    return this;
}

// Finds a graphic that draws something, passing over the TouchArea that AdoptEvent may have added.
// The static_cast holds because the predicate has already established the type, and a null result
// stays null.
engine::Graphic* BaseComponent::FindDrawnGraphic() const {
    return static_cast<engine::Graphic*>(FindPart(
        [](const Behaviour* part) {
            return dynamic_cast<const engine::Graphic*>(part) && !dynamic_cast<const TouchArea*>(part);
        },
        true));
}

BaseComponent* BaseComponent::SetTransparency(float alpha, bool includeChildren) {
    // Replaces the alpha and keeps the rest of the color. It does not multiply: a graphic at 0.2
    // given 0.5 ends at 0.5, so repeated calls do not add up.
    const auto fade = [alpha](engine::Graphic& graphic) { graphic.SetColor(graphic.GetColor().WithAlpha(alpha)); };
    if (includeChildren) {
        for (const base::Ref<engine::Graphic>& graphic : GetNode().GetAllInChildren<engine::Graphic>()) {
            fade(*graphic);
        }
    } else if (engine::Graphic* graphic = FindDrawnGraphic()) {
        fade(*graphic);
    }
    return this;
}

// An empty isRaycastTarget means leave things alone. The same goes for a component in which no
// graphic is found, and then its children are not visited either.
BaseComponent* BaseComponent::SetRaycastTarget(std::optional<bool> isRaycastTarget, bool includeChildren) {
    if (!isRaycastTarget || !FindComponent<engine::Graphic>()) {
        return this;
    }
    if (includeChildren) {
        for (const ComponentRef& child : _children) {
            child->SetRaycastTarget(isRaycastTarget, true);
        }
    }
    // The two can differ: the node's own graphic may be a TouchArea, which FindDrawnGraphic passes
    // over. When they are the same one, it is just set twice to the same value.
    for (engine::Graphic* graphic : {FindDrawnGraphic(), GetNode().GetRaw<engine::Graphic>()}) {
        if (graphic) {
            graphic->SetCatchesTouches(*isRaycastTarget);
        }
    }
    return this;
}

PaxEventBase& BaseComponent::AdoptEvent(PaxEventBase& event) {
    event.component = this;
    // Whatever listens to the pointer can be touched, picture or not.
    const bool isBare = !_symbol || (!_symbol->image && _symbol->clickable != false);
    // The check for a graphic on the node also keeps a second event from adding a second
    // TouchArea.
    if (isBare && !GetNode().GetRaw<engine::Graphic>()) {
        GetNode().Add<TouchArea>();
    }
    return event;
}

// Empties the listener lists but leaves the event parts on the node, so new listeners can be added
// to them later.
BaseComponent* BaseComponent::ClearAllEvents() {
    for (const base::Ref<PaxEventBase>& event : GetNode().GetAll<PaxEventBase>()) {
        event->ClearListeners();
    }
    return this;
}

}  // namespace tidecrown
