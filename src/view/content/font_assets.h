#pragma once

#include "base/ref.h"
#include "engine/text/text_style.h"
#include "model/registry/fonts.h"

namespace engine {
class Font;
class Text;
}  // namespace engine

namespace tidecrown {

/// The engine's fonts and text styles that the styles of `Fonts` name.
class FontAssets {
public:
    /// Null when the resources lack it.
    [[nodiscard]] static base::Ref<engine::Font> Font(const FontConfiguration& config);
    [[nodiscard]] static engine::FontStyle Style(const FontConfiguration& config);

    /// Makes a text a sample of the style: it shows the title.
    static void Set(const FontConfiguration& config, engine::Text& text);
};

}  // namespace tidecrown
