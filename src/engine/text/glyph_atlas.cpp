/*
 * Turns a shaped and laid out text into textured quads. `BuildQuads` walks lines, characters and
 * glyphs, snaps each glyph to the pixel grid and asks the current page for its slot; the page
 * rasterises a glyph when first asked and finds it by key afterwards. All texts share that page.
 * When it has no room for a glyph, a new page takes its place and the whole text is built again,
 * because its quads must all lie on the one texture that is returned.
 */
#include "engine/text/glyph_atlas.h"

#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_picture.h"
#include "engine/text/typeface.h"

namespace engine {
namespace {

/// The graphics device holds all of a page, written or not: the city and the sea write about 60 rows. A new page holds
/// two rows of the largest glyphs, more than a text as wide as the screen needs.
constexpr IVec2 PAGE_SIZE{2048, 512};
// A quad reaches one pixel beyond its glyph on each side, so two pixels between glyphs keep
// neighbouring quads from overlapping.
constexpr int GAP = 2;
/// Larger glyphs are drawn magnified.
constexpr float MAX_PIXEL_SIZE = 192;
/// Below this size a glyph is kept at thirds of a pixel, since rounding would space letters unevenly.
constexpr float SMALL_PIXEL_SIZE = 32;
constexpr int SMALL_PHASES = 3;

struct Slot {
    IVec2 corner{0};  // top left, on the page
    IVec2 size{0};
    IVec2 bearing{0};
};

class Page {
public:
    const base::Ref<Texture> texture = Texture::Coverage(PAGE_SIZE);

    /// Null when there is no room for it.
    const Slot* Find(const Typeface& typeface, const GlyphLook& look) {
        const std::uint64_t key = KeyOf(typeface, look);
        if (const auto found = _slots.find(key); found != _slots.end()) {
            return &found->second;
        }
        const GlyphBitmap bitmap = typeface.Rasterise(look);
        if (bitmap.coverage.empty() || bitmap.size.x > PAGE_SIZE.x - 2 * GAP) {
            // An empty bitmap is remembered with a size of 0, so it is neither rasterised again
            // nor given a quad. A glyph too wide for a page gets the same.
            return &_slots[key];
        }
        const std::optional<IVec2> corner = Reserve(bitmap.size);
        if (!corner) {
            return nullptr;
        }
        texture->Write(*corner, bitmap.size, bitmap.coverage);
        return &(_slots[key] = {*corner, bitmap.size, bitmap.bearing});
    }

private:
    // Packs, from the top, the typeface's number, 16 bits of glyph, 16 of size in 64ths of a
    // pixel, 2 of phase and 2 of flags. The largest size, 192, gives 12288, and a phase is at most
    // 2, so neither spills into the field above.
    static std::uint64_t KeyOf(const Typeface& typeface, const GlyphLook& look) {
        std::uint64_t key = typeface.Id();
        key = key << 16U | look.glyph;
        key = key << 16U | std::lround(look.pixelSize * 64);
        key = key << 2U | std::lround(look.shift * SMALL_PHASES);
        return key << 2U | (look.thicken ? 2U : 0U) | (look.slant ? 1U : 0U);
    }

    // Fills the page in rows, each as high as its tallest glyph. On a new page a glyph of 10 by 12
    // gets (2, 2) and moves the pen to (14, 2). The next row starts two pixels below `_bottom`.
    std::optional<IVec2> Reserve(IVec2 size) {
        if (_pen.x + size.x + GAP > PAGE_SIZE.x) {
            _pen = {GAP, _bottom + GAP};
        }
        if (_pen.y + size.y + GAP > PAGE_SIZE.y) {
            return std::nullopt;
        }
        _bottom = std::max(_bottom, _pen.y + size.y);
        return std::exchange(_pen, _pen + IVec2(size.x + GAP, 0));
    }

    std::unordered_map<std::uint64_t, Slot> _slots;
    IVec2 _pen{GAP};
    int _bottom = 0;
};

std::optional<Page>& CurrentPage() {
    static std::optional<Page> page;
    return page;
}

/// Turns the glyphs of one text into quads on one page.
class QuadBuilder {
public:
    QuadBuilder(const ShapedText& text, const TextLayout& layout, float scale, std::vector<Vertex>& quads)
        : _text(text), _layout(layout), _scale(scale), _em(layout.FontSize() * scale), _quads(quads) {}

    /// False when a glyph found no room.
    bool Build(Page& page) {
        _quads.clear();
        bool complete = true;
        for (const TextLayout::Line& line : _layout.Lines()) {
            // Layout runs down and quads run up, hence the minus below. Rounding here gives a
            // whole line the same row of pixels.
            const float baseline = std::round(line.top * _scale + _text.Ascent() * _em);
            for (int i = line.begin; i < line.end; ++i) {
                const ShapedText::Character& character = _text.Characters()[i];
                const Vec2 pen(ClusterLeft(i, line.end) * _scale, -baseline);
                for (std::uint32_t g = 0; g < character.glyphCount; ++g) {
                    complete &= AddGlyph(page, _text.Glyphs()[character.firstGlyph + g], pen);
                }
            }
        }
        return complete;
    }

private:
    // A right-to-left cluster begins at its right edge and ends at its left one, so the lesser of
    // the outer edges is taken: spans 30 to 20 and 20 to 10 give 10.
    [[nodiscard]] float ClusterLeft(int first, int lineEnd) const {
        int last = first;
        while (_text.Characters()[first].glyphCount > 0 && last + 1 < lineEnd &&
               !_text.Characters()[last + 1].startsCluster) {
            ++last;
        }
        return std::min(_layout.SpanOf(first).from, _layout.SpanOf(last).to);
    }

    bool AddGlyph(Page& page, const ShapedText::Glyph& glyph, Vec2 pen) {
        const float phases = _em < SMALL_PIXEL_SIZE ? SMALL_PHASES : 1;
        const Vec2 exact = pen + glyph.offset * _em;
        // At a size of 20 pixels, x = 10.4 becomes 31 thirds: pixel 10 and a shift of 1/3. `floor`
        // keeps the shift from going negative: x = -0.4 gives pixel -1 and a shift of 2/3.
        const float steps = std::round(exact.x * phases);
        const Vec2 whole(std::floor(steps / phases), std::round(exact.y));
        const FontStyle style = _text.Style();
        const GlyphLook look{
            .glyph = glyph.index,
            .pixelSize = _em,
            .shift = (steps - whole.x * phases) / phases,
            .thicken = (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) && !glyph.typeface->IsBold(),
            .slant = (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) && !glyph.typeface->IsItalic(),
        };
        const Slot* slot = page.Find(*glyph.typeface, look);
        if (slot && slot->size.x > 0) {
            AddQuad(*slot, whole + Vec2(slot->bearing));
        }
        return slot != nullptr;
    }

    /// With a clear pixel around it, so that its edges stay soft when it is scaled.
    void AddQuad(const Slot& slot, Vec2 topLeft) {
        for (const Vec2 corner : {Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)}) {
            const Vec2 down = Vec2(slot.size + 2) * corner - 1.0F;
            _quads.push_back(
                {Vec3((topLeft + Vec2(down.x, -down.y)) / _scale, 0), (Vec2(slot.corner) + down) / Vec2(PAGE_SIZE)});
        }
    }

    const ShapedText& _text;
    const TextLayout& _layout;
    float _scale;
    float _em;  // pixels
    std::vector<Vertex>& _quads;
};

}  // namespace

base::Ref<Texture> GlyphAtlas::BuildQuads(const ShapedText& text, const TextLayout& layout, float pixelsPerUnit,
                                          std::vector<Vertex>& quads) {
    // Negated so that NaN ends here too. A font size of 0 also stops here, before `PixelsPerUnit`
    // divides by it.
    if (!(layout.FontSize() * pixelsPerUnit >= 1)) {
        quads.clear();
        return nullptr;
    }
    QuadBuilder builder(text, layout, PixelsPerUnit(layout.FontSize(), pixelsPerUnit), quads);
    std::optional<Page>& page = CurrentPage();
    // A build that fails leaves quads of the old page behind; the second build clears them before
    // it starts on the empty page.
    if (!page || !builder.Build(*page)) {
        builder.Build(page.emplace());
    }
    return page->texture;
}

float GlyphAtlas::PixelsPerUnit(float fontSize, float pixelsPerUnit) {
    return std::min(pixelsPerUnit, MAX_PIXEL_SIZE / fontSize);
}

void GlyphAtlas::Reset() {
    CurrentPage().reset();
    TextPicture::Reset();
}

float GlyphScaleInWorld(const DrawList& list, const Mat4& localToWorld) {
    const Vec2 halfTarget = Vec2(list.TargetSize()) / 2.0F;
    // Clip space is 2 units wide, so half the target turns it into pixels: an axis 0.1 long on a
    // target 1920 wide covers 96, which is rounded up to 128. The longer axis decides.
    const float pixels = std::max(glm::length(Vec2(list.ToClip() * localToWorld[0]) * halfTarget),
                                  glm::length(Vec2(list.ToClip() * localToWorld[1]) * halfTarget));
    return pixels > 0 ? std::exp2(std::ceil(std::log2(pixels) * 2) / 2) : 0;
}

}  // namespace engine
