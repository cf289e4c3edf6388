/*
 * Turns an owner's relation to the player into material variants. `Shaded` and `Tinted` make
 * builders that tie flag bits to changes of a material, and `AddKeyword` and `SetTexture` help to
 * extend them. A `Livery` is handed such a builder through `Use`, and `Show` then puts the variant
 * for a flag on its renderer.
 */
#include "view/kingdom/livery.h"

#include "engine/render/renderer.h"
#include "model/kingdom/tiles/tile_data.h"
#include "model/kingdom/users/user_data.h"
#include "view/kingdom/camera/kingdom_design.h"

namespace tidecrown {

namespace {

// Neutral is not among these, so `Shaded` adds it separately. `RelationFlags::Of` treats whatever
// is neither player nor allied as enemy.
constexpr UserStatus STATUSES[] = {UserStatus::Player, UserStatus::Allied, UserStatus::Enemy};

// The colours are captured by value because the operation runs later, when the referenced set may
// be gone. Without `offsetY` the material keeps its own `_OffsetY`.
MaterialOperation Shade(const ColorSet& colors, std::optional<float> offsetY) {
    return [colors, offsetY](engine::Material& material) {
        material.SetColor("_Color", colors.MainColor);
        material.SetColor("_GradientColor", colors.SecondaryColor);
        material.SetColor("_ShadowColor", colors.Shadow);
        if (offsetY) {
            material.SetFloat("_OffsetY", *offsetY);
        }
    };
}

}  // namespace

UserStatus StatusOf(const TileData& element) {
    return element.OwnerUser ? element.OwnerUser->Status() : UserStatus::Enemy;
}

base::Ref<MaterialBuilder> Liveries::Shaded(std::optional<float> offsetY) {
    const auto design = KingdomDesign::Instance();
    const auto builder = base::Make<MaterialBuilder>();
    for (const UserStatus status : STATUSES) {
        builder->AddOperation(SHADED.Of(status), Shade(design->GetUserColor(status), offsetY));
    }
    builder->AddOperation(SHADED.neutral, Shade(design->GetNeutralColor(), offsetY));
    builder->AddExclusiveFlag(SHADED.player | SHADED.allied | SHADED.enemy | SHADED.neutral);
    return builder;
}

base::Ref<MaterialBuilder> Liveries::Tinted() {
    const auto builder = base::Make<MaterialBuilder>();
    for (const UserStatus status : STATUSES) {
        const engine::Color color = KingdomDesign::Instance()->GetUserColor(status).MainColor;
        builder->AddOperation(TINTED.Of(status), [color](auto& material) { material.SetColor("_Color", color); });
    }
    // The mask is 4 | 1 | 2 = 7. `TINTED.neutral`, 8, has no operation here, so a caller that
    // wants it must add one.
    builder->AddExclusiveFlag(TINTED.player | TINTED.allied | TINTED.enemy);
    return builder;
}

// The flags must be bits that the builder does not use yet: after `Shaded`, 2, 4, 8 and 16 are
// taken. Switching off needs its own operation, as the original material may come with the keyword
// on.
void Liveries::AddKeyword(MaterialBuilder& builder, const std::string& keyword, int onFlag, int offFlag) {
    builder.AddOperation(onFlag, [keyword](engine::Material& material) { material.EnableKeyword(keyword); });
    builder.AddOperation(offFlag, [keyword](engine::Material& material) { material.DisableKeyword(keyword); });
    builder.AddExclusiveFlag(onFlag | offFlag);
}

MaterialOperation Liveries::SetTexture(std::string name, base::Ref<engine::Texture> texture) {
    return [name = std::move(name), texture = std::move(texture)](engine::Material& material) {
        material.SetTexture(name, texture);
    };
}

void Livery::Use(base::Ref<MaterialBuilder> builder) {
    // Taken only once, so a second `Use` still starts from the template's material and not from a
    // variant that `Show` has put on. `renderer` must be set by then.
    if (!_setup.originalMat) {
        _setup.originalMat = renderer->GetMaterial();
    }
    _setup.builder = std::move(builder);
}

void Livery::Show(int flag) {
    _setup.SetFlag(flag);
    renderer->SetMaterial(_setup.GetMaterial());
}

}  // namespace tidecrown
