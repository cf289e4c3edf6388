#include "engine/text/text_picture.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

#include "engine/render/texture.h"

namespace engine {
namespace {

/// The graphics device holds all of a page, written or not: the city and the sea write about a hundred rows of it.
/// A picture that would not fit a new page is drawn as its glyphs. The height is a power of two, so that a picture's
/// texture coordinates down the page are as exact as on a page of any other such height.
constexpr IVec2 PAGE_SIZE{1024, 256};
/// Shelves on a page are made in steps of this many pixels of height, so that pictures of about one height
/// share them.
constexpr int SHELF_STEP = 4;

/// A glyph's quad in pixels, from the top left of the text and downwards, and where its pixels lie on its page.
struct GlyphBlock {
    IVec2 corner{0};  // top left
    IVec2 size{0};
    IVec2 onPage{0};
};

/// What the device's blending works with: the colour multiplied by its opacity, from the bytes that it is given.
Vec4 Premultiplied(Color32 color) {
    const Vec4 value = Vec4(color.r, color.g, color.b, color.a) / 255.0F;
    return {Vec3(value) * value.a, value.a};
}

std::vector<GlyphBlock> BlocksOf(std::span<const Vertex> quads, float pixelsPerUnit, IVec2 pageSize) {
    std::vector<GlyphBlock> blocks;
    for (size_t first = 0; first + 4 <= quads.size(); first += 4) {
        Vec2 min(std::numeric_limits<float>::max());
        Vec2 max = -min;
        Vec2 uv = min;
        for (const Vertex& corner : quads.subspan(first, 4)) {
            const Vec2 at = Vec2(corner.position.x, -corner.position.y) * pixelsPerUnit;
            min = glm::min(min, at);
            max = glm::max(max, at);
            uv = glm::min(uv, corner.uv);
        }
        blocks.push_back(
            {IVec2(glm::round(min)), IVec2(glm::round(max - min)), IVec2(glm::round(uv * Vec2(pageSize)))});
    }
    return blocks;
}

/// The rows of pixels whose centres a quad from `top`, `height` pixels high, covers.
std::pair<int, int> RowsCovered(float top, int height) {
    return {static_cast<int>(std::ceil(top - 0.5F)), static_cast<int>(std::ceil(top + float(height) - 0.5F))};
}

/// A byte of a glyph's coverage as the device reads it.
constexpr std::array<float, 256> COVERAGE = [] {
    std::array<float, 256> coverage{};
    for (size_t value = 0; value < coverage.size(); ++value) {
        coverage[value] = float(value) / 255.0F;
    }
    return coverage;
}();

/// Lays the shadow and then the glyphs over one another as the device would draw them, at the same pixels.
class Composer {
public:
    Composer(const TextPicture::Look& look, std::span<const GlyphBlock> blocks)
        : _blocks(blocks),
          _coverage(look.glyphPage->Written()),
          _pageWidth(look.glyphPage->Width()),
          _drop(look.shadowDrop * look.pixelsPerUnit),
          _shadow(look.shadowColor.a > 0 ? std::optional(Premultiplied(look.shadowColor.ToBytes())) : std::nullopt),
          _ink(Premultiplied(look.color.ToBytes())) {
        IVec2 min(std::numeric_limits<int>::max());
        IVec2 max(std::numeric_limits<int>::min());
        for (const GlyphBlock& block : blocks) {
            min = glm::min(min, block.corner);
            max = glm::max(max, block.corner + block.size);
            if (_shadow) {
                const auto [first, end] = RowsCovered(float(block.corner.y) + _drop, block.size.y);
                min.y = std::min(min.y, first);
                max.y = std::max(max.y, end);
            }
        }
        _min = min;
        _size = glm::max(max - min, 0);
        _pixels.assign(static_cast<size_t>(_size.x) * _size.y, Vec4(0));
    }

    [[nodiscard]] IVec2 Min() const { return _min; }
    [[nodiscard]] IVec2 Size() const { return _size; }

    /// Within a clear edge of a pixel, which filtering at the picture's edges reads.
    [[nodiscard]] std::vector<Color32> Compose() {
        if (_shadow) {
            for (const GlyphBlock& block : _blocks) {
                AddShadow(block);
            }
        }
        for (const GlyphBlock& block : _blocks) {
            AddGlyph(block);
        }
        const IVec2 framed = _size + 2;
        std::vector<Color32> bytes(static_cast<size_t>(framed.x) * framed.y, Color32{0, 0, 0, 0});
        // Rounded half away from zero, as `std::lround` does: a float below 256 plus a half is exact as a double.
        const auto toByte = [](float channel) {
            const float scaled = std::clamp(channel, 0.0F, 1.0F) * 255.0F;
            return static_cast<std::uint8_t>(static_cast<double>(scaled) + 0.5);
        };
        for (int y = 0; y < _size.y; ++y) {
            const Vec4* pixel = &_pixels[static_cast<size_t>(y) * _size.x];
            Color32* byte = &bytes[static_cast<size_t>(y + 1) * framed.x + 1];
            for (int x = 0; x < _size.x; ++x, ++pixel, ++byte) {
                if (*pixel != Vec4(0)) {
                    *byte = {toByte(pixel->r), toByte(pixel->g), toByte(pixel->b), toByte(pixel->a)};
                }
            }
        }
        return bytes;
    }

private:
    /// A row of the block's coverage on the page, or none beyond the block.
    [[nodiscard]] const std::uint8_t* CoverageRow(const GlyphBlock& block, int y) const {
        if (y < 0 || y >= block.size.y) {
            return nullptr;
        }
        const IVec2 at = block.onPage + IVec2(0, y);
        return &_coverage[static_cast<size_t>(at.y) * _pageWidth + at.x];
    }

    [[nodiscard]] Vec4* PixelRow(int x, int y) {
        return &_pixels[static_cast<size_t>(y - _min.y) * _size.x + (x - _min.x)];
    }

    /// Nothing covered leaves a pixel as it is, so only covered ones are blended; most of a glyph's block is clear.
    static void Blend(Vec4& pixel, Vec4 color, float coverage) {
        pixel = color * coverage + pixel * (1 - color.a * coverage);
    }

    /// The shadow's quad lies a fraction of a pixel off the glyph's, so its pixels are read between two rows.
    void AddShadow(const GlyphBlock& block) {
        const float top = float(block.corner.y) + _drop;
        const auto [first, end] = RowsCovered(top, block.size.y);
        for (int row = first; row < end; ++row) {
            const float along = float(row) - top;
            const int above = static_cast<int>(std::floor(along));
            const float below = along - float(above);
            const std::uint8_t* upper = CoverageRow(block, above);
            const std::uint8_t* lower = CoverageRow(block, above + 1);
            Vec4* pixel = PixelRow(block.corner.x, row);
            for (int x = 0; x < block.size.x; ++x) {
                const std::uint8_t up = upper ? upper[x] : 0;
                const std::uint8_t down = lower ? lower[x] : 0;
                if (up != 0 || down != 0) {
                    Blend(pixel[x], *_shadow, COVERAGE[up] * (1 - below) + COVERAGE[down] * below);
                }
            }
        }
    }

    void AddGlyph(const GlyphBlock& block) {
        for (int y = 0; y < block.size.y; ++y) {
            const std::uint8_t* coverage = CoverageRow(block, y);
            Vec4* pixel = PixelRow(block.corner.x, block.corner.y + y);
            for (int x = 0; x < block.size.x; ++x) {
                if (coverage[x] != 0) {
                    Blend(pixel[x], _ink, COVERAGE[coverage[x]]);
                }
            }
        }
    }

    std::span<const GlyphBlock> _blocks;
    std::span<const std::uint8_t> _coverage;
    int _pageWidth;
    float _drop;  // pixels, downwards
    std::optional<Vec4> _shadow;
    Vec4 _ink;
    IVec2 _min{0};
    IVec2 _size{0};
    std::vector<Vec4> _pixels;
};

size_t HashOf(const TextPicture::Look& look) {
    const std::span<const std::byte> quads = std::as_bytes(look.quads);
    size_t hash = std::hash<std::string_view>()({reinterpret_cast<const char*>(quads.data()), quads.size()});
    const auto mix = [&hash](size_t part) { hash = (hash ^ part) * 0x9E37'79B9'7F4A'7C15ULL + (hash >> 29); };
    const Color32 color = look.color.ToBytes();
    const Color32 shadow = look.shadowColor.ToBytes();
    for (const size_t part : {std::hash<const void*>()(look.glyphPage.Get()), std::hash<float>()(look.pixelsPerUnit),
                              size_t(std::bit_cast<std::uint32_t>(color)), size_t(std::bit_cast<std::uint32_t>(shadow)),
                              std::hash<float>()(look.shadowDrop)}) {
        mix(part);
    }
    return hash;
}

}  // namespace

/// Pictures side by side on shelves of about their height. A picture that goes leaves its room to the next one on
/// its shelf that fits.
class TextPicture::Page final : public base::Object {
public:
    const base::Ref<Texture> texture = Texture::Painted(PAGE_SIZE);

    std::optional<IVec2> Reserve(IVec2 size) {
        for (Shelf& shelf : _shelves) {
            if (size.y > shelf.height || size.y + 2 * SHELF_STEP <= shelf.height) {
                continue;
            }
            for (auto free = shelf.freed.begin(); free != shelf.freed.end(); ++free) {
                if (free->y >= size.x) {
                    const IVec2 corner(free->x, shelf.top);
                    *free += IVec2(size.x, -size.x);
                    if (free->y == 0) {
                        shelf.freed.erase(free);
                    }
                    return corner;
                }
            }
            if (shelf.pen + size.x <= PAGE_SIZE.x) {
                return IVec2(std::exchange(shelf.pen, shelf.pen + size.x), shelf.top);
            }
        }
        const int height = (size.y + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP;
        if (size.x > PAGE_SIZE.x || _bottom + height > PAGE_SIZE.y) {
            return std::nullopt;
        }
        _shelves.push_back({.top = _bottom, .height = height, .pen = size.x});
        return IVec2(0, std::exchange(_bottom, _bottom + height));
    }

    void Free(IVec2 corner, IVec2 size) {
        for (Shelf& shelf : _shelves) {
            if (shelf.top == corner.y) {
                if (corner.x + size.x == shelf.pen) {
                    shelf.pen = corner.x;
                } else {
                    shelf.freed.emplace_back(corner.x, size.x);
                }
                return;
            }
        }
    }

private:
    struct Shelf {
        int top = 0;
        int height = 0;
        int pen = 0;
        std::vector<IVec2> freed{};  // left edge and width of each room left
    };

    std::vector<Shelf> _shelves;
    int _bottom = 0;
};

namespace {

struct Pictures {
    std::unordered_multimap<size_t, TextPicture*> byLook;
    base::Ref<TextPicture::Page> page;  // that new pictures go to
};

Pictures& AllPictures() {
    static Pictures* const pictures = new Pictures();  // outlives every picture, whatever the order of exit
    return *pictures;
}

}  // namespace

base::Ref<TextPicture> TextPicture::Of(const Look& look) {
    Pictures& all = AllPictures();
    const size_t hash = HashOf(look);
    const auto [from, to] = all.byLook.equal_range(hash);
    for (auto found = from; found != to; ++found) {
        if (found->second->Shows(look)) {
            return found->second;
        }
    }
    if (!look.glyphPage || look.quads.empty() || look.glyphPage->Written().empty()) {
        return nullptr;
    }
    const std::vector<GlyphBlock> blocks = BlocksOf(look.quads, look.pixelsPerUnit, look.glyphPage->Size());
    Composer composer(look, blocks);
    const IVec2 framed = composer.Size() + 2;
    if (glm::any(glm::greaterThan(framed, PAGE_SIZE))) {
        return nullptr;
    }
    std::optional<IVec2> corner = all.page ? all.page->Reserve(framed) : std::nullopt;
    if (!corner) {
        all.page = base::Make<Page>();
        corner = all.page->Reserve(framed);
    }
    const std::vector<Color32> pixels = composer.Compose();
    all.page->texture->Write(*corner, framed,
                             {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * sizeof(Color32)});

    base::Ref<TextPicture> picture = base::Make<TextPicture>();
    picture->_page = all.page;
    picture->_corner = *corner;
    picture->_size = framed;
    const Vec2 min = Vec2(composer.Min()) / look.pixelsPerUnit;
    const Vec2 max = Vec2(composer.Min() + composer.Size()) / look.pixelsPerUnit;
    const Vec2 uvMin = Vec2(*corner + 1) / Vec2(PAGE_SIZE);
    const Vec2 uvMax = Vec2(*corner + 1 + composer.Size()) / Vec2(PAGE_SIZE);
    // Pixels run downwards, the quads' units upwards.
    picture->_quad = {Vertex{.position = Vec3(min.x, -max.y, 0), .uv = Vec2(uvMin.x, uvMax.y)},
                      Vertex{.position = Vec3(min.x, -min.y, 0), .uv = uvMin},
                      Vertex{.position = Vec3(max.x, -min.y, 0), .uv = Vec2(uvMax.x, uvMin.y)},
                      Vertex{.position = Vec3(max.x, -max.y, 0), .uv = uvMax}};
    picture->_hash = hash;
    picture->_glyphQuads.assign(look.quads.begin(), look.quads.end());
    picture->_glyphPage = look.glyphPage;
    picture->_pixelsPerUnit = look.pixelsPerUnit;
    picture->_color = look.color.ToBytes();
    picture->_shadowColor = look.shadowColor.ToBytes();
    picture->_shadowDrop = look.shadowDrop;
    all.byLook.emplace(hash, picture.Get());
    return picture;
}

void TextPicture::Reset() {
    AllPictures().page = nullptr;
}

TextPicture::~TextPicture() {
    Pictures& all = AllPictures();
    const auto [from, to] = all.byLook.equal_range(_hash);
    for (auto found = from; found != to; ++found) {
        if (found->second == this) {
            all.byLook.erase(found);
            break;
        }
    }
    if (_page) {
        _page->Free(_corner, _size);
    }
}

Texture* TextPicture::GetTexture() const {
    return _page ? _page->texture.Get() : nullptr;
}

bool TextPicture::Shows(const Look& look) const {
    const auto same = [](const Vertex& one, const Vertex& other) {
        return one.position == other.position && one.uv == other.uv && one.color == other.color && one.uv2 == other.uv2;
    };
    return _glyphPage.Get() == look.glyphPage.Get() && _pixelsPerUnit == look.pixelsPerUnit &&
           _color == look.color.ToBytes() && _shadowColor == look.shadowColor.ToBytes() &&
           _shadowDrop == look.shadowDrop && std::ranges::equal(_glyphQuads, look.quads, same);
}

}  // namespace engine
