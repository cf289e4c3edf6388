/*
 * Prepares the tutorial highlight in two steps: Init gives a material the shader and mask, and
 * SetHighlight then writes the window's place and size as shares of the screen.
 */
#include "view/ui/hud/highlight_popup_model.h"

#include "engine/canvas/canvas.h"
#include "engine/loop/screen.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {

base::Ref<engine::Material> HighlightPopupModel::Init(const base::Ref<engine::Material>& oldMaterial,
                                                      const base::Ref<engine::Sprite>& mask) {
    // Copying leaves the caller's material with its own shader and values.
    const auto material = oldMaterial ? oldMaterial->Copy() : base::Make<engine::Material>();
    material->SetShader(engine::Shader::Find("Calvarn/TutorialHighlight"));
    material->SetKeyword("_MASKED", static_cast<bool>(mask));
    if (mask) {
        const engine::Vec2 topLeft = mask->Uv({0, 1});
        material->SetTexture("_MaskTex", mask->GetTexture());
        // Measured from the top left corner, so the height is negative: a sprite spanning u 0.25
        // to 0.5 and v 0.5 to 0.75 gives (0.25, 0.75, 0.25, -0.25).
        material->SetVector("_MaskRect", {topLeft, mask->Uv({1, 0}) - topLeft});
    }
    return material;
}

void HighlightPopupModel::SetHighlight(const engine::RectTransform& element, engine::Material& material, float extraY,
                                       int offset) {
    using engine::Vec2;

    const Vec2 screen = engine::Screen::Size();
    const float aspectRatio = screen.x / screen.y;
    const engine::Rect onScreen = element.ScreenRect();
    const Vec2 topLeft = Vec2(onScreen.x, onScreen.Max().y + static_cast<float>(offset) * aspectRatio) / screen;
    const Vec2 size = (element.Size() + Vec2(0, extraY)) * UI().ParentCanvas()->ScaleFactor() / screen;
    // Moves from the corner to the middle, then from the range 0..1 to -1..1. A corner at (0.4,
    // 0.6) with size (0.2, 0.2) gives (0, 0). The size itself stays a share of the screen.
    const Vec2 centre = (topLeft + size * Vec2(0.5F, -0.5F)) * 2.0F - 1.0F;
    material.SetVector("_PositionAndSize", {centre, size});
    material.SetFloat("_AspectRatio", aspectRatio);
    material.SetFloat("_ScreenHeight", screen.y);
}

}  // namespace tidecrown
