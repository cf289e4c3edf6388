#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/resources/asset_source.h"

struct hb_font_t;

namespace engine {

/// How one glyph is to be drawn.
struct GlyphLook {
    std::uint32_t glyph = 0;
    float pixelSize = 0;  // of the em
    float shift = 0;      // to the right, a fraction of a pixel
    bool thicken = false;
    bool slant = false;
};

struct GlyphBitmap {
    glm::ivec2 size{};
    glm::ivec2 bearing{};                // of the top left corner from the pen, y up
    std::vector<std::uint8_t> coverage;  // rows from the top
};

/// One font file. Lengths are in ems.
class Typeface final : public Asset {
public:
    /// A ".ttf" or ".otf", or the first font of a ".ttc".
    static base::Ref<Typeface> Read(AssetSource& source, const std::string& path);

    /// Throws `AssetError`, naming `origin`, when the bytes are no scalable font. The font reads them as it needs
    /// them, so a font mapped from its file takes memory only for the glyphs and tables that it reads.
    Typeface(base::FileBytes bytes, const std::string& origin);
    ~Typeface() override;

    /// Never used twice in a process.
    [[nodiscard]] int Id() const { return _id; }
    [[nodiscard]] bool IsBold() const;
    [[nodiscard]] bool IsItalic() const;
    [[nodiscard]] bool Has(char32_t character) const;

    [[nodiscard]] float UnitsPerEm() const;
    [[nodiscard]] float Ascent() const;
    /// Positive.
    [[nodiscard]] float Descent() const;

    /// Scaled to the font's own units, so one shaping serves every size.
    [[nodiscard]] hb_font_t* Shaper() const;
    /// Empty for a blank or damaged glyph.
    [[nodiscard]] GlyphBitmap Rasterise(const GlyphLook& look) const;

private:
    struct Handles;

    int _id;
    base::FileBytes _bytes;
    std::unique_ptr<Handles> _handles;
};

}  // namespace engine
