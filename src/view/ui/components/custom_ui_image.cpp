#include "view/ui/components/custom_ui_image.h"

#include "base/globals.h"
#include "view/ui/components/material_variants.h"

namespace tidecrown {
namespace {

constexpr int STANDARD = static_cast<int>(UIImageEffects::All);
constexpr int CUSTOM = static_cast<int>(UIImageEffects::Custom);

constexpr std::pair<UIImageEffects, const char*> KEYWORDS[] = {
    {UIImageEffects::Darken, "_DARKEN"},       {UIImageEffects::Highlight, "_HIGHLIGHT"},
    {UIImageEffects::GrayScale, "_GRAYSCALE"}, {UIImageEffects::Contrast, "_CONTRAST"},
    {UIImageEffects::Disabled, "_DISABLED"},
};

/// What the variants of all images are made from.
struct EffectRecipe {
    EffectRecipe() {
        for (const auto& [effect, keyword] : KEYWORDS) {
            materialBuilder->AddOperation(static_cast<int>(effect),
                                          [keyword](engine::Material& material) { material.EnableKeyword(keyword); });
        }
    }

    base::Ref<engine::Material> sharedMaterial =
        base::Make<engine::Material>(engine::Shader::Find(CustomUIImage::shaderlName));
    base::Ref<MaterialBuilder> materialBuilder = base::Make<MaterialBuilder>();
};

}  // namespace

void CustomUIImage::ActivateEffect(UIImageEffects mask) {
    activeEffects = (activeEffects & CUSTOM) | (static_cast<int>(mask) & STANDARD);
    InvalidateMaterial();
}

void CustomUIImage::DeactivateEffect(UIImageEffects mask) {
    activeEffects &= ~static_cast<int>(mask);
    InvalidateMaterial();
}

void CustomUIImage::AddCustomEffecst(base::Action<engine::Material&> setup, base::Ref<engine::Material> material) {
    activeEffects |= CUSTOM;
    customEffect = std::make_unique<CustomEffect>(CustomEffect{std::move(setup), material});
    SetMaterial(std::move(material));
    InvalidateMaterial();
}

base::Ref<engine::Material> CustomUIImage::MaterialForDrawing() {
    if ((activeEffects & CUSTOM) != 0 && customEffect && customEffect->builder) {
        customEffect->builder(*customEffect->material);
        return customEffect->material;
    }
    // Without effects the image stays on its own material, and so in its neighbours' draw call.
    if ((activeEffects & STANDARD) == 0) {
        return GetMaterial();
    }
    const EffectRecipe& recipe = base::Global<EffectRecipe>();
    return MaterialSetup{recipe.sharedMaterial, recipe.materialBuilder, activeEffects & STANDARD}.GetMaterial();
}

}  // namespace tidecrown
