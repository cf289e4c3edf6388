/*
 * Opens one font's bytes with two libraries, FreeType for metrics and bitmaps and HarfBuzz for
 * shaping. Both read the bytes in place, so `_bytes` must live as long as the handles. The
 * constructor makes the handles or throws, and the methods rely on them unchecked. `Rasterise`,
 * though const, changes the face's size and glyph slot, so calls on one typeface must not overlap.
 */
#include "engine/text/typeface.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

namespace engine {
namespace {

constexpr float SUBPIXELS = 64;
constexpr float THICKENING = 1.0F / 32;  // ems
// In 16.16 fixed point 0x3600 is about 0.21, the share of its height by which a point moves right;
// the baseline stays.
constexpr FT_Matrix SLANT{0x10000, 0x3600, 0, 0x10000};

int NextId() {
    static int last = 0;
    return ++last;
}

// At 32 pixels an em the thickening is 32 / 32 * 64 = 64 units, one pixel, and sideways only,
// which leaves the hinted heights alone.
void Restyle(FT_Outline& outline, const GlyphLook& look) {
    if (look.thicken) {
        FT_Outline_EmboldenXY(&outline, std::lround(look.pixelSize * THICKENING * SUBPIXELS), 0);
    }
    if (look.slant) {
        FT_Outline_Transform(&outline, &SLANT);
    }
    FT_Outline_Translate(&outline, std::lround(look.shift * SUBPIXELS), 0);
}

// Copied row by row, as `pitch` may exceed the width, and at once, as the next glyph reuses the
// slot.
GlyphBitmap CopyBitmap(const FT_GlyphSlotRec& slot) {
    const FT_Bitmap& source = slot.bitmap;
    GlyphBitmap bitmap{{source.width, source.rows}, {slot.bitmap_left, slot.bitmap_top}, {}};
    bitmap.coverage.reserve(size_t{source.width} * source.rows);
    for (int row = 0; row < bitmap.size.y; ++row) {
        const unsigned char* first = source.buffer + static_cast<ptrdiff_t>(row) * source.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), first, first + source.width);
    }
    return bitmap;
}

}  // namespace

/// Each typeface has a library of its own, so that it may outlive every other.
struct Typeface::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    FT_F26Dot6 size = 0;

    // Closing the library closes its face too. This also runs when the constructor of `Typeface`
    // throws, since `_handles` is built by then.
    ~Handles() {
        hb_font_destroy(shaper);
        FT_Done_FreeType(library);
    }
};

base::Ref<Typeface> Typeface::Read(AssetSource& source, const std::string& path) {
    std::optional<AssetSource::MappedFile> file = source.OpenMapped(path, {".ttf", ".otf", ".ttc"});
    return file ? base::Make<Typeface>(std::move(file->bytes), file->name) : nullptr;
}

Typeface::Typeface(base::FileBytes bytes, const std::string& origin)
    : _id(NextId()), _bytes(std::move(bytes)), _handles(std::make_unique<Handles>()) {
    const std::string_view font = _bytes.View();
    const auto* data = reinterpret_cast<const FT_Byte*>(font.data());
    if (FT_Init_FreeType(&_handles->library) != 0 ||
        FT_New_Memory_Face(_handles->library, data, static_cast<FT_Long>(font.size()), 0, &_handles->face) != 0) {
        throw AssetError(origin, "not a font file");
    }
    // The zero check must precede `Ascent`, which divides by the units of an em.
    if (!FT_IS_SCALABLE(_handles->face) || _handles->face->units_per_EM == 0 || Ascent() + Descent() <= 0) {
        throw AssetError(origin, "the font has no outlines or no line height");
    }
    hb_blob_t* blob =
        hb_blob_create(font.data(), static_cast<unsigned>(font.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    _handles->shaper = hb_font_create(face);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

// Members go in reverse order, so the handles are released before the bytes that they read.
Typeface::~Typeface() = default;

bool Typeface::IsBold() const {
    return (_handles->face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

bool Typeface::IsItalic() const {
    return (_handles->face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
}

bool Typeface::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(_handles->shaper, character, &glyph) != 0;
}

float Typeface::UnitsPerEm() const {
    return _handles->face->units_per_EM;
}

float Typeface::Ascent() const {
    return static_cast<float>(_handles->face->ascender) / UnitsPerEm();
}

float Typeface::Descent() const {
    return -static_cast<float>(_handles->face->descender) / UnitsPerEm();
}

hb_font_t* Typeface::Shaper() const {
    return _handles->shaper;
}

GlyphBitmap Typeface::Rasterise(const GlyphLook& look) const {
    FT_Face face = _handles->face;
    const FT_F26Dot6 size = std::lround(look.pixelSize * SUBPIXELS);
    // Zero resolution means 72 dpi, where a point is a pixel. A size that fails is not recorded,
    // so the next call tries it again.
    if (size != _handles->size && FT_Set_Char_Size(face, 0, size, 0, 0) != 0) {
        return {};
    }
    _handles->size = size;
    // Light hinting moves outlines only vertically, which keeps the shaped advances true.
    if (FT_Load_Glyph(face, look.glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
        return {};
    }
    // Has to come between loading and rendering, which turns the slot's outline into a bitmap.
    Restyle(face->glyph->outline, look);
    return FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) == 0 ? CopyBitmap(*face->glyph) : GlyphBitmap{};
}

}  // namespace engine
