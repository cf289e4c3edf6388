#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/resources/asset_source.h"
#include "engine/text/text_style.h"

namespace engine {

class Typeface;

/// A family of typefaces. A style that it lacks is imitated, and a character that it lacks is taken
/// from its fallback, or else from the fonts that cover the rest of Unicode between them.
class Font final : public Asset {
public:
    /// A ".font.json": {"regular", "bold", "italic", "boldItalic"} name ".ttf" files, of which the
    /// first is needed, and "fallback" names another font. With "coverage", the file beside it whose name
    /// ends in ".coverage.tsv" says which font file has which characters: lines of a first and a last
    /// character in hexadecimal and a font file.
    static base::Ref<Font> Read(AssetSource& source, const std::string& path);
    /// The resource "Fonts/Default". Throws `AssetError` without it.
    static base::Ref<Font> Default();

    Font();
    ~Font() override;

    /// In the order in which they are tried; never empty.
    [[nodiscard]] std::vector<base::Ref<Typeface>> Typefaces(FontStyle style) const;
    /// For a character that none of `Typefaces` has: the typeface of this font's coverage or of its
    /// fallback's that has it, null when none does. The coverage and its fonts are read when first needed,
    /// so that text in the usual scripts costs no memory for the others. Throws `AssetError`.
    [[nodiscard]] base::Ref<Typeface> Covering(char32_t character) const;

private:
    class Coverage;

    std::array<base::Ref<Typeface>, 4> _styles;  // by `FontStyle`
    base::Ref<Font> _fallback;
    std::unique_ptr<Coverage> _coverage;
};

}  // namespace engine
