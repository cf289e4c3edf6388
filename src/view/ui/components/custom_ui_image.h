#pragma once

#include <memory>
#include <vector>

#include "engine/canvas/image.h"
#include "view/ui/components/ui_image_effects.h"

namespace tidecrown {

/// The image of every element. Images with the same effects share one material.
class CustomUIImage final : public engine::Image {
public:
    static constexpr const char* shaderlName = "Calvarn/StandardUICalvarn";

    /// The mask's effects replace the standard ones; a custom effect stays.
    void ActivateEffect(UIImageEffects mask);
    void DeactivateEffect(UIImageEffects mask);
    /// Draws with the caller's material, which `setup` adjusts whenever it is taken up again.
    void AddCustomEffecst(base::Action<engine::Material&> setup, base::Ref<engine::Material> material);
    /// Triangles to draw in place of the rectangle.
    void SetVertexHelper(std::vector<engine::Vertex> vertexStream) { SetCustomVertices(std::move(vertexStream)); }

    [[nodiscard]] base::Ref<engine::Material> MaterialForDrawing() override;

private:
    struct CustomEffect {
        base::Action<engine::Material&> builder;
        base::Ref<engine::Material> material;
    };

    int activeEffects = 0;
    std::unique_ptr<CustomEffect> customEffect;  // apart, for few images have one
};

}  // namespace tidecrown
