#pragma once

#include <array>
#include <vector>

#include "engine/resources/asset_source.h"
#include "engine/text/text_style.h"

namespace engine {

class Typeface;

/// A family of typefaces. A style that it lacks is imitated, and a character that it lacks is taken
/// from its fallback.
class Font final : public Asset {
public:
    /// A ".font.json": {"regular", "bold", "italic", "boldItalic"} name ".ttf" files, of which the
    /// first is needed, and "fallback" names another font.
    static base::Ref<Font> Read(AssetSource& source, const std::string& path);
    /// The resource "Fonts/Default". Throws `AssetError` without it.
    static base::Ref<Font> Default();

    Font();
    ~Font() override;

    /// In the order in which they are tried; never empty.
    [[nodiscard]] std::vector<base::Ref<Typeface>> Typefaces(FontStyle style) const;

private:
    std::array<base::Ref<Typeface>, 4> _styles;  // by `FontStyle`
    base::Ref<Font> _fallback;
};

}  // namespace engine
