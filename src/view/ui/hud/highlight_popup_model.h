#pragma once

#include "base/ref.h"

namespace engine {
class Material;
class RectTransform;
class Sprite;
}  // namespace engine

namespace tidecrown {

/// Prepares the material with which the tutorial darkens all but one element of the screen.
class HighlightPopupModel final : public base::Object {
public:
    /// A copy of `oldMaterial`, which may be null, with the highlight shader. The alpha of `mask`, which may lie in
    /// an atlas, shapes the lit window; without one it is a soft-edged rectangle.
    [[nodiscard]] static base::Ref<engine::Material> Init(const base::Ref<engine::Material>& oldMaterial,
                                                          const base::Ref<engine::Sprite>& mask);
    /// Puts the window over an element. `extraY` makes it taller, in layout units, and `offset` raises it.
    static void SetHighlight(const engine::RectTransform& element, engine::Material& material, float extraY,
                             int offset);
};

}  // namespace tidecrown
